// Passing a change in line count on to the item records, the remembered lines and the link lines.
#include "document/document.h"
#include "document/link_item_shift.h"
#include "storage/undo_record.h"

namespace pleko {

namespace {

// A line number after `line` moves by delta.
void shiftValue(int& value, int line, int delta) {
    if (value > line) value += delta;
}

}  // namespace

LinkNumbers Document::fixLinkLine(int lineIndex, int changedLine, int upperBound, int delta, bool withUndo,
                                  bool extend) {
    LineBuffer& doc = *documentBuffer_;
    LinkNumbers numbers;
    if (!parseLinkLine(doc.lineView(lineIndex), numbers)) return LinkNumbers{};
    if (delta == 0) return numbers;
    bool moveFirst = false;
    bool moveLast = false;
    if (extend && numbers.last == changedLine) {
        moveLast = true;  // the source grew at its end
    } else if (upperBound < 0) {
        moveFirst = changedLine < numbers.first;
        moveLast = changedLine < numbers.last;
    } else {
        moveFirst = changedLine < numbers.first && numbers.first < upperBound;
        moveLast = changedLine < numbers.last && numbers.last < upperBound;
    }
    if (!moveFirst && !moveLast) return numbers;
    auto moved = [delta](int value) {
        int64_t v = static_cast<int64_t>(value) + delta;
        return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
    };
    if (moveFirst) numbers.first = moved(numbers.first);
    if (moveLast) numbers.last = moved(numbers.last);
    std::string text = linkLineText(numbers.first, numbers.last);
    text.pop_back();  // the line keeps its own line end
    const int oldLength = static_cast<int>(doc.lineContent(lineIndex).size());
    doc.beginEdit();
    if (withUndo) {
        doc.deleteText(0, lineIndex, oldLength, lineIndex, UNDO_DELETE_FORWARD);
        doc.insertText(0, lineIndex, text, UNDO_INSERT);
    } else {
        doc.deleteString(0, lineIndex, oldLength);
        doc.insertString(lineIndex, text, 0);
    }
    doc.endEdit();
    return numbers;
}

void Document::shiftNodeLineNum(int line, int delta, int excludeItem, int scanLine, bool undo, bool extend) {
    if (delta == 0) return;
    if (excludeItem >= -1) items_.shiftAfter(line, delta, excludeItem);

    for (int* value : {&selection_.linkTopLine, &selection_.itemLine, &selection_.mirrorTopLine, &selection_.mirrorItemLine})
        shiftValue(*value, line, delta);
    if (remembered_.first >= 0) {
        shiftValue(remembered_.first, line, delta);
        shiftValue(remembered_.last, line, delta);
    }
    for (int& value : paneLines_) shiftValue(value, line, delta);

    if (undo && hooks_.shiftTransferLinks) hooks_.shiftTransferLinks(line, delta);

    LineBuffer& doc = *documentBuffer_;
    if (excludeItem < -1) {
        // After a deletion the records are rebuilt later: every link line of the text is renumbered.
        for (int i = 0; i < doc.lineCount(); ++i) fixLinkLine(i, line, -1, delta, undo, extend);
    } else {
        // Only the link items' lines, batched into one undo record.
        shiftLinkItems(doc, items_, LinkItemShift{line, delta, extend, excludeItem, scanLine}, undo);
    }
    if (hooks_.shiftBookmarks) hooks_.shiftBookmarks(line, delta, extend);
}

}  // namespace pleko

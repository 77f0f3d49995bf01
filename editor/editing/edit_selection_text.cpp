// EditEngine: the selected text (copy, delete), column paste, and indenting the selected lines.
#include <algorithm>
#include <vector>

#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// The lines of a column paste: CR LF, CR and LF each end one; a final line break ends the last line.
std::vector<std::string_view> pasteLines(std::string_view text) {
    // "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "", "b"; text without a break is one line.
    // Empty text gives no lines, which insertColumn treats as nothing to paste.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is consumed as one break, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Display column of ofs counted from the line start, without wrapping.
int lineColumn(std::string_view content, int ofs, int tab) {
    int col = 0;
    for (int i = 0; i < ofs && i < static_cast<int>(content.size());) {
        const int n = plat::charLength(content, i);
        // A tab moves to the next multiple of tab; other characters count their byte length as
        // width. With tab 4, "a\tb" at offset 2 is column 4.
        col += content[i] == '\t' ? tab - col % tab : n;
        i += n;
    }
    return col;
}

// Where a piece goes to stand at display column `target` of the line: the offset of the character covering
// the column, or the content end plus the spaces that bring the line out to the column.
std::pair<int, int> columnInsertPoint(std::string_view content, int target, int tab) {
    int col = 0;
    const int len = static_cast<int>(content.size());
    for (int i = 0; i < len;) {
        const int n = plat::charLength(content, i);
        const int w = content[i] == '\t' ? tab - col % tab : n;
        // A character whose span crosses the target takes the piece before it. Past the line end,
        // the pad fills the gap: "ab" with target 5 gives offset 2 and 3 spaces.
        if (col + w > target) return {i, 0};
        col += w;
        i += n;
    }
    return {len, std::max(0, target - col)};
}

}  // namespace

std::string EditEngine::selectedText() {
    normalize();
    // Column mode joins the pieces through columnText. Stream mode copies through the buffer, and
    // a failed copy yields an empty string.
    if (!selection_.active() || selection_.empty()) return {};
    if (selection_.columnMode()) return columnText(buffer_, columnPieces());
    const TextPosition s = selection_.start();
    const TextPosition e = selection_.end();
    if (!buffer_.copyRange(s.offset, s.line, e.offset, e.line)) return {};
    return buffer_.takeCopiedText();
}

bool EditEngine::deleteSelection(int undoKind) {
    normalize();
    if (readOnly_ || !selection_.active()) return false;
    if (selection_.columnMode()) return deleteColumn(undoKind);
    const TextPosition s = selection_.start();
    const TextPosition e = selection_.end();
    // Cancelled before deleting, so the selection is gone even when the range is empty or the
    // delete fails.
    cancelSelection();
    if (s == e) return false;
    if (!buffer_.deleteText(s.offset, s.line, e.offset, e.line, undoKind)) return false;
    // The caret settles at the start. If its row is now above the view's top, the view recenters
    // on it.
    caret_ = settle(s, false);
    goalColumn_ = -1;
    if (view_.rows > 0) {
        const RowStart r = walker().rowOf(caret_);
        if (before(r, view_.top)) centerOn(r);
    }
    changed();
    return true;
}

bool EditEngine::deleteColumn(int undoKind) {
    // Taken before cancelSelection, because columnPieces returns nothing once the selection is
    // inactive.
    const ColumnPieces pieces = columnPieces();
    TextPosition upper = selection_.start();
    cancelSelection();
    if (!pieces.hasCharacters()) return false;
    // The caret goes to the box's upper end, moved left by the bytes removed before it on its line.
    int removedBeforeCaret = 0;
    int shiftLine = -1;
    int shift = 0;
    bool done = false;
    // Pieces on one line are deleted left to right, and each deletion moves the later ones on that
    // line left. shift accumulates the removed bytes and resets on each new line: pieces [2,4) and
    // [6,8) on one line delete at [2,4) and then [4,6).
    for (size_t i = 0; i < pieces.pieces.size(); ++i) {
        const ColumnPiece& p = pieces.pieces[i];
        if (p.line != shiftLine) {
            shiftLine = p.line;
            shift = 0;
        }
        // A negative start marks a piece with no characters. The line tracking above still runs
        // for it.
        if (p.start < 0) continue;
        const int idx = static_cast<int>(i);
        // The first and last filled pieces get the bonus added to their undo kind.
        const int kind = undoKind + ((idx == pieces.firstFilled || idx == pieces.lastFilled) ? pieces.bonus : 0);
        // A failed delete stops the loop; earlier deletes stay, and done reports whether any
        // happened.
        if (!buffer_.deleteText(p.start - shift, p.line, p.end - shift, p.line, kind)) break;
        done = true;
        // Counts only bytes left of the caret: caret offset 5 and piece [2,8) remove 3, so the
        // caret ends at 2.
        if (p.line == upper.line && upper.offset > p.start) removedBeforeCaret += std::min(p.end, upper.offset) - p.start;
        shift += p.end - p.start;
    }
    caret_ = settle({upper.offset - removedBeforeCaret, upper.line}, false);
    goalColumn_ = -1;
    if (view_.rows > 0) {
        const RowStart r = walker().rowOf(caret_);
        if (before(r, view_.top)) centerOn(r);
    }
    if (done) changed();
    return done;
}

bool EditEngine::insertColumn(std::string_view text, int undoKind) {
    const std::vector<std::string_view> lines = pasteLines(text);
    if (lines.empty()) return false;
    const int tab = rules_.tabWidth();
    const TextPosition at = caret_;
    const int target = lineColumn(buffer_.lineContent(at.line), at.offset, tab);
    const int count = static_cast<int>(lines.size());
    const int below = std::max(0, buffer_.lineCount() - at.line);
    bool done = false;
    if (count > below) {
        // Lines missing below the caret are added at the end of the text first.
        const TextPosition end = textEnd(buffer_);
        const TextPosition r = buffer_.insertText(end.offset, end.line, std::string(count - below, '\n'), undoKind);
        if (r.offset < 0) {
            // On failure the caret is clamped back into the text and changed is still reported
            // before returning false.
            caret_ = clampToText(buffer_, caret_);
            changed();
            return false;
        }
        done = true;
    }
    // columnClip_ is dereferenced without a check, so it must be set before any column paste.
    const ColumnClipRecord& clip = *columnClip_;
    for (int i = 0; i < count; ++i) {
        // An empty paste line inserts nothing, not even padding.
        if (lines[i].empty()) continue;
        const int line = at.line + i;
        const auto [ofs, pad] = columnInsertPoint(buffer_.lineContent(line), target, tab);
        std::string piece(static_cast<size_t>(pad), ' ');
        piece.append(lines[i]);
        // The bonus is added only when the clip's bonus is STOP_BONUS and this line is the clip's
        // first or last filled one.
        const bool stop = clip.bonus == ColumnPieces::STOP_BONUS && (i == clip.firstFilled || i == clip.lastFilled);
        const TextPosition end = buffer_.insertText(ofs, line, piece, undoKind + (stop ? clip.bonus : 0));
        if (end.offset < 0) break;
        done = true;
        // The caret ends after the first line's piece.
        if (i == 0) caret_ = end;
    }
    caret_ = settle(caret_, true);
    if (done) changed();
    return done;
}

bool EditEngine::indentLines(bool unindent) {
    normalize();
    if (readOnly_ || !selection_.active() || buffer_.lineCount() == 0) return false;
    const TextPosition s = selection_.start();
    const TextPosition e = selection_.end();
    if (s == e) return false;
    const int first = s.line;
    int last = e.line;
    if (e.offset == 0 && last > first) --last;
    selection_.setColumnMode(false);
    const bool lastIsTextEnd = last + 1 >= buffer_.lineCount();
    // The caret goes to the start of the line after the block, or to the last line's start when
    // the block reaches the final line; that case is fixed after the edits.
    caret_ = lastIsTextEnd ? TextPosition{0, last} : TextPosition{0, last + 1};
    goalColumn_ = -1;
    openStep();
    bool done = false;
    if (!unindent) {
        for (int line = first; line <= last; ++line) {
            int kind = UNDO_INSERT;
            // With more than one line, the first and last inserts carry their own undo kinds; a
            // single line uses UNDO_INSERT.
            if (first != last) kind = line == first ? UNDO_REPLACE_INSERT_FIRST : line == last ? UNDO_REPLACE_INSERT_LAST : UNDO_INSERT;
            if (buffer_.insertText(0, line, "\t", kind).offset < 0) break;
            done = true;
        }
    } else {
        // Unindent touches only lines that start with a tab, removing one tab each. The first and
        // last kinds go to the first and last such lines, not to the block's ends.
        std::vector<int> tabbed;
        for (int line = first; line <= last; ++line)
            if (buffer_.lineContent(line).starts_with('\t')) tabbed.push_back(line);
        const int n = static_cast<int>(tabbed.size());
        for (int i = 0; i < n; ++i) {
            int kind = UNDO_DELETE_FORWARD;
            if (n > 1) kind = i == 0 ? UNDO_REPLACE_DELETE_FIRST : i == n - 1 ? UNDO_REPLACE_DELETE_LAST : UNDO_DELETE_FORWARD;
            if (!buffer_.deleteText(0, tabbed[i], 1, tabbed[i], kind)) break;
            done = true;
        }
    }
    // Taken after the edits, because the tabs changed the last line's length.
    if (lastIsTextEnd) caret_ = textEnd(buffer_);
    // The affected lines stay selected whole, so the command can be repeated.
    selection_.selectFrom({0, first}, 0, readOnly_);
    selection_.selectTo(caret_, columnOf(caret_));
    if (done) changed();
    keepCaretVisible();
    return done;
}

}  // namespace pleko

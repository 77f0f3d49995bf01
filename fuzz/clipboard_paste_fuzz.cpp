// Pasting clipboard text, through the system clipboard as the editor reads it (the private CP932 format
// when present, else the decoded text encoded back) into an edit buffer: the buffer stays sound and one
// undo gives back the text as it was. A column selection of any text, copied and pasted as a column
// elsewhere, is held to the same.
// Input: byte 0 = flags (bit 0: text given as the private CP932 format, not as UTF-8 text; bit 1: column
// copy and paste of the input as the buffer's text; bit 2: a selection is replaced), bytes 1-6 =
// positions; the rest = the clipboard text or the buffer's text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/editing/edit_engine.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/services.h"
#include "platform/qt/qt_clipboard.h"
#include "storage/line_buffer.h"
#include "storage/undo_replay.h"

namespace {

using fuzzing::check;
using namespace pleko;

std::string textOf(const LineBuffer& buffer) {
    std::string out;
    for (int i = 0; i < buffer.lineCount(); ++i) {
        if (i > 0) out += '\n';
        out.append(buffer.lineView(i));
    }
    return out;
}

TextPosition positionIn(const LineBuffer& buffer, uint8_t line, uint8_t offset) {
    return TextPosition{offset, line % buffer.lineCount()};
}

// The editor's side, in one place: caret, selection, copy and paste of an engine over buffer.
struct Editing {
    explicit Editing(LineBuffer& b) : buffer(b), engine(b) {}
    void select(TextPosition from, TextPosition to, bool column) {
        engine.setCaret(from);
        engine.selectFrom(engine.caret());
        if (column) engine.setColumnMode(true);
        engine.selectTo(to);
    }
    bool copy() { return engine.copy(); }
    bool paste(TextPosition at, bool replaceSelection, TextPosition selectionEnd) {
        engine.cancelSelection();
        engine.setCaret(at);
        if (replaceSelection) {
            engine.selectFrom(engine.caret());
            engine.selectTo(selectionEnd);
        }
        return engine.paste();
    }
    LineBuffer& buffer;
    EditEngine engine;
};

void putOnClipboard(std::string_view bytes, bool privateFormat) {
    auto* data = new QMimeData;
    if (privateFormat)
        data->setData(QString::fromLatin1(plat::CP932_MIME_TYPE), QByteArray(bytes.data(), qsizetype(bytes.size())));
    else
        data->setText(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void loadText(LineBuffer& buffer, std::string_view text) {
    buffer.reset(false);
    buffer.insertText(0, 0, text, -1);
    buffer.undoRing().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "clipboard_paste_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    static plat::QtClipboard clipboard;
    static plat::Services services = [] {
        plat::Services s = plat::installedServices();
        s.clipboard = &clipboard;
        return s;
    }();
    static plat::ServicesOverride installed(services);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7) return 0;
    const bool privateFormat = data[0] & 1;
    const bool column = data[0] & 2;
    const bool replaceSelection = data[0] & 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 7, size - 7);

    LineBuffer buffer;
    Editing editing(buffer);
    if (column) {
        // The input is the text; a column of it is copied, then pasted elsewhere as a column.
        loadText(buffer, text);
        editing.select(positionIn(buffer, data[1], data[2]), positionIn(buffer, data[3], data[4]), true);
        if (!editing.copy()) return 0;
    } else {
        loadText(buffer, "first line\n\x82\xa0\x82\xa2 second\n\tthird\n\n");
        putOnClipboard(text, privateFormat);
    }
    buffer.undoRing().clear();
    const std::string before = textOf(buffer);
    const bool pasted =
        editing.paste(positionIn(buffer, data[5], data[6]), replaceSelection, positionIn(buffer, data[1], data[4]));
    std::string why;
    check(buffer.checkInvariants(&why), "the buffer stays sound after a paste");
    if (!pasted) {
        check(textOf(buffer) == before, "a paste that did nothing changed nothing");
        return 0;
    }
    const UndoOutcome undone = undo(buffer);
    if (undone.moved && !undone.failed) check(textOf(buffer) == before, "one undo gives back the text");
    check(buffer.checkInvariants(&why), "the buffer stays sound after the undo");
    return 0;
}

// pleko_editor_demo: one EditorView in a window, with Japanese sample text, line numbers, the ruler, tab
// and newline marks, a selection, search hits (bold on yellow) and the caret placed, for looking at the widget (scripts/show-editor).
// Prints the caret's text position and its rectangle on standard output.
//
// Usage: pleko_editor_demo [--font FACE] [--height PX] [--caret OFFSET,LINE] [--wrap COLUMN]
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <cstdio>

#include "editor/ui/editor_view.h"
#include "platform/core/cp932.h"
#include "storage/line_buffer.h"

namespace {

const char* const SAMPLE =
    "第一章\tアウトライン・エディタの画面\n"
    "\t行番号とルーラー、タブと改行の記号を表示します。\n"
    "ASCII text\tand 全角テキスト\tmixed: 0123456789\n"
    "半角ｶﾀｶﾅ と ひらがな と カタカナ と 漢字\n"
    "\n"
    "struct Cell {\tint x;\tint y;\t};\n"
    "選択範囲はこの行から\n"
    "次の行の途中までです。ここまで。\n"
    "長い行: 0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "012345678901234567890123456789 終わり\n";

// Occurrences of one word, shown as search hits (bold on yellow).
class WordHits : public pleko::SearchHits {
public:
    WordHits(const pleko::LineBuffer& buffer, std::string word) : buffer_(buffer), word_(std::move(word)) {}
    int patternLength() const override { return static_cast<int>(word_.size()); }
    void collect(int firstLine, int lastLine, std::vector<pleko::TextPosition>& hits) const override {
        for (int line = std::max(0, firstLine); line <= lastLine && line < buffer_.lineCount(); ++line) {
            const std::string_view text = buffer_.lineContent(line);
            for (size_t at = text.find(word_); at != std::string_view::npos; at = text.find(word_, at + word_.size()))
                hits.push_back({static_cast<int>(at), line});
        }
    }

private:
    const pleko::LineBuffer& buffer_;
    std::string word_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::styleHints()->setCursorFlashTime(0);  // a steady caret for screenshots

    plat::FontSpec font = pleko::defaultTextFont();
    pleko::TextPosition caret{4, 7};
    int wrap = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--font") font.face = args[++i];
        else if (args[i] == "--height") font.pixelHeight = args[++i].toInt();
        else if (args[i] == "--wrap") wrap = args[++i].toInt();
        else if (args[i] == "--caret") {
            const QStringList p = args[++i].split(',');
            if (p.size() == 2) caret = {p[0].toInt(), p[1].toInt()};
        }
    }

    std::string text = plat::fromQString(QString::fromUtf8(SAMPLE));
    for (int i = 0; i < 30; ++i) text += plat::fromQString(QString::fromUtf8("行 %1\tテスト\n").arg(i + 10));
    pleko::LineBuffer buffer;
    buffer.readBytes(text);

    pleko::EditorView view;
    view.setWindowTitle(QStringLiteral("EditorView"));
    view.model().setTextFont(font);
    pleko::LayoutSettings settings;
    if (wrap > 0) settings.wrapColumn = wrap;
    view.model().setLayoutSettings(settings);
    view.model().setBuffer(&buffer);
    WordHits hits(buffer, plat::fromQString(QString::fromUtf8("テスト")));
    pleko::RenderHooks hooks;
    hooks.searchHits = &hits;
    view.setRenderHooks(hooks);
    pleko::RenderOptions options;
    options.searchHitDisplay = true;
    view.model().setRenderOptions(options);
    view.resize(760, 420);
    view.move(20, 20);

    // A stream selection from the start of line 6 to the middle of line 7, then the caret.
    view.model().command([&](pleko::EditEngine& e) {
        e.setCaret({0, 6});
        e.selectFrom({0, 6});
        e.selectTo({8, 7});
        e.setCaret(caret);
        return true;
    });
    view.show();
    view.activateWindow();
    view.setFocus();

    QTimer::singleShot(500, &view, [&] {
        const pleko::TextPosition c = view.model().engine()->caret();
        const QRect r = view.caretRect();
        std::printf("caret %d,%d rect %d,%d %dx%d cw %d row %d gutter %d top %d\n", c.offset, c.line, r.x(), r.y(),
                    r.width(), r.height(), view.model().layout().geometry().cw, view.model().layout().geometry().rowHeight,
                    view.displayList().gutter, view.displayList().top);
        std::fflush(stdout);
    });
    return app.exec();
}

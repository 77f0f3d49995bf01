#pragma once
// Helpers for the caret, selection and editing tests: texts written with markers, dumps of the engine's
// state in the same notation, and a fixture with the fake services, a buffer and an engine.
//
// Notation: '|' is the caret and '^' the selection's anchor (written only while a selection exists);
// every other byte is text, lines end with '\n'. Markers are read between characters, so a marker may
// follow a double-byte character ("\x82\xa0|") but not a lone lead byte.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/editing/caret_text.h"
#include "editor/editing/edit_engine.h"
#include "editor/editing/typed_text.h"
#include "platform/core/cp932.h"
#include "platform/testing/test_services.h"
#include "storage/line_buffer.h"
#include "storage/undo_replay.h"

namespace pleko::test {

// Double-byte characters used by the tests.
inline const std::string HIRA_A = "\x82\xa0";   // hiragana a (class 6)
inline const std::string HIRA_I = "\x82\xa2";   // hiragana i
inline const std::string KATA_A = "\x83\x41";   // katakana a (class 7)
inline const std::string KATA_SO = "\x83\x5c";  // katakana so: its trail byte is '\'
inline const std::string KANJI1 = "\x88\x9f";   // level-1 kanji (class 10)
inline const std::string KANJI1B = "\x8a\xbf";  // level-1 kanji
inline const std::string KANJI2 = "\x98\x9f";   // level-2 kanji (class 8)
inline const std::string WIDE_SPACE = "\x81\x40";

struct Marked {
    std::string text;
    TextPosition caret;
    bool hasAnchor = false;
    TextPosition anchor;
};

inline Marked parseMarked(std::string_view s) {
    Marked m;
    TextPosition p;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '|') {
            m.caret = p;
            ++i;
            continue;
        }
        if (c == '^') {
            m.hasAnchor = true;
            m.anchor = p;
            ++i;
            continue;
        }
        const int n = plat::charLength(s, i);
        m.text.append(s.substr(i, n));
        if (c == '\n') p = {0, p.line + 1};
        else p.offset += n;
        i += n;
    }
    return m;
}

// The whole text of the buffer, lines joined by their newlines.
inline std::string textOf(const LineBuffer& buffer) {
    std::string out;
    for (int i = 0; i < buffer.lineCount(); ++i) out.append(buffer.lineView(i));
    return out;
}

// The buffer with '^' at the selection's anchor (when one exists) and '|' at the caret.
inline std::string dump(const EditEngine& engine) {
    const LineBuffer& b = engine.buffer();
    const TextPosition caret = engine.caret();
    const bool sel = engine.selection().active();
    const TextPosition anchor = engine.selection().anchor();
    std::string out;
    auto marks = [&](TextPosition p) {
        if (sel && anchor == p) out += '^';
        if (caret == p) out += '|';
    };
    for (int i = 0; i < b.lineCount(); ++i) {
        const std::string_view line = b.lineView(i);
        for (int o = 0; o < static_cast<int>(line.size()); ++o) {
            marks({o, i});
            out += line[o];
        }
        if (i + 1 == b.lineCount()) marks({static_cast<int>(line.size()), i});
    }
    if (b.lineCount() == 0) marks({0, 0});
    return out;
}

// Fresh buffer holding text exactly (any byte but CR and LF stays in its line).
inline void loadText(LineBuffer& buffer, std::string_view text) {
    buffer.reset(false);
    buffer.insertText(0, 0, text, -1);
    buffer.undoRing().clear();
    buffer.undoRing().markSaved();
}

class EditFixture : public ::testing::Test {
protected:
    EditFixture() {
        engine.setColumnClip(&clip);
        setWrap(1000);
    }
    // Loads a marked text: the caret, and a selection from '^' to the caret when '^' is given.
    void load(std::string_view marked) {
        const Marked m = parseMarked(marked);
        loadText(buffer, m.text);
        engine.cancelSelection();
        engine.setCaret(m.caret);
        if (m.hasAnchor) {
            engine.selectFrom(m.anchor);
            engine.selectTo(m.caret);
        }
    }
    void setWrap(int wrapColumn, int tabWidth = 4) { engine.setRules(RowRules(tabWidth, wrapColumn, nullptr, false)); }
    std::string state() const { return dump(engine); }
    std::string text() const { return textOf(buffer); }
    // Types text as the pane does: through the typed-input filter, a character at a time.
    void typeText(std::string_view cp932) {
        forEachTypedCharacter(cp932, [this](std::string_view ch) { engine.typeCharacter(ch); });
    }
    // Undoes one step; the text afterwards.
    std::string undoOnce() {
        undo(buffer);
        return text();
    }

    plat::testing::TestServices services;
    LineBuffer buffer;
    ColumnClipRecord clip;
    EditEngine engine{buffer};
};

}  // namespace pleko::test

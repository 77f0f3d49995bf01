/*
 * Builds text forms of a display list straight from its stored fields. dumpDisplayRow gives a
 * row's glyph codes, dumpDisplayRows gives one line per row, and dumpDecorations gives one line
 * per box, text and caret column.
 */
#include "editor/display/display_dump.h"

#include <cstdio>

#include "editor/display/render_colors.h"

namespace pleko {

namespace {

std::string hex(uint32_t v, int digits) {
    char buf[16];
    // Zero-padded uppercase hex of at least `digits` digits; 16 bytes hold the longest 32-bit
    // value.
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

}  // namespace

std::string dumpDisplayRow(const DisplayRow& row, int cw) {
    std::string out;
    for (const DisplayGlyph& g : row.glyphs) {
        if (!out.empty()) out += ' ';
        out += std::to_string(g.x) + ':';
        switch (g.mark) {
        case GlyphMark::Tab: out += "TAB"; break;
        case GlyphMark::Newline: out += "NL"; break;
        case GlyphMark::EndOfText: out += "EOT"; break;
        case GlyphMark::None:
            if (g.code >= 0x20 && g.code < 0x7F) out += static_cast<char>(g.code);
            else out += "U+" + hex(g.code, 4);
            break;
        }
        // A width is printed only for tabs and for glyphs off the fixed grid. With cw 8, a 2-cell
        // glyph of width 16 prints nothing, while one of width 15 prints "~15".
        if (g.mark == GlyphMark::Tab || g.width != cw * g.cells) out += "~" + std::to_string(g.width);
        if (g.inverted) out += '!';
        if (g.erase) out += '^';
        if (g.mark != GlyphMark::None && g.markWidth == 0) out += '-';
        if (g.foldMark) out += 'F';
        if (g.font & FONT_BOLD) out += 'B';
        if (g.font & FONT_UNDERLINE) out += 'U';
        if (g.mark == GlyphMark::Tab) {
            // Colours are printed only where they differ from the defaults: a tab's filler, or a
            // text glyph's fg and bg. Newline and end-of-text marks show none.
            if (g.filler != BACKGROUND_COLOR) out += "{" + hex(g.filler, 6) + "}";
        } else if (g.mark == GlyphMark::None && (g.fg != TEXT_COLOR || g.bg != BACKGROUND_COLOR)) {
            out += "{" + hex(g.fg, 6) + "/" + hex(g.bg, 6) + "}";
        }
    }
    return out;
}

std::string dumpDisplayRows(const DisplayList& list) {
    std::string out;
    for (const DisplayRow& r : list.rows)
        out += std::to_string(r.top) + " " + std::to_string(r.line) + ": " + dumpDisplayRow(r, list.cw) + "\n";
    return out;
}

std::string dumpDecorations(const DisplayList& list) {
    std::string out;
    for (const BoxItem& b : list.boxes) {
        // A hovered fold frame prints as "fold*".
        const char* kind = b.kind == BoxKind::Bookmark ? "bookmark" : b.kind == BoxKind::FoldFrame ? "fold" : "fold*";
        out += std::string(kind) + " " + std::to_string(b.rect.left) + "," + std::to_string(b.rect.top) + "-" +
               std::to_string(b.rect.right) + "," + std::to_string(b.rect.bottom) + "\n";
    }
    for (const TextItem& t : list.texts) {
        out += std::to_string(t.x) + "," + std::to_string(t.y) + " '" + t.text + "' #" + hex(t.color, 6) +
               (t.font == TextFont::Ruler ? " ruler" : "") + "\n";
    }
    if (list.caretColumn) {
        const PixelRect& r = *list.caretColumn;
        out += "caret " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + "\n";
    }
    return out;
}

}  // namespace pleko

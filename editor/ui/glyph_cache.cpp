/*
 * Maps each UTF-16 code unit of a face (text, bold text, line numbers, ruler) to a font slot, a
 * glyph index and an advance, so painting can draw glyph runs without laying out text. sync
 * rebuilds everything when the ViewFonts generation changes: the faces' raw fonts fill the first
 * GLYPH_FACES slots, their ascents are read and every page is dropped. Entries live in 256-entry
 * pages, allocated per high byte on first use. lookUp indexes fonts_ by face, so sync must have
 * run first; it fills one entry from the face's own font or, when that font lacks the character,
 * from the font Qt's fallback picks, which gets a slot of its own.
 */
#include "editor/ui/glyph_cache.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <cmath>

#include "editor/display/display_list.h"
#include "editor/ui/view_fonts.h"

namespace pleko {

namespace {

// The final return covers values outside the enumeration.
const QFont& qfontOf(const ViewFonts& fonts, GlyphFace face) {
    switch (face) {
    case GlyphFace::Text: return fonts.text(0);
    case GlyphFace::TextBold: return fonts.text(FONT_BOLD);
    case GlyphFace::LineNumber: return fonts.lineNumbers();
    case GlyphFace::Ruler: return fonts.ruler();
    }
    return fonts.text(0);
}

// Whether two fonts draw a few sample characters identically.
bool samePictures(const QRawFont& a, const QRawFont& b) {
    // Invalid fonts never match; a sample character the first font has no glyph for is skipped, so
    // with none left the fonts count as the same.
    if (!a.isValid() || !b.isValid()) return false;
    for (QChar c : {QChar(u'W'), QChar(u'm'), QChar(0x6F22)}) {
        quint32 ia = 0;
        quint32 ib = 0;
        int n = 1;
        if (!a.glyphIndexesForChars(&c, 1, &ia, &n) || !b.glyphIndexesForChars(&c, 1, &ib, &n) || ia == 0) continue;
        const auto aa = QRawFont::PixelAntialiasing;
        if (a.alphaMapForGlyph(ia, aa) != b.alphaMapForGlyph(ib, aa)) return false;
    }
    return true;
}

}  // namespace

GlyphCache::GlyphCache(const ViewFonts& fonts) : source_(fonts) {}

GlyphCache::~GlyphCache() = default;

void GlyphCache::sync() {
    if (generation_ == source_.generation()) return;
    generation_ = source_.generation();
    fonts_.clear();
    for (int f = 0; f < GLYPH_FACES; ++f) {
        const QFont& font = qfontOf(source_, static_cast<GlyphFace>(f));
        fonts_.push_back(QRawFont::fromFont(font));
        ascent_[f] = QFontMetrics(font).ascent();
        // Pages are dropped because their slots and glyph indexes refer to the old fonts.
        for (auto& page : pages_[f]) page.reset();
    }
    // Set when the bold face draws the samples just like the regular one, which the painter reads
    // as a font without a bold of its own.
    overstrike_ = samePictures(fonts_[static_cast<int>(GlyphFace::Text)], fonts_[static_cast<int>(GlyphFace::TextBold)]);
}

int GlyphCache::ascent(GlyphFace face) {
    sync();
    return ascent_[static_cast<int>(face)];
}

uint16_t GlyphCache::slotOf(const QRawFont& font) {
    // Equal raw fonts share one slot, so a fallback font is appended once however many characters
    // use it.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<uint16_t>(i);
    fonts_.push_back(font);
    return static_cast<uint16_t>(fonts_.size() - 1);
}

const CachedGlyph& GlyphCache::lookUp(GlyphFace face, char16_t code) {
    ++misses_;
    const int f = static_cast<int>(face);
    // The high byte picks the page and the low byte the entry: 0x3042 is entry 0x42 of page 0x30.
    std::unique_ptr<Page>& page = pages_[f][code >> 8];
    if (!page) page = std::make_unique<Page>();
    CachedGlyph& g = (*page)[code & 0xFF];
    // Marked known at once, so even a character no font supplies is looked up only once.
    g.known = true;
    g.slot = static_cast<uint16_t>(f);
    const QRawFont& own = fonts_[f];
    const QChar ch(code);
    // A lone surrogate half always takes the face's own font and never goes through the fallback
    // below.
    if (own.isValid() && (own.supportsCharacter(ch) || ch.isSurrogate())) {
        quint32 index = 0;
        int n = 1;
        own.glyphIndexesForChars(&ch, 1, &index, &n);
        g.index = index;
        QPointF advance;
        own.advancesForGlyphIndexes(&index, &advance, 1);
        g.advance = static_cast<float>(advance.x());
        return g;
    }
    // Not in the face: let Qt's fallback choose a font, once.
    QTextLayout layout(QString(ch), qfontOf(source_, face));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.glyphIndexes().isEmpty()) continue;
        const uint16_t slot = slotOf(run.rawFont());
        // slotOf may have grown fonts_; the page entry itself does not move.
        g.slot = slot;
        g.index = run.glyphIndexes().front();
        QPointF advance;
        const quint32 index = g.index;
        fonts_[slot].advancesForGlyphIndexes(&index, &advance, 1);
        g.advance = static_cast<float>(advance.x());
        break;
    }
    return g;
}

}  // namespace pleko

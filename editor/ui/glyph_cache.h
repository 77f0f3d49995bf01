#pragma once
// GlyphCache: the glyph of every (face, character) the pane draws, found once and then read from a
// table, so a repaint shapes no text. Faces: the text font plain and bold (underline is drawn by the glyph
// run, so it shares the glyphs), the line-number font and the ruler font.
//
// A character the face lacks is looked up once through Qt's font fallback (a text layout of that one
// character) and drawn from the fallback font that layout picked; every font in use has a slot. The
// table is paged (256 pages of 256 characters per face, made on first use); a lookup is two indexings.
// The cache follows ViewFonts::generation(): a font change empties it.
//
// A face without a bold style is not emboldened by Qt when it is fixed-width; boldNeedsOverstrike() tells
// so (found once per font by comparing the two fonts' pictures of one glyph).
#include <QRawFont>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pleko {

class ViewFonts;

enum class GlyphFace : uint8_t { Text = 0, TextBold = 1, LineNumber = 2, Ruler = 3 };
constexpr int GLYPH_FACES = 4;

struct CachedGlyph {
    uint32_t index = 0;   // glyph index in the font of `slot`
    uint16_t slot = 0;    // font slot (see GlyphCache::font)
    bool known = false;
    float advance = 0;    // the font's own advance (used for the short gutter and ruler texts)
};

class GlyphCache {
public:
    explicit GlyphCache(const ViewFonts& fonts);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph for code in face (looked up on first use).
    const CachedGlyph& glyph(GlyphFace face, char16_t code) {
        sync();
        Page* page = pages_[static_cast<int>(face)][code >> 8].get();
        if (page && (*page)[code & 0xFF].known) return (*page)[code & 0xFF];
        return lookUp(face, code);
    }
    const QRawFont& font(uint16_t slot) const { return fonts_[slot]; }
    // Ascent of the face's own font, for placing baselines.
    int ascent(GlyphFace face);
    // True when the bold text font draws exactly like the plain one (Qt does not embolden fixed-width faces
    // such as IPAGothic); the painter then overstrikes bold glyphs one pixel to the right.
    bool boldNeedsOverstrike() {
        sync();
        return overstrike_;
    }
    // Table misses (first sight of a (face, character)); a repaint of text already drawn adds none.
    int64_t misses() const noexcept { return misses_; }

private:
    using Page = std::array<CachedGlyph, 256>;
    void sync();
    const CachedGlyph& lookUp(GlyphFace face, char16_t code);
    uint16_t slotOf(const QRawFont& font);

    const ViewFonts& source_;
    int generation_ = -1;
    std::vector<QRawFont> fonts_;                 // slots 0..3: the faces' own fonts
    std::array<int, GLYPH_FACES> ascent_{};
    std::array<std::array<std::unique_ptr<Page>, 256>, GLYPH_FACES> pages_;
    int64_t misses_ = 0;
    bool overstrike_ = false;
};

}  // namespace pleko

#pragma once
// FontMetrics: what layout needs to know about a font, so layout and rendering rules run headless.
// FontMetricsSource makes the metrics of a font description (real: QFontMetrics with the face
// substitutions; tests: fixed or proportional fakes).
#include <QString>
#include <memory>

namespace plat {

struct FontSpec {
    QString face;            // as stored, e.g. "ＭＳ ゴシック"
    int pixelHeight = 18;    // absolute value of the stored height
    int weight = 400;        // 400 normal, 600 semi-bold, 700 bold
    bool underline = false;
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Half-width advance (the width of 'x'): one cell.
    virtual int charWidth() const = 0;
    // Font height (ascent + descent as the row uses it).
    virtual int height() const = 0;
    virtual int ascent() const = 0;
    // True when 'i', 'W' and '0' have the same advance.
    virtual bool fixedPitch() const = 0;
    // Advance of one UTF-16 unit.
    virtual int advance(char16_t code) const = 0;
    // Advance of a whole text.
    virtual int textWidth(const QString& text) const;
};

class FontMetricsSource {
public:
    virtual ~FontMetricsSource() = default;
    virtual std::unique_ptr<FontMetrics> metrics(const FontSpec& request) = 0;
};

// A fixed-pitch font: half-width units are charWidth wide, everything else two cells.
class FixedFontMetrics : public FontMetrics {
public:
    explicit FixedFontMetrics(int charWidth = 9, int height = 18, int ascent = 15)
        : charWidth_(charWidth), height_(height), ascent_(ascent) {}
    int charWidth() const override { return charWidth_; }
    int height() const override { return height_; }
    int ascent() const override { return ascent_; }
    bool fixedPitch() const override { return true; }
    int advance(char16_t code) const override { return isHalfWidth(code) ? charWidth_ : 2 * charWidth_; }

    // ASCII, Latin-1 and the half-width katakana block U+FF61-FF9F take one cell.
    static constexpr bool isHalfWidth(char16_t code) noexcept {
        return code < 0x100 || (code >= 0xFF61 && code <= 0xFF9F);
    }

private:
    int charWidth_;
    int height_;
    int ascent_;
};

}  // namespace plat

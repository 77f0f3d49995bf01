#pragma once
// ViewFonts: the fonts of the text pane made from the document's font description. The face name is kept
// exactly as stored ("ＭＳ ゴシック"); drawing and measuring go through the installed face substitutions.
//   - text in four variants (bold 600, underline), the given face and pixel height;
//   - line numbers: always "ＭＳ ゴシック", two pixels smaller;
//   - ruler numbers: "ＭＳ ゴシック", 10 pixels.
// The metrics handed to the layout are those of the fonts drawn (cell width = advance of 'x').
#include <QFont>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/font_metrics.h"

namespace plat {
class QtFontMetrics;
}

namespace pleko {

constexpr int RULER_FONT_HEIGHT = 10;

// "ＭＳ ゴシック", 18 pixels, 400.
plat::FontSpec defaultTextFont();

class ViewFonts {
public:
    explicit ViewFonts(const plat::FontSpec& text = defaultTextFont());
    ~ViewFonts();
    ViewFonts(const ViewFonts&) = delete;
    ViewFonts& operator=(const ViewFonts&) = delete;

    void setTextFont(const plat::FontSpec& text);
    // The description as given (face unchanged, height positive).
    const plat::FontSpec& fontSpec() const noexcept { return spec_; }
    // variant: FONT_BOLD | FONT_UNDERLINE.
    const QFont& text(uint8_t variant = 0) const { return text_[variant & 3]; }
    const QFont& lineNumbers() const noexcept { return lineNumbers_; }
    const QFont& ruler() const noexcept { return ruler_; }
    const plat::FontMetrics& textMetrics() const;
    const plat::FontMetrics& lineNumberMetrics() const;
    // Bumped by every font change, so caches built on the fonts know when to start again.
    int generation() const noexcept { return generation_; }

private:
    plat::FontSpec spec_;
    std::array<QFont, 4> text_;
    QFont lineNumbers_;
    QFont ruler_;
    std::unique_ptr<plat::QtFontMetrics> textMetrics_;
    std::unique_ptr<plat::QtFontMetrics> lineNumberMetrics_;
    int generation_ = 0;
};

}  // namespace pleko

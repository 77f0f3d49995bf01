#pragma once
// ViewFonts: the QFonts the text pane draws with, made from the descriptions of editor/pane_fonts.h (the
// face name kept exactly as stored; drawing goes through the installed face substitutions):
//   - text in four variants (bold 600, underline), the given face and pixel height;
//   - line numbers and ruler numbers.
// The layout measures the same descriptions (TextViewModel), so the cells match the glyphs drawn.
#include <QFont>
#include <array>
#include <cstdint>

#include "editor/pane_fonts.h"

namespace pleko {

class ViewFonts {
public:
    explicit ViewFonts(const plat::FontSpec& text = defaultTextFont());
    ViewFonts(const ViewFonts&) = delete;
    ViewFonts& operator=(const ViewFonts&) = delete;

    void setTextFont(const plat::FontSpec& text);
    // variant: FONT_BOLD | FONT_UNDERLINE.
    const QFont& text(uint8_t variant = 0) const { return text_[variant & 3]; }
    const QFont& lineNumbers() const noexcept { return lineNumbers_; }
    const QFont& ruler() const noexcept { return ruler_; }
    // Bumped by every font change, so caches built on the fonts know when to start again.
    int generation() const noexcept { return generation_; }

private:
    std::array<QFont, 4> text_;
    QFont lineNumbers_;
    QFont ruler_;
    int generation_ = 0;
};

}  // namespace pleko

#pragma once
// The font descriptions of the text pane, made from the document's text font: the text in the face and
// pixel height given (the face kept exactly as stored, e.g. "ＭＳ ゴシック"; normal weight, no underline),
// the line numbers always in "ＭＳ ゴシック" two pixels smaller, the ruler's numbers in "ＭＳ ゴシック" of
// 10 pixels. The layout measures with these and the widget draws with them.
#include "platform/core/font_metrics.h"

namespace pleko {

// "ＭＳ ゴシック", 18 pixels, 400.
plat::FontSpec defaultTextFont();
// The text font as the pane uses it: the height made positive (at least 1), weight 400, no underline.
plat::FontSpec paneTextFont(const plat::FontSpec& given);
plat::FontSpec lineNumberFont(const plat::FontSpec& text);
plat::FontSpec rulerFont();

}  // namespace pleko

/*
 * Colour constants shared by the display-list builders, plus invertColor, which flips the three
 * colour bytes and always leaves the top byte clear.
 */
#pragma once
// Colours of the text pane, as 0xBBGGRR values.
#include <cstdint>

namespace pleko {

// TEXT_COLOR and BACKGROUND_COLOR are each other's inverse: ~0x000000 & 0xFFFFFF gives 0xFFFFFF.
constexpr uint32_t TEXT_COLOR = 0x000000;
constexpr uint32_t BACKGROUND_COLOR = 0xFFFFFF;
constexpr uint32_t LINE_NUMBER_COLOR = 0x8B8B8B;
constexpr uint32_t GUTTER_COLOR = 0xD7FFE1;
constexpr uint32_t GUTTER_RULE_COLOR = 0x00C87D;
constexpr uint32_t FOLD_STRIP_COLOR = 0xF7F5F5;
// The default of RenderOptions::commentColor.
constexpr uint32_t DEFAULT_COMMENT_COLOR = 0x16E62E;
constexpr uint32_t SEARCH_HIT_BACKGROUND = 0x00FFFF;
constexpr uint32_t FOLD_HIGHLIGHT_COLOR = 0xF0F0F0;
constexpr uint32_t FOLD_FRAME_COLOR = 0xB4B4B4;
constexpr uint32_t FOLD_MARK_TEXT_COLOR = 0x0000FF;
constexpr uint32_t FOLD_HOVER_FILL_COLOR = 0xCDFF37;
constexpr uint32_t FOLD_HOVER_FRAME_COLOR = 0x00FFFF;
constexpr uint32_t BOOKMARK_COLOR = 0x3273FF;
// Same value as BACKGROUND_COLOR; used for line numbers drawn over a bookmark box.
constexpr uint32_t BOOKMARK_NUMBER_COLOR = 0xFFFFFF;
constexpr uint32_t RULER_BACKGROUND = 0xFAC8DC;
constexpr uint32_t RULER_MARK_COLOR = 0x000000;
constexpr uint32_t RULER_CARET_COLOR = 0x00FF00;
constexpr uint32_t WRAP_GUIDE_COLOR = 0xC8C8C8;
constexpr uint32_t MARK_FILL_COLOR = 0xFF19FF;

// Each of the three colour bytes inverted.
constexpr uint32_t invertColor(uint32_t c) { return ~c & 0xFFFFFF; }

}  // namespace pleko

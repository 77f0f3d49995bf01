#pragma once
// How the tree pane draws an item: the colours of a label from the item's tree flags, its control
// state and the pane's display switches, and the icon-set setting. Plain data, no widgets, so the
// colour table is tested headless. Colours are COLORREF values 0x00BBGGRR.
#include <cstdint>

#include "platform/core/tree_item.h"

namespace pleko {

inline constexpr uint32_t PANE_TEXT_COLOUR = 0x000000;
inline constexpr uint32_t PANE_BACK_COLOUR = 0xFFFFFF;
inline constexpr uint32_t MARKED_TEXT_COLOUR = 0x00FAFA;
inline constexpr uint32_t MARKED_BACK_COLOUR = 0x0000FA;
inline constexpr uint32_t SELECTED_TEXT_COLOUR = 0x00FFFF;
inline constexpr uint32_t SELECTED_BACK_COLOUR = 0xFF0000;
inline constexpr uint32_t LINK_ITEM_COLOUR = 0xEC00EC;    // link item, or a copy that is a link or source
inline constexpr uint32_t MIRROR_ITEM_COLOUR = 0xEC00C8;  // plain item inside a shown copy
inline constexpr uint32_t LINK_SOURCE_COLOUR = 0xFF0000;  // link source or item inside one

// The pane's display switches that colour its items.
struct TreeLook {
    bool linkDisplay = false;      // colour link items and sources
    bool printing = false;         // between the start and the end of printing the tree
    bool textPaneFocused = false;  // the text pane of the same window took the focus after the pane
};

// The label colours of one item. flags: tree flags of its data word; state: TIS_* bits; paneFocused:
// the pane has the keyboard focus. A drop-target highlight keeps the control's colours (given).
plat::TreeColors treeItemColours(uint32_t flags, uint32_t state, bool paneFocused, const TreeLook& look,
                                 plat::TreeColors given);

// The link colours of an item not drawn as selected (the pane's text colour when link display is off).
uint32_t linkTextColour(uint32_t flags, bool linkDisplay) noexcept;

// The icon set stored as "treetype": 0..3; anything else becomes 0.
inline int iconSetFromSetting(int value) noexcept { return value >= 0 && value <= 3 ? value : 0; }

}  // namespace pleko

#include "tree/tree_pane_look.h"

#include "document/tree_flags.h"

namespace pleko {

uint32_t linkTextColour(uint32_t flags, bool linkDisplay) noexcept {
    if (!linkDisplay) return PANE_TEXT_COLOUR;
    // A copy of a link source carries TF_LINK as well as TF_MIRROR, so it is drawn as a link item.
    if (flags & TF_LINK) return LINK_ITEM_COLOUR;
    if (flags & TF_MIRROR) return MIRROR_ITEM_COLOUR;
    if (flags & (TF_LNKSRC | TF_INSRC)) return LINK_SOURCE_COLOUR;
    return PANE_TEXT_COLOUR;
}

plat::TreeColors treeItemColours(uint32_t flags, uint32_t state, bool paneFocused, const TreeLook& look,
                                 plat::TreeColors given) {
    if (state & plat::TIS_DROPHILITED) return given;
    if (flags & TF_MARK) return {MARKED_TEXT_COLOUR, MARKED_BACK_COLOUR};
    const bool selected = state & plat::TIS_SELECTED;
    if (selected && !paneFocused && !look.printing) {
        // The selection stays visible after the focus left: which pane has it shows in the colours.
        if (look.textPaneFocused) return {MARKED_TEXT_COLOUR, MARKED_BACK_COLOUR};
        return {SELECTED_TEXT_COLOUR, SELECTED_BACK_COLOUR};
    }
    if (!selected || look.printing) return {linkTextColour(flags, look.linkDisplay), PANE_BACK_COLOUR};
    return {SELECTED_TEXT_COLOUR, SELECTED_BACK_COLOUR};
}

}  // namespace pleko

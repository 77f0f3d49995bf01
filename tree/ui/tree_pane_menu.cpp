#include "tree/ui/tree_pane_menu.h"

#include "resources/command_ids.h"

namespace pleko {

namespace {

bool shows(int id, const TreeMenuConditions& c) {
    switch (id) {
    case cmd::COPY:
    case cmd::TREE_EXPAND_BELOW:
    case cmd::TREE_COLLAPSE_BELOW:
    case cmd::TREE_ICONS:
        return true;
    default:
        break;
    }
    if (c.readOnly) return false;
    switch (id) {
    case cmd::LINK_COPY: return c.linkCopyAllowed;
    case cmd::LINK_PASTE: return c.linkCopyPending;
    case cmd::PASTE: return c.pasteAvailable;
    case cmd::TREE_MOVE: return c.moveAllowed;
    case cmd::TREE_DELETE: return c.itemCount > 1;
    default: return true;
    }
}

}  // namespace

std::vector<res::MenuEntry> treeContextRows(const TreeMenuConditions& conditions) {
    std::vector<res::MenuEntry> rows;
    for (const res::MenuEntry& row : res::menuRows(res::TREE_CONTEXT_MENU)) {
        if (row.kind == res::EntryKind::Item && shows(row.id, conditions)) rows.push_back(row);
    }
    return rows;
}

CommandState treeCommandState(int id, bool iconsOn, int iconSet, bool linkDisplay) {
    if (id == cmd::TREE_ICONS) return {true, true, iconsOn};
    if (id >= cmd::TREE_ICON_TYPE_1 && id <= cmd::TREE_ICON_TYPE_4)
        return {true, true, iconsOn && id - cmd::TREE_ICON_TYPE_1 == iconSet};
    if (id == cmd::LINK_DISPLAY) return {true, true, linkDisplay};
    if (id == cmd::FILE_PRINT || id == cmd::FILE_PRINT_PREVIEW) return {true, false, false};
    return {};
}

}  // namespace pleko

/*
 * Filters the tree context menu's resource rows by the menu conditions, gives the checked state of
 * the pane's icon and link-display switches, and maps command ids to tree edits. treeContextRows
 * keeps the item rows that shows accepts; the other two functions stand alone.
 */
#include "tree/ui/tree_pane_menu.h"

#include "resources/command_ids.h"

namespace pleko {

namespace {

// Copy, expand/collapse below and icon display pass in any state; read-only hides the rest;
// otherwise each listed id follows its flag and unlisted ids pass.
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
    // With itemCount 1 delete is hidden, so the last item cannot be removed from the menu.
    case cmd::TREE_DELETE: return c.itemCount > 1;
    default: return true;
    }
}

}  // namespace

std::vector<res::MenuEntry> treeContextRows(const TreeMenuConditions& conditions) {
    std::vector<res::MenuEntry> rows;
    for (const res::MenuEntry& row : res::menuRows(res::TREE_CONTEXT_MENU)) {
        // Separators and other non-item kinds are dropped, so the result holds items only.
        if (row.kind == res::EntryKind::Item && shows(row.id, conditions)) rows.push_back(row);
    }
    return rows;
}

CommandState treeCommandState(int id, bool iconsOn, int iconSet, bool linkDisplay) {
    if (id == cmd::TREE_ICONS) return {true, true, iconsOn};
    if (id >= cmd::TREE_ICON_TYPE_1 && id <= cmd::TREE_ICON_TYPE_4)
        return {true, true, iconsOn && id - cmd::TREE_ICON_TYPE_1 == iconSet};
    if (id == cmd::LINK_DISPLAY) return {true, true, linkDisplay};
    // Answered but disabled, so printing is not offered while the pane has the focus.
    if (id == cmd::FILE_PRINT || id == cmd::FILE_PRINT_PREVIEW) return {true, false, false};
    return {};
}

std::optional<TreeEdit> treeEditOf(int id) {
    switch (id) {
    case cmd::TREE_ADD: return TreeEdit::Add;
    case cmd::TREE_ADD_CHILD: return TreeEdit::AddChild;
    case cmd::TREE_INSERT: return TreeEdit::Insert;
    case cmd::TREE_DELETE: return TreeEdit::Delete;
    case cmd::CUT: return TreeEdit::Cut;
    case cmd::COPY: return TreeEdit::Copy;
    case cmd::PASTE: return TreeEdit::Paste;
    case cmd::TREE_MOVE: return TreeEdit::Move;
    case cmd::TREE_SORT: return TreeEdit::Sort;
    case cmd::TREE_EXPAND_ALL: return TreeEdit::ExpandAll;
    case cmd::TREE_COLLAPSE_ALL: return TreeEdit::CollapseAll;
    case cmd::TREE_EXPAND_BELOW: return TreeEdit::ExpandBelow;
    case cmd::TREE_COLLAPSE_BELOW: return TreeEdit::CollapseBelow;
    // The tree's own undo/redo and the general ones reach the same edit.
    case cmd::TREE_UNDO:
    case cmd::UNDO: return TreeEdit::Undo;
    case cmd::TREE_REDO:
    case cmd::REDO: return TreeEdit::Redo;
    case cmd::LINK_COPY: return TreeEdit::LinkCopy;
    case cmd::LINK_PASTE: return TreeEdit::LinkPaste;
    case cmd::LINK_SOURCE_HERE: return TreeEdit::MoveSourceHere;
    default: return std::nullopt;
    }
}

}  // namespace pleko

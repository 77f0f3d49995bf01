#pragma once
// The tree pane's context menu and the enabled/checked state of the commands the pane answers itself.
// Plain data from the resource menu tables, so which entries appear is tested without widgets.
#include <optional>
#include <vector>

#include "resources/command_state.h"
#include "resources/menu_table.h"
#include "tree/tree_commands.h"

namespace pleko {

// What the context menu depends on, gathered by the pane when the menu opens.
struct TreeMenuConditions {
    bool readOnly = false;
    bool linkCopyAllowed = false;
    bool linkCopyPending = false;
    bool pasteAvailable = false;   // the transfer marker is not negative
    bool moveAllowed = false;
    int itemCount = 0;
};

// The rows of the tree's context menu that are shown, in order. Read-only shows only copy, open,
// close and icon display.
std::vector<res::MenuEntry> treeContextRows(const TreeMenuConditions& conditions);

// Enabled and checked state of a command the pane answers; handled false for other commands.
// iconsOn, iconSet (0..3) and linkDisplay are the pane's switches. Printing the tree is not offered:
// its commands are answered disabled while the pane has the focus.
CommandState treeCommandState(int id, bool iconsOn, int iconSet, bool linkDisplay);

// The tree editing command a command id names (the tree menu's ids, and cut, copy, paste, undo and redo,
// which reach the tree pane while it had the focus last); none for other ids.
std::optional<TreeEdit> treeEditOf(int id);

}  // namespace pleko

#pragma once
// The tree pane's editing commands as the menus, the context menu, the keys and the toolbar reach them:
// which can run now (the same rule greys an entry and refuses a run), and running one.
#include "tree/outline_tree.h"

namespace pleko {

enum class TreeEdit {
    Add,
    AddChild,
    Insert,
    Delete,
    Cut,
    Copy,
    Paste,
    Move,
    Sort,
    ExpandAll,
    CollapseAll,
    ExpandBelow,
    CollapseBelow,
    Undo,
    Redo,
    LinkCopy,
    LinkPaste,
    MoveSourceHere,
};

// Whether edit can run on outline now; while readOnly only copy and the expand and collapse commands
// can. Commands not built yet (the link commands) answer false.
bool canRunTreeEdit(OutlineTree& outline, TreeEdit edit, bool readOnly);

// Runs edit when canRunTreeEdit allows it; returns whether it ran (a question answered No counts as
// run). Questions and messages go through the services.
bool runTreeEdit(OutlineTree& outline, TreeEdit edit, bool readOnly);

}  // namespace pleko

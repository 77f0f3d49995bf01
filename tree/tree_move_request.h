#pragma once
// Dialog 165, "tree move": the selected item moves among its siblings in the pane while the dialog is up
// ("▲" one place up, "▼" one place down); OK applies the order shown to the document, Cancel takes the
// moves in the pane back.
#include <functional>

#include "platform/core/prompt.h"

namespace pleko {

constexpr int DIALOG_TREE_MOVE = 165;
constexpr int TREE_MOVE_UP_BUTTON = 1007;
constexpr int TREE_MOVE_DOWN_BUTTON = 1008;

struct TreeMoveRequest : plat::DialogRequest {
    TreeMoveRequest() : DialogRequest(DIALOG_TREE_MOVE) {}
    // -1 for "▲", +1 for "▼": moves the item one place in the pane; false when it has no sibling there.
    std::function<bool(int)> step;
};

}  // namespace pleko

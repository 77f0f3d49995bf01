#pragma once
// Dialog 165, "tree move": "▲" and "▼" move the selected item in the tree pane one place among its
// siblings while the dialog is up; OK keeps the order shown, ｷｬﾝｾﾙ takes it back (tree/tree_move.cpp).
#include <QDialog>

#include "tree/tree_move_request.h"

namespace plat {
class QtPrompt;
}

namespace pleko {

class TreeMoveDialog : public QDialog {
public:
    TreeMoveDialog(TreeMoveRequest& request, QWidget* parent);

private:
    TreeMoveRequest& request_;
};

// Lets the prompt run TreeMoveRequest with this dialog.
void registerTreeMoveDialog(plat::QtPrompt& prompt);

}  // namespace pleko

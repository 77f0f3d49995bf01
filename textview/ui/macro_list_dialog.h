#pragma once
// MacroListDialog (143, "マクロ実行, 管理"): the stored macros in list 1006 ("%4d %s", rows in alternating
// colours), "実　行" (1) runs the current entry, "閉じる" (2) closes, "削　除" (1005) deletes it, "▲" (1007)
// and "▼" (1008) move it. The logic is MacroListActions; the dialog shows it. A double click runs.
#include <QDialog>

#include "textview/macros/macro_list_actions.h"

class QListWidget;
class QPushButton;

namespace plat {
class QtPrompt;
}

namespace pleko {

class MacroListDialog : public QDialog {
    Q_OBJECT
public:
    explicit MacroListDialog(MacroListRequest& request, QWidget* parent = nullptr);

private:
    void refill();
    void runCurrent();

    MacroListRequest& request_;
    QListWidget* list_;
    QPushButton* run_;
};

void registerMacroListDialog(plat::QtPrompt& prompt);

}  // namespace pleko

#pragma once
// Builds a menu bar from the menu tables of resources/: one QAction per command row, with data() = the
// command id and the object name "id_<command>"; each popup is a QMenu with the object name
// "menu_<menu id>". List rows (recent files, macros, windows) are left for their owners to fill: a hidden
// marker action with data() = the list's first id and object name "list_<first id>" marks the place.
#include <QHash>
#include <QMultiHash>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace pleko {

struct BuiltMenus {
    QHash<int, QAction*> actions;  // first action of each command id
    QMultiHash<int, QAction*> all; // every action of each command id (a command may sit in two menus)
    QHash<int, QMenu*> menus;      // by menu id
};

// Fills bar with menu `menu` (its rows become the bar's popups). trigger runs for every command row.
BuiltMenus buildMenuBar(QMenuBar& bar, int menu, const std::function<void(int)>& trigger);

}  // namespace pleko

#pragma once
// The menus of the program as plain data: the main menu (128), the menu of the main window without a
// document, the text pane's context menu (138) and the tree pane's context menu. The shell builds its
// menu bar from these rows and the panes build their context menus from them, so every text is written
// once. No Qt here: texts are UTF-8 literals, exactly as the program shows them ("&" marks the mnemonic).
//
// A menu is the ordered list of rows whose `menu` is its id. A Popup row opens the menu whose id is the
// row's id. A List row stands for entries made at run time (recent files, macros, document windows):
// the shell puts them there, numbered from the row's id.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pleko::res {

// Menus given by the program, and ours for the popups inside them.
constexpr int MAIN_MENU = 128;
constexpr int TEXT_CONTEXT_MENU = 138;
constexpr int EMPTY_WINDOW_MENU = 2;      // the main window before any document exists
constexpr int TREE_CONTEXT_MENU = 9100;
constexpr int POPUP_FILE = 9001;
constexpr int POPUP_TREE = 9002;
constexpr int POPUP_TEXT = 9003;
constexpr int POPUP_SEARCH = 9004;
constexpr int POPUP_VIEW = 9005;
constexpr int POPUP_MACRO = 9006;
constexpr int POPUP_WINDOW = 9007;
constexpr int POPUP_HELP = 9008;
constexpr int POPUP_RECENT_FILES = 9010;
constexpr int POPUP_RECENT_FOLDERS = 9011;
constexpr int POPUP_TREE_ALL = 9012;
constexpr int POPUP_TREE_BELOW = 9013;
constexpr int POPUP_INPUT_ASSIST = 9014;
constexpr int POPUP_BOOKMARKS = 9015;
constexpr int POPUP_TREE_ICON_TYPES = 9016;
constexpr int POPUP_EMPTY_FILE = 9020;
constexpr int POPUP_EMPTY_HELP = 9021;

enum class EntryKind : uint8_t { Item, Separator, Popup, List };

// Row flags.
constexpr uint8_t WITH_SELECTION_ONLY = 1;  // context menu: shown only while text is selected
constexpr uint8_t CHECKABLE = 2;            // shows a check mark when its update says so

struct MenuEntry {
    int menu;              // the menu holding the row
    EntryKind kind;
    int id;                // command id (Item), menu id (Popup), first id (List), 0 (Separator)
    const char* text;      // UTF-8; empty for separators and lists
    const char* shortcut;  // the key shown after a tab ("Ctrl+X"); empty when none
    uint8_t flags;
};

// Every row of every menu, menus in no particular order, rows of one menu in display order.
std::span<const MenuEntry> menuEntries();
// The rows of one menu, in order.
std::vector<MenuEntry> menuRows(int menu);
// The first Item row of command id (in `menu` when given); null when none.
const MenuEntry* findMenuItem(int id, int menu = -1);
// The text shown: the text, then a tab and the shortcut when there is one.
std::string menuLabel(const MenuEntry& entry);

// The 29 toolbar slots in order; 0 is a separator, SEARCH_BOX_SLOT the search box.
constexpr int SEARCH_BOX_SLOT = -1;
std::span<const int> toolbarSlots();

}  // namespace pleko::res

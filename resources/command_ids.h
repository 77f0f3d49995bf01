/*
 * Declares the command ids as int constants grouped by where they appear. Numbered families are
 * given as a first value and, where bounded, a last value. Every value is nonzero, because 0 means
 * no command in the accelerator lookup and an empty slot in the toolbar list.
 */
#pragma once
// Command ids of the menus, accelerators, toolbar and context menus. The values are the program's own
// and stay fixed: macro files, the status bar and the tests name commands by them.
namespace pleko::cmd {

// ---- file ----
constexpr int FILE_NEW = 57600;
// toolbar_images.h repeats several of these values as plain numbers, so changing an id here also
// means changing that list.
constexpr int FILE_OPEN = 57601;
constexpr int FILE_CLOSE = 57602;
constexpr int FILE_SAVE = 57603;
constexpr int FILE_SAVE_AS = 57604;
constexpr int FILE_PRINT_SETUP = 57606;
constexpr int FILE_PRINT = 57607;
constexpr int FILE_PRINT_DIRECT = 57608;
constexpr int FILE_PRINT_PREVIEW = 57609;
constexpr int APP_EXIT = 57665;
constexpr int BACKUP_ON_SAVE = 32851;
constexpr int HISTORY_BACKUP = 32855;
constexpr int RESUME = 32849;
// Thirty ids, one per recent file; the menu's List row names only RECENT_FILE_FIRST.
constexpr int RECENT_FILE_FIRST = 200;    // 200 ... 229
constexpr int RECENT_FILE_LAST = 229;
// Also thirty ids, placed directly after the recent files so the two ranges never overlap.
constexpr int RECENT_FOLDER_FIRST = 230;  // 230 ... 259
constexpr int RECENT_FOLDER_LAST = 259;

// ---- edit (both panes; the focused pane handles them) ----
constexpr int COPY = 57634;
constexpr int CUT = 57635;
constexpr int PASTE = 57637;
// This is the text pane's undo; the tree has its own TREE_UNDO and TREE_REDO, bound to Alt+Back
// and Alt+Home.
constexpr int UNDO = 57643;
constexpr int REDO = 57644;

// ---- text pane ----
constexpr int DELETE_SELECTION = 32812;
constexpr int SELECT_ALL = 32809;
constexpr int INDENT = 32778;
constexpr int UNINDENT = 32779;
constexpr int TEXT_TOP = 32823;
constexpr int TEXT_BOTTOM = 32824;
constexpr int WORD_RIGHT = 32825;
constexpr int WORD_LEFT = 32826;
constexpr int TOGGLE_BOOKMARK = 32840;
constexpr int NEXT_BOOKMARK = 32841;
constexpr int PREVIOUS_BOOKMARK = 32842;
constexpr int CLEAR_BOOKMARKS = 32843;
constexpr int WRAP_AT_EDGE = 32772;
constexpr int WRAP_AT_COLUMN = 32773;
constexpr int LINE_NUMBERS = 32774;
constexpr int RULER = 32775;
constexpr int FOLD_DISPLAY = 32777;
constexpr int NEWLINE_MARKS = 32805;
constexpr int TAB_SETTINGS = 32806;
constexpr int FONT = 32808;
constexpr int EMPHASIS_SETTINGS = 32789;
constexpr int C_LANGUAGE = 32788;

// ---- search ----
constexpr int FIND = 32776;
constexpr int REPLACE = 32790;
constexpr int FIND_UP = 32800;
constexpr int FIND_DOWN = 32801;
constexpr int HIGHLIGHT_HITS = 32813;

// ---- keyboard macros ----
constexpr int MACRO_RECORD = 32781;
constexpr int MACRO_RUN_LAST = 32783;
constexpr int MACRO_STORE = 32785;
constexpr int MACRO_MANAGE = 32786;
// The menu lists the macro files from MACRO_FIRST through a single List row; MACRO_STORE and the
// button ids have no menu row at all.
constexpr int MACRO_FIRST = 102;          // macro files 1 ... 10: 102 ... 111
constexpr int MACRO_LAST = 111;
constexpr int MACRO_BUTTON_FIRST = 112;   // status-bar buttons 1 ... 5: 112 ... 116
constexpr int MACRO_BUTTON_LAST = 116;

// ---- input assist ----
constexpr int ASSIST_SEARCH = 32819;
constexpr int ASSIST_REGISTER = 32828;
constexpr int ASSIST_REGISTER_LINE = 32829;
constexpr int ASSIST_SINGLE_CHAR = 32835;
constexpr int ASSIST_KEY_REGISTER = 32836;
constexpr int ASSIST_KEY_SEARCH = 32837;

// ---- tree ----
constexpr int TREE_ADD = 32770;
constexpr int TREE_ADD_CHILD = 32771;
constexpr int TREE_INSERT = 32799;
constexpr int TREE_DELETE = 32807;
constexpr int TREE_MOVE = 32838;
constexpr int TREE_SORT = 32830;
constexpr int TREE_EXPAND_ALL = 32815;
constexpr int TREE_COLLAPSE_ALL = 32816;
constexpr int TREE_EXPAND_BELOW = 32817;
constexpr int TREE_COLLAPSE_BELOW = 32818;
constexpr int TREE_UNDO = 32820;
constexpr int TREE_REDO = 32821;
constexpr int LINK_COPY = 32810;
constexpr int LINK_PASTE = 32811;
constexpr int LINK_SOURCE_HERE = 32827;
constexpr int READ_ONLY = 32847;
constexpr int TREE_ICONS = 32798;
// Types 2 and 3 have no constants of their own; the menu table writes them as TREE_ICON_TYPE_1 + 1
// and + 2, so the four ids must stay consecutive.
constexpr int TREE_ICON_TYPE_1 = 32831;   // 32831 ... 32834
constexpr int TREE_ICON_TYPE_4 = 32834;
constexpr int LINK_DISPLAY = 32856;

// ---- view, window, help ----
constexpr int VIEW_TOOLBAR = 59392;
constexpr int VIEW_STATUS_BAR = 59393;
// There is no last value: the window list grows upward from this id, one id per open document.
constexpr int WINDOW_LIST_FIRST = 65280;  // the document windows, one entry each
constexpr int APP_ABOUT = 57664;
constexpr int HELP = 57670;

}  // namespace pleko::cmd

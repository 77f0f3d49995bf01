// The rows of the program's menus and its toolbar.
#include "resources/menu_table.h"

#include <array>

#include "resources/command_ids.h"

namespace pleko::res {

namespace {

using enum EntryKind;
using namespace pleko::cmd;

// A row belongs to the menu named in its first field. A Popup row's id is in turn the menu value
// of its own rows, so POPUP_RECENT_FILES, which is used under both POPUP_FILE and
// POPUP_EMPTY_FILE, shares one List row. Rows show in table order within their menu, and a List
// row gives only the first id of a numbered family. The shortcut column is display text only:
// Ctrl+Home is shown for TEXT_TOP, but the accelerator table has no row for it, so
// acceleratorCommand returns 0 for that key.
constexpr MenuEntry ROWS[] = {
    // ---- main menu ----
    {MAIN_MENU, Popup, POPUP_FILE, "ﾌｧｲﾙ(&F)", "", 0},
    {MAIN_MENU, Popup, POPUP_TREE, "ツリー編集(&K)", "", 0},
    {MAIN_MENU, Popup, POPUP_TEXT, "テキスト編集(&E)", "", 0},
    {MAIN_MENU, Popup, POPUP_SEARCH, "検索(&S)", "", 0},
    {MAIN_MENU, Popup, POPUP_VIEW, "表示(&V)", "", 0},
    {MAIN_MENU, Popup, POPUP_MACRO, "キーマクロ(&M)", "", 0},
    {MAIN_MENU, Popup, POPUP_WINDOW, "ｳｨﾝﾄﾞｳ(&W)", "", 0},
    {MAIN_MENU, Popup, POPUP_HELP, "ﾍﾙﾌﾟ(&H)", "", 0},

    {POPUP_FILE, Item, FILE_NEW, "新規作成(&N)", "", 0},
    {POPUP_FILE, Item, FILE_OPEN, "開く(&O)...", "Ctrl+O", 0},
    {POPUP_FILE, Item, FILE_CLOSE, "閉じる(&C)", "", 0},
    {POPUP_FILE, Item, FILE_SAVE, "上書き保存(&S)", "Ctrl+S", 0},
    {POPUP_FILE, Item, FILE_SAVE_AS, "名前を付けて保存(&A)...", "", 0},
    {POPUP_FILE, Separator, 0, "", "", 0},
    {POPUP_FILE, Item, BACKUP_ON_SAVE, "保存時にバックアップを作成(&B)", "", CHECKABLE},
    {POPUP_FILE, Item, HISTORY_BACKUP, "履歴保存(&H)", "", CHECKABLE},
    {POPUP_FILE, Item, RESUME, "レジューム(&Q)", "", CHECKABLE},
    {POPUP_FILE, Separator, 0, "", "", 0},
    {POPUP_FILE, Item, FILE_PRINT, "印刷(&P)...", "Ctrl+P", 0},
    {POPUP_FILE, Item, FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "", 0},
    {POPUP_FILE, Item, FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)...", "", 0},
    {POPUP_FILE, Separator, 0, "", "", 0},
    {POPUP_FILE, Popup, POPUP_RECENT_FILES, "最近使ったファイル", "", 0},
    {POPUP_FILE, Popup, POPUP_RECENT_FOLDERS, "最近使ったフォルダ", "", 0},
    {POPUP_FILE, Separator, 0, "", "", 0},
    {POPUP_FILE, Item, APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "", 0},
    {POPUP_RECENT_FILES, List, RECENT_FILE_FIRST, "", "", 0},
    {POPUP_RECENT_FOLDERS, List, RECENT_FOLDER_FIRST, "", "", 0},

    {POPUP_TREE, Item, TREE_ADD, "追加 (&T)", "", 0},
    {POPUP_TREE, Item, TREE_ADD_CHILD, "子を作成 (&K)", "", 0},
    {POPUP_TREE, Item, TREE_INSERT, "挿入 (&I)", "", 0},
    {POPUP_TREE, Item, TREE_DELETE, "削除 (&D)", "", 0},
    {POPUP_TREE, Separator, 0, "", "", 0},
    {POPUP_TREE, Item, CUT, "切り取り (&U)", "Ctrl+X", 0},
    {POPUP_TREE, Item, COPY, "コピー (&C)", "Ctrl+C", 0},
    {POPUP_TREE, Item, PASTE, "ペースト (&P)", "Ctrl+V", 0},
    {POPUP_TREE, Item, TREE_MOVE, "移動 (&A)", "", 0},
    {POPUP_TREE, Item, TREE_SORT, "項目をソート (&S)", "", 0},
    {POPUP_TREE, Separator, 0, "", "", 0},
    {POPUP_TREE, Item, LINK_COPY, "リンクコピー (&L)", "", 0},
    {POPUP_TREE, Item, LINK_PASTE, "リンクペースト (&J)", "", 0},
    {POPUP_TREE, Item, LINK_SOURCE_HERE, "リンク元をここに移動 (&M)", "", 0},
    {POPUP_TREE, Separator, 0, "", "", 0},
    {POPUP_TREE, Popup, POPUP_TREE_ALL, "項目全て、", "", 0},
    {POPUP_TREE, Popup, POPUP_TREE_BELOW, "項目以下を", "", 0},
    {POPUP_TREE, Separator, 0, "", "", 0},
    {POPUP_TREE, Item, TREE_UNDO, "元に戻す(&Z)", "Alt+BACK", 0},
    {POPUP_TREE, Item, TREE_REDO, " やり直し(&Y)", "Alt+HOME", 0},
    {POPUP_TREE, Separator, 0, "", "", 0},
    {POPUP_TREE, Item, READ_ONLY, "変更禁止(&R)", "", CHECKABLE},
    {POPUP_TREE_ALL, Item, TREE_EXPAND_ALL, "開く(&O)", "", 0},
    {POPUP_TREE_ALL, Item, TREE_COLLAPSE_ALL, "閉じる(&U)", "", 0},
    {POPUP_TREE_BELOW, Item, TREE_EXPAND_BELOW, "開く(&Q)", "", 0},
    {POPUP_TREE_BELOW, Item, TREE_COLLAPSE_BELOW, "閉じる(&R)", "", 0},

    {POPUP_TEXT, Item, UNDO, "元に戻す(&U)", "Ctrl+Z", 0},
    {POPUP_TEXT, Item, REDO, " やり直し(&R)", "Ctrl+Y", 0},
    {POPUP_TEXT, Separator, 0, "", "", 0},
    {POPUP_TEXT, Item, CUT, "切り取り(&T)", "Ctrl+X", 0},
    {POPUP_TEXT, Item, COPY, "コピー(&C)", "Ctrl+C", 0},
    {POPUP_TEXT, Item, PASTE, "ペースト(&P)", "Ctrl+V", 0},
    {POPUP_TEXT, Item, DELETE_SELECTION, "削除(&D)", "Ctrl+D", 0},
    {POPUP_TEXT, Separator, 0, "", "", 0},
    {POPUP_TEXT, Item, SELECT_ALL, "すべて選択(&G)", "Ctrl+G", 0},
    {POPUP_TEXT, Separator, 0, "", "", 0},
    {POPUP_TEXT, Item, INDENT, "インデント(&I)", "Ctrl+I", 0},
    {POPUP_TEXT, Item, UNINDENT, "逆インデント(&J)", "Ctrl+J", 0},
    {POPUP_TEXT, Separator, 0, "", "", 0},
    {POPUP_TEXT, Item, TEXT_TOP, "先頭行へ移動", "Ctrl+Home", 0},
    {POPUP_TEXT, Item, TEXT_BOTTOM, "最終行へ移動", "Ctrl+End", 0},
    {POPUP_TEXT, Item, WORD_RIGHT, "右の単語へ移動", "Ctrl+→", 0},
    {POPUP_TEXT, Item, WORD_LEFT, "左の単語へ移動", "Ctrl+←", 0},
    {POPUP_TEXT, Separator, 0, "", "", 0},
    {POPUP_TEXT, Popup, POPUP_INPUT_ASSIST, "入力アシスト(&A)", "", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_SEARCH, "入力探索アシスト(&Q)", "Ctrl", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_SINGLE_CHAR, "入力単文字アシスト(&S)", "Ctrl+Enter", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_KEY_SEARCH, "キー探索アシスト(&O)", "Ctrl+Num 0", 0},
    {POPUP_INPUT_ASSIST, Separator, 0, "", "", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_REGISTER, "入力アシスト登録(&W)", "Ctrl+App", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_REGISTER_LINE, "       １行選択登録(&F)", "Ctrl+ろ", 0},
    {POPUP_INPUT_ASSIST, Item, ASSIST_KEY_REGISTER, "キーアシスト登録(&K)", "Ctrl+App+App", 0},

    {POPUP_SEARCH, Item, FIND, "検索(&F)", "Ctrl+F", 0},
    {POPUP_SEARCH, Item, REPLACE, "置換(&R)", "Ctrl+R", 0},
    {POPUP_SEARCH, Item, FIND_DOWN, "下検索(&A)", "Ctrl+A", 0},
    {POPUP_SEARCH, Item, FIND_UP, "上検索(&Q)", "Ctrl+Q", 0},
    {POPUP_SEARCH, Separator, 0, "", "", 0},
    {POPUP_SEARCH, Item, HIGHLIGHT_HITS, "検索文字の強調表示(&R)", "", CHECKABLE},
    {POPUP_SEARCH, Separator, 0, "", "", 0},
    {POPUP_SEARCH, Popup, POPUP_BOOKMARKS, "ブックマーク(&B)", "", 0},
    {POPUP_BOOKMARKS, Item, TOGGLE_BOOKMARK, "ブックマーク設定,解除(&B)", "Ctrl+B", 0},
    {POPUP_BOOKMARKS, Item, NEXT_BOOKMARK, "次のブックマーク(&N)", "Ctrl+N", 0},
    {POPUP_BOOKMARKS, Item, PREVIOUS_BOOKMARK, "前のブックマーク(&M)", "Ctrl+M", 0},
    {POPUP_BOOKMARKS, Item, CLEAR_BOOKMARKS, "ブックマーク全解除(&C)", "", 0},

    {POPUP_VIEW, Item, WRAP_AT_EDGE, "右端で折り返す(&R)", "", CHECKABLE},
    {POPUP_VIEW, Item, WRAP_AT_COLUMN, "指定桁数で折り返す(&U)", "", CHECKABLE},
    {POPUP_VIEW, Separator, 0, "", "", 0},
    {POPUP_VIEW, Item, LINE_NUMBERS, "行番号表示(&L)", "", CHECKABLE},
    {POPUP_VIEW, Item, RULER, "ルーラー表示(&K)", "", CHECKABLE},
    {POPUP_VIEW, Item, NEWLINE_MARKS, "改行表示(&N)", "", CHECKABLE},
    {POPUP_VIEW, Item, TAB_SETTINGS, "タブ設定(&I)", "", 0},
    {POPUP_VIEW, Item, FOLD_DISPLAY, "折り畳み表示(&M)", "", CHECKABLE},
    {POPUP_VIEW, Separator, 0, "", "", 0},
    {POPUP_VIEW, Item, FONT, "書 体(&F)", "", 0},
    {POPUP_VIEW, Item, EMPHASIS_SETTINGS, "文字強調表示設定(&J)", "Ctrl+K", 0},
    {POPUP_VIEW, Item, C_LANGUAGE, "C言語強調表示(&K)", "", CHECKABLE},
    {POPUP_VIEW, Separator, 0, "", "", 0},
    {POPUP_VIEW, Item, TREE_ICONS, "アイコン表示 ON OFF  (&I)", "", 0},
    {POPUP_VIEW, Popup, POPUP_TREE_ICON_TYPES, "アイコン Type(&T)", "", 0},
    {POPUP_VIEW, Item, LINK_DISPLAY, "リンク表示(&D)", "", CHECKABLE},
    {POPUP_VIEW, Separator, 0, "", "", 0},
    {POPUP_VIEW, Item, VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)", "", CHECKABLE},
    {POPUP_VIEW, Item, VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "", CHECKABLE},
    {POPUP_TREE_ICON_TYPES, Item, TREE_ICON_TYPE_1, "アイコン Type 1", "", 0},
    {POPUP_TREE_ICON_TYPES, Item, TREE_ICON_TYPE_1 + 1, "アイコン Type 2", "", 0},
    {POPUP_TREE_ICON_TYPES, Item, TREE_ICON_TYPE_1 + 2, "アイコン Type 3", "", 0},
    {POPUP_TREE_ICON_TYPES, Item, TREE_ICON_TYPE_4, "アイコン Type 4", "", 0},

    {POPUP_MACRO, Item, MACRO_RECORD, "記録　開始、終了(&R)", "", 0},
    {POPUP_MACRO, Item, MACRO_RUN_LAST, "実行     Shft + Ctrl + 1", "", 0},
    {POPUP_MACRO, Item, MACRO_MANAGE, "マクロ実行, 管理  (&J)", "", 0},
    {POPUP_MACRO, Separator, 0, "", "", 0},
    {POPUP_MACRO, List, MACRO_FIRST, "", "", 0},

    {POPUP_WINDOW, List, WINDOW_LIST_FIRST, "", "", 0},

    {POPUP_HELP, Item, HELP, "ヘルプ(&T)", "F1", 0},
    {POPUP_HELP, Separator, 0, "", "", 0},
    {POPUP_HELP, Item, APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "", 0},

    // ---- the main window without a document ----
    {EMPTY_WINDOW_MENU, Popup, POPUP_EMPTY_FILE, "ﾌｧｲﾙ(&F)", "", 0},
    {EMPTY_WINDOW_MENU, Popup, POPUP_EMPTY_HELP, "ﾍﾙﾌﾟ(&H)", "", 0},
    {POPUP_EMPTY_FILE, Item, FILE_NEW, "新規作成(&N)", "", 0},
    {POPUP_EMPTY_FILE, Item, FILE_OPEN, "開く(&O)...", "Ctrl+O", 0},
    {POPUP_EMPTY_FILE, Separator, 0, "", "", 0},
    {POPUP_EMPTY_FILE, Popup, POPUP_RECENT_FILES, "最近使ったファイル", "", 0},
    {POPUP_EMPTY_FILE, Separator, 0, "", "", 0},
    {POPUP_EMPTY_FILE, Item, APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "", 0},
    {POPUP_EMPTY_HELP, Item, HELP, "ヘルプ(&T)", "F1", 0},
    {POPUP_EMPTY_HELP, Item, APP_ABOUT, "Pleko のﾊﾞｰｼﾞｮﾝ情報(&A)...", "", 0},

    // ---- the text pane's context menu ----
    {TEXT_CONTEXT_MENU, Item, EMPHASIS_SETTINGS, "文字強調設定(&K)", "Ctrl+K", 0},
    {TEXT_CONTEXT_MENU, Item, PASTE, "貼り付け(&V)", "", 0},
    {TEXT_CONTEXT_MENU, Item, ASSIST_SEARCH, "入力探索アシスト(&Q)", "", 0},
    {TEXT_CONTEXT_MENU, Item, ASSIST_SINGLE_CHAR, "入力単文字アシスト(&S)", "", 0},
    {TEXT_CONTEXT_MENU, Item, ASSIST_REGISTER, "入力アシスト登録(&W)", "", 0},
    {TEXT_CONTEXT_MENU, Item, COPY, "コピー(&C)", "", WITH_SELECTION_ONLY},
    {TEXT_CONTEXT_MENU, Item, CUT, "切り取り(&X)", "", WITH_SELECTION_ONLY},

    // ---- the tree pane's context menu (which rows show is the tree pane's decision) ----
    {TREE_CONTEXT_MENU, Item, LINK_COPY, "リンクコピー", "", 0},
    {TREE_CONTEXT_MENU, Item, LINK_PASTE, "リンクペースト", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_ADD, "追加", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_ADD_CHILD, "子を作成", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_INSERT, "挿入", "", 0},
    {TREE_CONTEXT_MENU, Item, PASTE, "ペースト", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_MOVE, "移動", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_DELETE, "削除", "", 0},
    {TREE_CONTEXT_MENU, Item, COPY, "コピー", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_EXPAND_BELOW, "開く", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_COLLAPSE_BELOW, "閉じる", "", 0},
    {TREE_CONTEXT_MENU, Item, TREE_ICONS, "アイコン表示", "", 0},
};

// The toolbar slots, from left to right. Zeros are slots with no command, and SEARCH_BOX_SLOT
// takes one slot between FIND and FIND_UP. Leaving both out, the 23 remaining ids run in exactly
// the order of TOOLBAR_IMAGES, whose button i is drawn at x = 16 * i. A button must therefore be
// added or moved in both places at once.
constexpr int TOOLBAR[] = {
    FILE_NEW, FILE_OPEN, FILE_SAVE, 0, FILE_PRINT, 0, CUT, COPY, PASTE, 0, UNDO, REDO, 0,
    INDENT, UNINDENT, TREE_ADD_CHILD, TREE_ADD, TREE_INSERT, LINK_COPY, LINK_PASTE, APP_ABOUT, 0,
    FIND, SEARCH_BOX_SLOT, FIND_UP, FIND_DOWN, TOGGLE_BOOKMARK, NEXT_BOOKMARK, PREVIOUS_BOOKMARK,
};
// 29 = 23 command buttons + 5 zero slots + 1 search box slot. The assert catches a slot added or
// dropped without revisiting the count, but not a change of order.
static_assert(std::size(TOOLBAR) == 29);

}  // namespace

// The span views the static table, so it stays valid for the whole run and covers every menu's
// rows, separators and lists included.
std::span<const MenuEntry> menuEntries() { return ROWS; }

// Copies the rows whose menu field equals menu, keeping table order and including separators. A
// menu with no rows gives an empty vector. For POPUP_TREE_ALL the result is its two rows, expand
// all followed by collapse all; for POPUP_RECENT_FILES it is the single List row.
std::vector<MenuEntry> menuRows(int menu) {
    std::vector<MenuEntry> rows;
    for (const MenuEntry& e : ROWS)
        if (e.menu == menu) rows.push_back(e);
    return rows;
}

// Only Item rows qualify, so a List id such as RECENT_FILE_FIRST gives nullptr, as does an id with
// no row at all, such as MACRO_STORE. A negative menu searches every menu and returns the first
// match in table order: for CUT that is the tree popup's row, which comes before the text popup's.
// Passing TEXT_CONTEXT_MENU instead returns that menu's own CUT row. The pointer points into the
// static table and never dangles.
const MenuEntry* findMenuItem(int id, int menu) {
    for (const MenuEntry& e : ROWS)
        if (e.kind == EntryKind::Item && e.id == id && (menu < 0 || e.menu == menu)) return &e;
    return nullptr;
}

// Joins the label and the shortcut with a tab; without a shortcut the text is returned alone. The
// FILE_OPEN row gives its text, a tab and Ctrl+O, while the FILE_NEW row gives just its text.
std::string menuLabel(const MenuEntry& entry) {
    std::string label = entry.text;
    if (entry.shortcut[0] != '\0') {
        label += '\t';
        label += entry.shortcut;
    }
    return label;
}

// This is the same table as above, zeros included; a zero entry carries no command id.
std::span<const int> toolbarSlots() { return TOOLBAR; }

}  // namespace pleko::res

// The menu, accelerator, toolbar and string tables: every reference resolves, no key is bound twice, and
// the texts the panes and the shell show are the program's own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/virtual_keys.h"
#include "resources/accelerator_table.h"
#include "resources/command_ids.h"
#include "resources/menu_table.h"
#include "resources/string_table.h"

namespace pleko::res {
namespace {

// Collects the owning menu of every entry, whatever its kind, so a menu number is in the set
// exactly when at least one row lists it.
std::set<int> menusWithRows() {
    std::set<int> menus;
    for (const MenuEntry& e : menuEntries()) menus.insert(e.menu);
    return menus;
}

// A Popup row's id names the menu it opens, so each popup must point at a menu that owns rows, and
// each menu owning rows must be opened by some popup unless it is one of the four roots skipped
// below; a submenu whose popup row is gone fails the second loop.
TEST(MenuTableTest, EveryPopupOpensAMenuWithRowsAndEveryMenuIsReachable) {
    const std::set<int> menus = menusWithRows();
    std::set<int> opened;
    for (const MenuEntry& e : menuEntries()) {
        if (e.kind != EntryKind::Popup) continue;
        EXPECT_TRUE(menus.count(e.id)) << "popup " << e.text << " opens an empty menu";
        opened.insert(e.id);
    }
    for (int menu : menus) {
        if (menu == MAIN_MENU || menu == EMPTY_WINDOW_MENU || menu == TEXT_CONTEXT_MENU || menu == TREE_CONTEXT_MENU) continue;
        EXPECT_TRUE(opened.count(menu)) << "menu " << menu << " is never opened";
    }
}

// Item ids are kept per owning menu, so one command may sit in two menus, as CUT does in the text
// and tree popups, but not twice in one; separators must carry id 0.
TEST(MenuTableTest, NoCommandTwiceInOneMenuAndItemsHaveTexts) {
    std::map<int, std::set<int>> seen;
    for (const MenuEntry& e : menuEntries()) {
        if (e.kind == EntryKind::Item) {
            EXPECT_TRUE(seen[e.menu].insert(e.id).second) << "command " << e.id << " twice in menu " << e.menu;
            EXPECT_NE(std::string(e.text), "") << "command " << e.id;
        }
        if (e.kind == EntryKind::Separator) EXPECT_EQ(e.id, 0);
    }
}

TEST(MenuTableTest, TopMenusInTheirPositions) {
    const char* expected[] = {"ﾌｧｲﾙ(&F)", "ツリー編集(&K)", "テキスト編集(&E)", "検索(&S)",
                              "表示(&V)", "キーマクロ(&M)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"};
    // Rows are compared by index, so menuRows must return them in the order listed in expected.
    const std::vector<MenuEntry> rows = menuRows(MAIN_MENU);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, EntryKind::Popup);
        EXPECT_EQ(std::string(rows[i].text), expected[i]);
    }
}

// The expected labels are compared byte for byte, so every space, the tab and the key hint inside
// each one are part of the requirement.
TEST(MenuTableTest, TextPaneCommandsCarryTheirTextsAndKeys) {
    struct Row {
        int id;
        const char* label;
    };
    const Row rows[] = {
        {cmd::CUT, "切り取り(&T)\tCtrl+X"},
        {cmd::COPY, "コピー(&C)\tCtrl+C"},
        {cmd::PASTE, "ペースト(&P)\tCtrl+V"},
        {cmd::DELETE_SELECTION, "削除(&D)\tCtrl+D"},
        {cmd::SELECT_ALL, "すべて選択(&G)\tCtrl+G"},
        {cmd::UNDO, "元に戻す(&U)\tCtrl+Z"},
        {cmd::REDO, " やり直し(&R)\tCtrl+Y"},
        {cmd::INDENT, "インデント(&I)\tCtrl+I"},
        {cmd::UNINDENT, "逆インデント(&J)\tCtrl+J"},
        {cmd::TEXT_TOP, "先頭行へ移動\tCtrl+Home"},
        {cmd::TOGGLE_BOOKMARK, "ブックマーク設定,解除(&B)\tCtrl+B"},
        {cmd::CLEAR_BOOKMARKS, "ブックマーク全解除(&C)"},
        {cmd::WRAP_AT_EDGE, "右端で折り返す(&R)"},
        {cmd::WRAP_AT_COLUMN, "指定桁数で折り返す(&U)"},
        {cmd::TAB_SETTINGS, "タブ設定(&I)"},
        {cmd::FONT, "書 体(&F)"},
        {cmd::MACRO_RUN_LAST, "実行     Shft + Ctrl + 1"},
        {cmd::ASSIST_REGISTER_LINE, "       １行選択登録(&F)\tCtrl+ろ"},
    };
    for (const Row& r : rows) {
        // CUT, COPY and PASTE also have rows in the tree popup with other texts, checked below, so
        // they are looked up in POPUP_TEXT; the other ids pass -1 for the menu.
        const MenuEntry* e = findMenuItem(r.id, r.id == cmd::CUT || r.id == cmd::COPY || r.id == cmd::PASTE ? POPUP_TEXT : -1);
        ASSERT_NE(e, nullptr) << r.id;
        EXPECT_EQ(menuLabel(*e), r.label) << r.id;
    }
    // The tree menu has its own texts for the shared ids.
    EXPECT_EQ(std::string(findMenuItem(cmd::CUT, POPUP_TREE)->text), "切り取り (&U)");
    EXPECT_EQ(menuLabel(*findMenuItem(cmd::TREE_UNDO)), "元に戻す(&Z)\tAlt+BACK");
}

// The seven rows must come in this order, with the selection-only flag clear on the first five and
// set on COPY and CUT at indices 5 and 6.
TEST(MenuTableTest, TextContextMenuInOrderWithCopyAndCutOnlyForASelection) {
    const std::vector<MenuEntry> rows = menuRows(TEXT_CONTEXT_MENU);
    const std::pair<int, const char*> expected[] = {
        {cmd::EMPHASIS_SETTINGS, "文字強調設定(&K)"}, {cmd::PASTE, "貼り付け(&V)"},
        {cmd::ASSIST_SEARCH, "入力探索アシスト(&Q)"}, {cmd::ASSIST_SINGLE_CHAR, "入力単文字アシスト(&S)"},
        {cmd::ASSIST_REGISTER, "入力アシスト登録(&W)"}, {cmd::COPY, "コピー(&C)"}, {cmd::CUT, "切り取り(&X)"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, expected[i].first);
        EXPECT_EQ(std::string(rows[i].text), expected[i].second);
        EXPECT_EQ((rows[i].flags & WITH_SELECTION_ONLY) != 0, i >= 5) << i;
    }
}

// A key is the pair of virtual key and modifiers, so Ctrl+X and Ctrl+Shift+X may both be bound but
// the same pair twice fails; each bound command must also have a menu row.
TEST(AcceleratorTableTest, EachKeyBoundOnceAndEveryCommandIsInTheMainMenu) {
    std::set<std::pair<int, int>> keys;
    for (const Accelerator& a : accelerators()) {
        EXPECT_TRUE(keys.insert({a.vk, a.modifiers}).second) << "key " << a.vk << " bound twice";
        EXPECT_NE(findMenuItem(a.command), nullptr) << "command " << a.command;
    }
}

// Rows with command 0 must find no binding: Ctrl+X gives CUT, yet Ctrl+Shift+X and a bare X give
// 0, so a lookup matches neither extra nor missing modifiers.
TEST(AcceleratorTableTest, LookupNeedsTheExactModifiers) {
    struct Row {
        int vk;
        bool ctrl, shift, alt;
        int command;
    };
    const Row rows[] = {
        {'X', true, false, false, cmd::CUT},
        {plat::VK_DELETE, false, true, false, cmd::CUT},
        {plat::VK_INSERT, true, false, false, cmd::COPY},
        {plat::VK_INSERT, false, true, false, cmd::PASTE},
        {'M', true, false, false, cmd::PREVIOUS_BOOKMARK},
        {'I', true, false, false, cmd::INDENT},
        {plat::VK_F1, false, false, false, cmd::HELP},
        {plat::VK_BACK, false, false, true, cmd::TREE_UNDO},
        {'X', true, true, false, 0},
        {'X', false, false, false, 0},
        {plat::VK_DELETE, false, false, false, 0},
        {plat::VK_F2, false, false, false, 0},
        {'1', true, false, false, 0},  // the macro keys are the text pane's own
    };
    for (const Row& r : rows) EXPECT_EQ(acceleratorCommand(r.vk, r.ctrl, r.shift, r.alt), r.command) << r.vk;
}

// Of the 29 slots, 23 hold positive command ids, each of which must be a menu command with a
// tooltip; the remaining 6 hold ids of 0 or less and are skipped.
TEST(ToolbarTest, SlotsAreCommandsOfTheMenusWithTheSearchBoxInSlot23) {
    const std::span<const int> slots = toolbarSlots();
    ASSERT_EQ(slots.size(), 29u);
    EXPECT_EQ(slots[23], SEARCH_BOX_SLOT);
    int buttons = 0;
    for (int id : slots) {
        if (id <= 0) continue;
        ++buttons;
        EXPECT_NE(findMenuItem(id), nullptr) << id;
        EXPECT_NE(std::string(toolTipFor(id)), "") << id;
    }
    EXPECT_EQ(buttons, 23);
}

// stringFor's result is turned into a std::string, so an unknown id such as 424242 must give an
// empty text rather than a null pointer.
TEST(StringTableTest, IdsAreUniqueAndStatusFormatsAsUsed) {
    std::set<int> ids;
    for (const StringEntry& e : stringTable()) EXPECT_TRUE(ids.insert(e.id).second) << e.id;
    // Each %6d right-aligns its number in six characters, so 12 prints as four spaces then 12.
    EXPECT_EQ(std::string(stringFor(STR_STATUS_POSITION)), "%6d行%6d桁");
    EXPECT_EQ(std::string(stringFor(STR_STATUS_LINES)), "%6d 行");
    EXPECT_EQ(std::string(stringFor(424242)), "");
    EXPECT_EQ(std::string(toolTipFor(cmd::CUT)), "切り取り");
}

}  // namespace
}  // namespace pleko::res

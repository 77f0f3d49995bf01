// Dropping a selection by mouse drag: moves and copies as one undo step, the target shift, drops inside
// the selection, column selections and read-only mode.
#include "resources/command_ids.h"
#include "textview/drag_move.h"
#include "textview/pane_fixture.h"

namespace pleko::test {
namespace {

using DragMoveTest = PaneFixture;

TEST_F(DragMoveTest, StreamMovesAndCopies) {
    struct Row {
        const char* name;
        const char* text;
        TextPosition from, to, target;
        bool copy;
        const char* expected;
    };
    const Row rows[] = {
        {"move before", "abcdef", {3, 0}, {5, 0}, {1, 0}, false, "adebcf"},
        {"move after on the same line", "abcdef", {1, 0}, {3, 0}, {5, 0}, false, "adebcf"},
        {"move after on a later line", "ab\ncd\nef", {0, 0}, {1, 1}, {1, 2}, false, "d\neab\ncf"},
        {"move across lines onto the end line", "abc\ndef", {1, 0}, {1, 1}, {3, 1}, false, "aefbc\nd"},
        {"copy after", "abcdef", {1, 0}, {3, 0}, {5, 0}, true, "abcdebcf"},
        {"drop inside does nothing", "abcdef", {1, 0}, {4, 0}, {2, 0}, false, "abcdef"},
        {"drop on the end edge does nothing", "abcdef", {1, 0}, {4, 0}, {4, 0}, false, "abcdef"},
    };
    for (const Row& r : rows) {
        load(r.text);
        select(r.from, r.to);
        model.command([&](EditEngine& e) { return dropSelection(e, r.target, r.target.offset, r.copy); });
        EXPECT_EQ(text(), r.expected) << r.name;
        if (std::string(r.expected) != r.text) {
            // One undo step takes the whole drop back.
            ASSERT_TRUE(pane.runCommand(cmd::UNDO)) << r.name;
            EXPECT_EQ(text(), r.text) << r.name;
        }
    }
}

TEST_F(DragMoveTest, ColumnSelectionMovesAsAColumn) {
    load("abcd\nefgh\nijkl");
    model.command([](EditEngine& e) {
        e.setCaret({1, 0});
        e.selectFrom({1, 0});
        e.setColumnMode(true);
        e.setCaret({2, 1});
        e.selectTo({2, 1});
        return true;
    });
    ASSERT_TRUE(engine().selection().columnMode());
    model.command([](EditEngine& e) { return dropSelection(e, {4, 1}, 4, false); });
    // Taken out of lines 0 and 1, dropped at column 4 of line 1 (column 3 once the column is gone).
    EXPECT_EQ(text(), "acd\neghb\nijkfl");
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "abcd\nefgh\nijkl");
}

TEST_F(DragMoveTest, ReadOnlyRefuses) {
    load("abcdef");
    select({0, 0}, {2, 0});
    engine().setReadOnly(true);
    EXPECT_FALSE(dropSelection(engine(), {5, 0}, 5, false));
    EXPECT_EQ(text(), "abcdef");
}

}  // namespace
}  // namespace pleko::test

// Collapsing and expanding regions on the line fold fields, the trailer line, and the rows the fold
// view maps lines to.
#include "editor/folding/fold_state.h"
#include "editor/folding/fold_undo.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/comments/comment_index.h"
#include "storage/line_buffer.h"
#include "storage/undo_record.h"

namespace pleko {
namespace {

// A trailer line is this prefix followed by numbers, as the cases of the trailer test below accept
// and reject.
const std::string TRAILER(FOLD_TRAILER_PREFIX);


// The members are built in declaration order, so comments exists before folds takes it. The
// constructor fills the buffer first, then hands it to the comment index and then to the fold
// state.
struct Folded {
    LineBuffer buffer;
    CommentIndex comments;
    FoldState folds{comments};
    explicit Folded(const std::string& text) {
        buffer.insertText(0, 0, text);
        comments.setBuffer(&buffer);
        folds.setBuffer(&buffer);
    }
    // Each lineView includes its newline, so joining all lines gives back the whole text. A text
    // ending in "\n" has an empty last line, which is why the trailer is read at lineCount() - 2.
    std::string text() const {
        std::string out;
        for (int i = 0; i < buffer.lineCount(); ++i) out += buffer.lineView(i);
        return out;
    }
};

// A trailer needs one space before each number and may end in a newline. A bare prefix, no space,
// two spaces, a trailing space, a non-digit or trailing text is rejected.
TEST(FoldTrailer, OneTestForTheTrailerLine) {
    const struct {
        std::string line;
        bool trailer;
    } cases[] = {
        {TRAILER + " 2", true},          {TRAILER + " 2 10\n", true}, {TRAILER, false},
        {TRAILER + "\n", false},         {TRAILER + " x", false},     {TRAILER + "  2", false},
        {TRAILER + " 2 ", false},        {TRAILER + "2", false},      {"   \t 2", false},
        {TRAILER + " 1 text", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isFoldTrailer(c.line), c.trailer) << "[" << c.line << "]";
    // A number too large to parse is dropped while the others are kept, duplicates included.
    EXPECT_EQ(parseFoldTrailer(TRAILER + " 99999999999999999999 3 3"), (std::vector<int>{3, 3}));
    EXPECT_FALSE(parseFoldTrailer("plain"));
}

TEST(FoldState, CollapsingABraceRegionShowsItsLastLineAfterTheMark) {
    // Lines 5 ... 9: "f() {" ... "}".
    Folded f("a\nb\nc\nd\ne\nf() {\n  1;\n  2;\n  3;\n  } x\ng\n");
    const FoldRegion* r = f.folds.regionStartingOn(5);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(f.folds.collapse(*r, true));
    const CollapsedFold* c = f.folds.collapsedAt(5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->headEndOfs, 4);
    EXPECT_EQ(c->mark, "******");
    EXPECT_EQ(c->tailLine, 9);
    EXPECT_EQ(c->tailOfs, 2);
    EXPECT_EQ(c->nextLine, 10);
    EXPECT_EQ(f.folds.hiddenLineCount(), 4);
    EXPECT_EQ(f.buffer.lineView(f.buffer.lineCount() - 2), TRAILER + " 5\n");
    // Rows: 0..5 as lines, then line 10 on row 6; hidden lines map to the head's row.
    EXPECT_EQ(f.folds.shownRowOfLine(10), 6);
    EXPECT_EQ(f.folds.shownRowOfLine(7), 5);
    EXPECT_EQ(f.folds.lineAtShownRow(5), 5);
    EXPECT_EQ(f.folds.lineAtShownRow(6), 10);
    EXPECT_EQ(f.folds.previousShownLine(10), 5);

    // Expanding removes the trailer line again and clears the fold kind of the tail line.
    ASSERT_TRUE(f.folds.expand(5, true));
    EXPECT_FALSE(f.folds.anyCollapsed());
    EXPECT_EQ(f.text(), "a\nb\nc\nd\ne\nf() {\n  1;\n  2;\n  3;\n  } x\ng\n");
    EXPECT_EQ(f.buffer.foldKind(9), 0);
}

TEST(FoldState, ACollapsedConditionalKeepsItsClosingLine) {
    std::string text;
    for (int i = 0; i < 31; ++i) text += i == 10 ? "#if A\n" : i == 20 ? "#else\n" : i == 30 ? "#endif\n" : "x\n";
    Folded f(text);
    ASSERT_EQ(f.folds.regions().size(), 2u);
    const auto toggled = f.folds.toggle(10, false);
    ASSERT_TRUE(toggled);
    EXPECT_TRUE(toggled->collapsed);
    EXPECT_EQ(f.folds.collapsedAt(10)->nextLine, 20);
    EXPECT_EQ(f.folds.hiddenLineCount(), 9);
    EXPECT_EQ(f.folds.lineAtShownRow(11), 20);
    // The #else line heads the second region; both collapsed.
    ASSERT_TRUE(f.folds.toggle(20, false));
    EXPECT_EQ(f.folds.hiddenLineCount(), 18);
    EXPECT_EQ(f.folds.lineAtShownRow(12), 30);
}

TEST(FoldState, CommentRegionsEndTheRowAfterTheMark) {
    Folded f("// a\n// b\n// c\nx /* d\ne\nf */\ny\n");
    ASSERT_TRUE(f.folds.collapse(*f.folds.regionStartingOn(0), false));
    ASSERT_TRUE(f.folds.collapse(*f.folds.regionStartingOn(3), false));
    EXPECT_EQ(f.folds.collapsedAt(0)->nextLine, 3);
    EXPECT_EQ(f.folds.collapsedAt(0)->headEndOfs, 1);
    EXPECT_EQ(f.folds.collapsedAt(3)->mark, "*******/");
    EXPECT_EQ(f.folds.collapsedAt(3)->nextLine, 6);
    EXPECT_EQ(f.folds.lineAtShownRow(2), 6);
}

TEST(FoldState, TheTrailerIsAppliedAndKeptCurrent) {
    // The trailer lists 3 twice, an overlong number and 7, which heads no region; only the regions
    // at 0 and 3 collapse. Writing the trailer again yields " 0 3", which counts as current.
    Folded f("{\n1\n}\n{\n2\n}\n" + TRAILER + " 3 3 0 99999999999 7\n");
    EXPECT_EQ(f.folds.applyTrailer(), 2);
    EXPECT_TRUE(f.folds.isCollapsed(0));
    EXPECT_TRUE(f.folds.isCollapsed(3));
    EXPECT_FALSE(f.folds.trailerCurrent());  // it lists 3 twice and numbers of no region
    f.buffer.writeFoldTrailer();
    EXPECT_TRUE(f.folds.trailerCurrent());
    EXPECT_EQ(f.buffer.lineView(f.buffer.lineCount() - 2), TRAILER + " 0 3\n");
}

TEST(FoldState, AUserLineThatLooksLikeATrailerIsNeverDeleted) {
    // " note" is not a number, so this line is no trailer. It is not applied, and collapsing and
    // expanding with the trailer leave it in the text unchanged.
    const std::string text = "{\n1\n}\n" + TRAILER + " note\n";
    Folded f(text);
    EXPECT_EQ(f.folds.applyTrailer(), 0);
    ASSERT_TRUE(f.folds.toggle(0, true));
    ASSERT_TRUE(f.folds.toggle(0, true));
    EXPECT_EQ(f.text(), text);
}

TEST(FoldState, AfterAnEditACollapsedLineWhoseRegionIsGoneExpands) {
    Folded f("{\n1\n}\n{\n2\n}\n");
    ASSERT_TRUE(f.folds.collapse(*f.folds.regionStartingOn(0), false));
    ASSERT_TRUE(f.folds.collapse(*f.folds.regionStartingOn(3), false));
    f.buffer.deleteText(0, 2, 1, 2);  // the first "}"
    f.comments.rebuild();
    f.folds.rebuild();
    // The "{" on line 0 has no partner now; line 3 still heads its region.
    EXPECT_TRUE(f.folds.isCollapsed(3));
    EXPECT_EQ(f.folds.collapsedAt(3)->tailLine, 5);
    EXPECT_FALSE(f.folds.isCollapsed(0));
    f.buffer.deleteText(0, 3, 1, 3);  // the second "{"
    f.comments.rebuild();
    f.folds.rebuild();
    EXPECT_FALSE(f.folds.isCollapsed(3));
}

TEST(FoldState, FiftyThousandCollapsedRegionsMapRowsBothWays) {
    std::string text;
    std::string trailer = TRAILER;
    for (int i = 0; i < 50000; ++i) {
        text += "{\n1\n}\n";
        trailer += " " + std::to_string(3 * i);
    }
    Folded f(text + trailer + "\n");
    EXPECT_EQ(f.folds.applyTrailer(), 50000);
    EXPECT_EQ(f.folds.hiddenLineCount(), 100000);
    for (int row = 0; row < 50000; row += 997) {
        const int line = f.folds.lineAtShownRow(row);
        EXPECT_EQ(line, 3 * row);
        EXPECT_EQ(f.folds.shownRowOfLine(line), row);
    }
}

TEST(FoldUndo, AToggleIsOneStepThatUndoAndRedoReplay) {
    const std::string text = "a\n{\n1\n}\nz";
    Folded f(text);
    // The ring is marked saved before the toggle, so isModified proves that the recorded toggle
    // counts as a change.
    f.buffer.undoRing().markSaved();
    const auto toggled = f.folds.toggle(1, true);
    ASSERT_TRUE(toggled);
    recordFoldToggle(f.buffer, *toggled, {0, 2});
    EXPECT_TRUE(f.buffer.undoRing().isModified());
    FoldUndoHooks hooks(f.folds, true);
    const UndoOutcome undone = undo(f.buffer, {}, &hooks);
    EXPECT_TRUE(undone.moved);
    EXPECT_FALSE(f.folds.isCollapsed(1));
    EXPECT_EQ(f.text(), text);  // the trailer went with the collapse
    EXPECT_TRUE(redo(f.buffer, {}, &hooks).moved);
    EXPECT_TRUE(f.folds.isCollapsed(1));
    EXPECT_EQ(f.buffer.lineView(f.buffer.lineCount() - 2), TRAILER + " 1\n");
}

TEST(FoldUndo, ARegionThatIsGoneIsSkipped) {
    Folded f("{\n1\n}\nz");
    const auto toggled = f.folds.toggle(0, false);
    ASSERT_TRUE(toggled);
    recordFoldToggle(f.buffer, *toggled, {0, 0});
    // The region is expanded and its "}" deleted before undo, so the recorded toggle finds no
    // region. Undo must not fail, redo still moves, and nothing ends up collapsed.
    f.folds.expand(0, false);
    f.buffer.deleteText(0, 2, 1, 2);  // the "}" goes; no region remains
    f.comments.rebuild();
    FoldUndoHooks hooks(f.folds, false);
    const UndoOutcome undone = undo(f.buffer, {}, &hooks);
    EXPECT_FALSE(undone.failed);
    EXPECT_TRUE(redo(f.buffer, {}, &hooks).moved);
    EXPECT_FALSE(f.folds.anyCollapsed());
}

}  // namespace
}  // namespace pleko

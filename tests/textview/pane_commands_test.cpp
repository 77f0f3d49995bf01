// The pane's commands and their enabling rules: clipboard round trips, the progress threshold, undo and
// redo, bookmarks within and across items, layout switches, the dialogs, focus duties and the paint gate.
#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "resources/command_ids.h"
#include "resources/menu_table.h"
#include "textview/pane_fixture.h"
#include "textview/wrap_tab_request.h"

namespace pleko::test {
namespace {

using PaneCommandsTest = PaneFixture;

TEST_F(PaneCommandsTest, CutPasteUndoRedoRoundTrip) {
    load("alpha beta\ngamma");
    select({6, 0}, {2, 1});
    ASSERT_TRUE(pane.runCommand(cmd::CUT));
    EXPECT_EQ(text(), "alpha mma");
    EXPECT_EQ(services.clipboard.text(), "beta\nga");
    caretAt(0, 0);
    ASSERT_TRUE(pane.runCommand(cmd::PASTE));
    EXPECT_EQ(text(), "beta\ngaalpha mma");
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "alpha mma");
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "alpha beta\ngamma");
    // Two undos reach the loaded state, so undo is off and redo is on.
    EXPECT_FALSE(pane.commandState(cmd::UNDO).enabled);
    EXPECT_TRUE(pane.commandState(cmd::REDO).enabled);
    ASSERT_TRUE(pane.runCommand(cmd::REDO));
    EXPECT_EQ(text(), "alpha mma");
    // None of these small operations opened the progress dialog.
    EXPECT_EQ(services.progress.count(), 0);
}

TEST_F(PaneCommandsTest, CutKeepsTheTextWhenTheClipboardRefuses) {
    load("keep me");
    select({0, 0}, {4, 0});
    // The cut fails when the clipboard write is refused, and then the text and the host's
    // modification count are left unchanged.
    services.clipboard.refuseWrites(true);
    EXPECT_FALSE(pane.runCommand(cmd::CUT));
    EXPECT_EQ(text(), "keep me");
    EXPECT_EQ(host.modifications, 0);
}

TEST_F(PaneCommandsTest, PastedTextWithNulLoneCrAndMixedLineEnds) {
    load("");
    // The explicit length 16 keeps the NUL and "ignored" in the string; the paste stops at the NUL
    // and turns CR and CRLF into line breaks.
    services.clipboard.setText(std::string("a\rb\r\nc\nd\0ignored", 16));
    ASSERT_TRUE(pane.runCommand(cmd::PASTE));
    EXPECT_EQ(text(), "a\nb\nc\nd");
    EXPECT_EQ(caret(), (TextPosition{1, 3}));
}

TEST_F(PaneCommandsTest, LargeOperationsRunUnderTheProgressDialog) {
    struct Row {
        const char* name;
        int selected;  // bytes selected
        bool column;
        int command;
        bool dialog;
    };
    const Row rows[] = {
        {"copy 9999", 9999, false, cmd::COPY, false},
        {"copy 10000", 10000, false, cmd::COPY, true},
        {"delete 10000", 10000, false, cmd::DELETE_SELECTION, true},
        {"cut 10000", 10000, false, cmd::CUT, true},
        {"column copy never", 20000, true, cmd::COPY, false},
    };
    for (const Row& r : rows) {
        std::string t;
        for (int i = 0; i < 400; ++i) t += std::string(49, 'a' + i % 26) + "\n";
        load(t);
        services.progress.clear();
        const int lines = r.selected / 50;
        const int rest = r.selected % 50;
        if (r.column) select({0, 0}, {40, 399});
        else select({0, 0}, {rest, lines});
        // Column mode goes on after the selection is made, giving a block 40 columns wide over 400
        // lines that copy never runs under the dialog.
        if (r.column) model.command([](EditEngine& e) { e.setColumnMode(true); e.selectTo(e.caret()); return true; });
        EXPECT_TRUE(pane.runCommand(r.command)) << r.name;
        // The threshold sits at 10000 bytes: 9999 runs without the dialog, 10000 with it.
        EXPECT_EQ(services.progress.count(), r.dialog ? 1 : 0) << r.name;
        if (r.dialog) {
            // The dialog's mode differs by command: 2 for copy, 1 for cut, 0 for delete.
            EXPECT_EQ(services.progress.runs()[0].mode, r.command == cmd::COPY ? 2 : (r.command == cmd::CUT ? 1 : 0)) << r.name;
        }
    }
}

TEST_F(PaneCommandsTest, LargePasteUndoAndRedoReportProgressAndRestoreTheText) {
    load("x");
    std::string big;
    // 5000 CRLF lines pasted before "x" give 5001 lines, with "x" on the last.
    for (int i = 0; i < 5000; ++i) big += "line " + std::to_string(i) + "\r\n";
    services.clipboard.setText(big);
    ASSERT_TRUE(pane.runCommand(cmd::PASTE));
    ASSERT_EQ(services.progress.count(), 1);
    // The paste runs under the dialog in mode 3.
    EXPECT_EQ(services.progress.runs()[0].mode, 3);
    EXPECT_EQ(buffer.lineCount(), 5001);
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "x");
    ASSERT_TRUE(pane.runCommand(cmd::REDO));
    EXPECT_EQ(buffer.lineCount(), 5001);
    // Undoing the paste deletes text (quick, no dialog); redoing inserts it again under the dialog.
    ASSERT_EQ(services.progress.count(), 2);
    // The redo runs in mode 5 and sends progress reports.
    EXPECT_EQ(services.progress.runs()[1].mode, 5);
    EXPECT_FALSE(services.progress.runs()[1].reports.empty());
}

TEST_F(PaneCommandsTest, PastingFiftyMegabytesWithMixedLineEndsAndNul) {
    load("head");
    std::string big;
    big.reserve(50u << 20);
    const char* ends[] = {"\r\n", "\r", "\n"};
    // Rows of 42 bytes end in CRLF, CR and LF in turn until the text reaches 50 MiB (50 << 20
    // bytes).
    for (int i = 0; big.size() < (50u << 20); ++i) {
        big += "0123456789abcdef0123456789abcdef0123456789";
        big += ends[i % 3];
    }
    // Length 10 keeps the NUL in the string; "after" is dropped and "tail" joins the existing
    // "head" on the last line.
    big += std::string("tail\0after", 10);
    services.clipboard.setText(big);
    ASSERT_TRUE(pane.runCommand(cmd::PASTE));
    ASSERT_EQ(services.progress.count(), 1);
    EXPECT_FALSE(services.progress.runs()[0].reports.empty());
    EXPECT_EQ(buffer.lineContent(buffer.lineCount() - 1), "tailhead");
    // The first line holds the row alone because the paste went in at offset 0, ahead of "head".
    EXPECT_EQ(buffer.lineContent(0), "0123456789abcdef0123456789abcdef0123456789");
    std::string why;
    // checkInvariants writes its reason into why when it fails.
    EXPECT_TRUE(buffer.checkInvariants(&why)) << why;
    ASSERT_TRUE(pane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "head");
}

TEST_F(PaneCommandsTest, EveryCommandOnAnEmptyBufferAndOnAReadOnlyDocument) {
    std::vector<int> ids;
    // Gathers every menu item the pane handles; the test requires more than 30.
    for (const res::MenuEntry& e : res::menuEntries())
        if (e.kind == res::EntryKind::Item && pane.handles(e.id)) ids.push_back(e.id);
    ASSERT_GT(ids.size(), 30u);
    // Both dialogs are answered as cancelled, so the commands that open them return at once.
    services.prompt.onDialog(DIALOG_WRAP_TAB, [](plat::DialogRequest&) { return false; });
    services.prompt.onDialog(plat::DIALOG_FONT, [](plat::DialogRequest&) { return false; });
    for (bool readOnly : {false, true}) {
        for (const char* t : {"", "abc\ndef"}) {
            load(t);
            host.readOnly = readOnly;
            services.clipboard.setText("clip");
            // Each command's state is queried and then the command runs, on an empty and a
            // two-line buffer, editable and then read-only.
            for (int id : ids) {
                pane.commandState(id);
                pane.runCommand(id);
            }
            if (readOnly) {
                // In a read-only document no command may change the text.
                EXPECT_EQ(text(), t) << "read-only text changed";
            }
            std::string why;
            // Whatever the commands did, the buffer's invariants must still hold.
            EXPECT_TRUE(buffer.checkInvariants(&why)) << why;
        }
    }
    host.readOnly = false;
}

TEST_F(PaneCommandsTest, EnablingFollowsSelectionReadOnlyAndHistory) {
    load("abc");
    services.clipboard.setText("x");
    // With no selection copy and cut are off, while paste is on because the clipboard holds text.
    EXPECT_FALSE(pane.commandState(cmd::COPY).enabled);
    EXPECT_FALSE(pane.commandState(cmd::CUT).enabled);
    EXPECT_TRUE(pane.commandState(cmd::PASTE).enabled);
    EXPECT_FALSE(pane.commandState(cmd::UNDO).enabled);
    select({0, 0}, {2, 0});
    EXPECT_TRUE(pane.commandState(cmd::COPY).enabled);
    EXPECT_TRUE(pane.commandState(cmd::CUT).enabled);
    EXPECT_TRUE(pane.commandState(cmd::INDENT).enabled);
    host.readOnly = true;
    // Read-only keeps copy on but turns off cut, paste and indent.
    EXPECT_TRUE(pane.commandState(cmd::COPY).enabled);
    EXPECT_FALSE(pane.commandState(cmd::CUT).enabled);
    EXPECT_FALSE(pane.commandState(cmd::PASTE).enabled);
    EXPECT_FALSE(pane.commandState(cmd::INDENT).enabled);
    host.readOnly = false;
    pane.typeText("z");
    EXPECT_TRUE(pane.commandState(cmd::UNDO).enabled);
    // Saving makes the current state the saved one: undo is then off until the next edit.
    buffer.undoRing().markSaved();
    EXPECT_FALSE(pane.commandState(cmd::UNDO).enabled);
    // Features that have not landed are disabled.
    EXPECT_FALSE(pane.commandState(cmd::FIND).enabled);
    // Running the first macro command fails.
    EXPECT_FALSE(pane.runCommand(cmd::MACRO_FIRST));
}

TEST_F(PaneCommandsTest, SelectAllTogglesAndIndentSelectsTheLinesWhole) {
    load("one\ntwo\nthree\nfour");
    // SELECT_ALL toggles: the second run clears the selection.
    ASSERT_TRUE(pane.runCommand(cmd::SELECT_ALL));
    EXPECT_TRUE(engine().selection().allSelected());
    ASSERT_TRUE(pane.runCommand(cmd::SELECT_ALL));
    EXPECT_FALSE(engine().hasSelection());
    // Selected upward from the middle of line 2 to the middle of line 0.
    select({2, 2}, {1, 0});
    ASSERT_TRUE(pane.runCommand(cmd::INDENT));
    EXPECT_EQ(text(), "\tone\n\ttwo\n\tthree\nfour");
    EXPECT_EQ(engine().selection().start(), (TextPosition{0, 0}));
    EXPECT_EQ(engine().selection().end(), (TextPosition{0, 3}));
    // A selection ending at offset 0 of a line leaves that line alone.
    load("one\ntwo\nthree");
    select({0, 0}, {0, 2});
    ASSERT_TRUE(pane.runCommand(cmd::INDENT));
    EXPECT_EQ(text(), "\tone\n\ttwo\nthree");
    // Unindent takes those tabs back out.
    ASSERT_TRUE(pane.runCommand(cmd::UNINDENT));
    EXPECT_EQ(text(), "one\ntwo\nthree");
}

TEST_F(PaneCommandsTest, BookmarksWithinTheItemAndOnToTheNextItem) {
    load("a\nb\nc\nd\ne");
    caretAt(0, 1);
    ASSERT_TRUE(pane.runCommand(cmd::TOGGLE_BOOKMARK));
    caretAt(0, 3);
    ASSERT_TRUE(pane.runCommand(cmd::TOGGLE_BOOKMARK));
    EXPECT_TRUE(pane.commandState(cmd::CLEAR_BOOKMARKS).enabled);
    caretAt(1, 0);
    ASSERT_TRUE(pane.runCommand(cmd::NEXT_BOOKMARK));
    EXPECT_EQ(caret(), (TextPosition{0, 1}));
    ASSERT_TRUE(pane.runCommand(cmd::NEXT_BOOKMARK));
    EXPECT_EQ(caret(), (TextPosition{0, 3}));
    ASSERT_TRUE(pane.runCommand(cmd::PREVIOUS_BOOKMARK));
    EXPECT_EQ(caret(), (TextPosition{0, 1}));

    // After the last mark the tree moves to the next item with marks; timer 3 puts the caret on its first.
    caretAt(0, 3);
    host.nextItem = [this] {
        buffer.readBytes("x\ny\nz");
        buffer.clearMarks();
        buffer.toggleMark(2);
        buffer.toggleMark(1);
        model.setBuffer(&buffer);
    };
    ASSERT_TRUE(pane.runCommand(cmd::NEXT_BOOKMARK));
    // After the last mark, NEXT_BOOKMARK asks the host for one forward move and starts the
    // continuation timer at period 10.
    ASSERT_EQ(host.moves, std::vector<bool>{true});
    ASSERT_TRUE(services.timers.isActive(&pane, PaneController::CONTINUATION_TIMER));
    EXPECT_EQ(services.timers.period(&pane, PaneController::CONTINUATION_TIMER), 10);
    services.timers.fire(&pane, PaneController::CONTINUATION_TIMER);
    EXPECT_EQ(caret(), (TextPosition{0, 1}));
    EXPECT_FALSE(services.timers.isActive(&pane, PaneController::CONTINUATION_TIMER));

    ASSERT_TRUE(pane.runCommand(cmd::CLEAR_BOOKMARKS));
    EXPECT_FALSE(buffer.isMarked(-1));
    // With every mark cleared, next bookmark is disabled.
    EXPECT_FALSE(pane.commandState(cmd::NEXT_BOOKMARK).enabled);
}

TEST_F(PaneCommandsTest, LayoutSwitchesAndTheirMenuStates) {
    load("abc");
    ViewOptions& o = host.viewOptions();
    // Fold display starts off, so the wrap commands are available.
    o.foldDisplay = false;
    EXPECT_FALSE(pane.commandState(cmd::WRAP_AT_EDGE).checked);
    ASSERT_TRUE(pane.runCommand(cmd::WRAP_AT_EDGE));
    EXPECT_TRUE(model.layout().settings().wrapAtEdge);
    EXPECT_TRUE(pane.commandState(cmd::WRAP_AT_EDGE).checked);
    // Turning fold display on clears wrapping at the edge and disables both wrap commands.
    ASSERT_TRUE(pane.runCommand(cmd::FOLD_DISPLAY));
    EXPECT_FALSE(model.layout().settings().wrapAtEdge);
    EXPECT_FALSE(pane.commandState(cmd::WRAP_AT_EDGE).enabled);
    EXPECT_FALSE(pane.commandState(cmd::WRAP_AT_COLUMN).enabled);
    const bool numbers = o.lineNumbers;
    // LINE_NUMBERS flips the host's option, and NEWLINE_MARKS carries the host's option into the
    // render options.
    ASSERT_TRUE(pane.runCommand(cmd::LINE_NUMBERS));
    EXPECT_EQ(o.lineNumbers, !numbers);
    ASSERT_TRUE(pane.runCommand(cmd::NEWLINE_MARKS));
    EXPECT_EQ(model.renderOptions().newlineMarks, o.newlineMarks);
    host.accessible = true;
    EXPECT_EQ(pane.commandState(cmd::RULER), (CommandState{true, false, false}));
    // With the host accessible, RULER does not run.
    EXPECT_FALSE(pane.runCommand(cmd::RULER));
}

TEST_F(PaneCommandsTest, WrapColumnAndTabDialogs) {
    load("abc");
    host.viewOptions().foldDisplay = false;
    // The first dialog is not in tab mode and is answered with 40.
    services.prompt.expectDialog<WrapTabRequest>(DIALOG_WRAP_TAB, [](WrapTabRequest& r) {
        EXPECT_FALSE(r.tabMode);
        r.value = 40;
        return true;
    });
    ASSERT_TRUE(pane.runCommand(cmd::WRAP_AT_COLUMN));
    EXPECT_EQ(model.layout().settings().wrapColumn, 40);
    EXPECT_TRUE(pane.commandState(cmd::WRAP_AT_COLUMN).checked);
    services.prompt.expectDialog<WrapTabRequest>(DIALOG_WRAP_TAB, [](WrapTabRequest& r) {
        EXPECT_EQ(r.value, 40);
        r.value = 0;  // no wrapping
        return true;
    });
    ASSERT_TRUE(pane.runCommand(cmd::WRAP_AT_COLUMN));
    // Answering 0 stores 1000 as the wrap column, and the command is no longer checked.
    EXPECT_EQ(model.layout().settings().wrapColumn, 1000);
    EXPECT_FALSE(pane.commandState(cmd::WRAP_AT_COLUMN).checked);

    services.prompt.expectDialog<WrapTabRequest>(DIALOG_WRAP_TAB, [](WrapTabRequest& r) {
        EXPECT_TRUE(r.tabMode);
        r.value = 8;
        r.tabMarks = false;
        return true;
    });
    // Tab settings set the width on both the buffer and the host options, and the tab-marks flag
    // on both the host and render options.
    ASSERT_TRUE(pane.runCommand(cmd::TAB_SETTINGS));
    EXPECT_EQ(buffer.tabWidth(), 8);
    EXPECT_EQ(host.viewOptions().tabWidth, 8);
    EXPECT_FALSE(host.viewOptions().tabMarks);
    EXPECT_FALSE(model.renderOptions().tabMarks);
    // Cancel changes nothing.
    services.prompt.expectDialog<WrapTabRequest>(DIALOG_WRAP_TAB, [](WrapTabRequest& r) {
        r.value = 2;
        return false;
    });
    // A cancelled dialog makes the command fail.
    EXPECT_FALSE(pane.runCommand(cmd::TAB_SETTINGS));
    EXPECT_EQ(buffer.tabWidth(), 8);
}

TEST_F(PaneCommandsTest, FontChoiceShowsTheChoiceAndStoresIt) {
    load("abc");
    // The dialog opens with the current face.
    model.setTextFont({QStringLiteral("IPAGothic"), 18});
    services.prompt.expectDialog<plat::FontRequest>(plat::DIALOG_FONT, [](plat::FontRequest& r) {
        EXPECT_EQ(r.caption, QString::fromUtf8("項目内容 書体選択"));
        EXPECT_EQ(r.label, QString::fromUtf8("書体選択"));
        EXPECT_EQ(r.sample, QString::fromUtf8("Aaあぁアァ亜宇"));
        EXPECT_EQ(r.face, QStringLiteral("IPAGothic"));
        r.face = QString::fromUtf8("ＭＳ ゴシック");
        r.pixelHeight = 20;
        // The box then shows the chosen face and the points value, 15, while the pixel height, 20,
        // is what gets stored.
        r.points = 15;
        return true;
    });
    plat::testing::ScriptedPrompt::Expectation box;
    box.text = QString::fromUtf8("フォント名：ＭＳ ゴシック\n\nサイズ：15pt");
    box.exact = true;
    box.caption = QString::fromUtf8("項目内容 書体変更");
    box.answer = plat::IDOK;
    services.prompt.expect(box);
    // The font is stored in the model, the layout and the host's options, which also marks it as
    // created.
    ASSERT_TRUE(pane.runCommand(cmd::FONT));
    EXPECT_EQ(model.textFont().face, QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(model.textFont().pixelHeight, 20);
    EXPECT_EQ(model.layout().font().fontHeight(), 20);
    EXPECT_EQ(host.viewOptions().textFont.height, 20);
    EXPECT_TRUE(host.viewOptions().textFont.created);
}

TEST_F(PaneCommandsTest, FocusDutiesIgnoreMenusAndPopups) {
    load("abc");
    host.recording = true;
    pane.focusIn();
    // focusIn is counted by the host.
    EXPECT_EQ(host.focused, 1);
    pane.focusOut(true);
    EXPECT_TRUE(host.recording);
    // Only focusOut(false) stops recording, and it does so once.
    pane.focusOut(false);
    EXPECT_FALSE(host.recording);
    EXPECT_EQ(host.stops, 1);
}

TEST_F(PaneCommandsTest, PaintIsSkippedWhileBusyPaintingOrInactive) {
    // Painting is refused while the host is busy, between paintStarted and paintFinished, and
    // while the document is inactive; focusIn allows it again.
    EXPECT_TRUE(pane.mayPaint());
    host.busy = true;
    EXPECT_FALSE(pane.mayPaint());
    host.busy = false;
    pane.paintStarted();
    EXPECT_FALSE(pane.mayPaint());
    pane.paintFinished();
    host.setActiveDocument(false);
    EXPECT_FALSE(pane.mayPaint());
    pane.focusIn();
    EXPECT_TRUE(pane.mayPaint());
}

}  // namespace
}  // namespace pleko::test

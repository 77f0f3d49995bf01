// MacroCommands: record start and stop with the banner and naming, storing, running stored macros by
// number, and the enabling rules (recording, read-only, the assist popup for the buttons).
#include <gtest/gtest.h>

#include "platform/core/dialog_requests.h"
#include "platform/core/file_system_ops.h"
#include "platform/core/message_box.h"
#include "platform/core/virtual_keys.h"
#include "resources/command_ids.h"
#include "textview/macro_host.h"
#include "textview/macros/macro_commands.h"
#include "textview/macros/macro_list_actions.h"

namespace pleko::test {
namespace {

// Ties a MacroCommands to the fixture's PaneMacros. Callbacks collect banner texts, the recording
// flag in caret5 and a count of library changes. The host's focus-loss hook calls
// commands.focusLost, so losing focus ends a recording through MacroCommands.
class MacroCommandsTest : public MacroPaneFixture {
protected:
    MacroCommandsTest() {
        // Every banner update is appended, so banners.last() is the one showing now. An empty
        // string means the window's own title is back.
        commands.bannerChanged = [this](const QString& b) { banners << b; };
        commands.recordingChanged = [this](PaneMacros&, bool on) { caret5 = on; };
        commands.libraryChanged = [this] { ++changes; };
        macroHost.focusLost = [this] { commands.focusLost(macros); };
    }
    // Both helpers pass the host's readOnly and assistShown, so a test flips those fields to check
    // the enabling rules.
    bool run(int id) { return commands.run(id, macros, macroHost.readOnly, assistShown); }
    bool enabled(int id) { return commands.state(id, macros, macroHost.readOnly, assistShown).enabled; }
    // Queues the answer for the next name dialog, so it must be called before the command that
    // opens it. The answer checks the caption, prompt and label texts, fills in the name and
    // accepts.
    void nameIt(const QString& name) {
        services.prompt.expectDialog<plat::NameRequest>(plat::DIALOG_NAME, [name](plat::NameRequest& r) {
            EXPECT_EQ(r.caption, QStringLiteral(u"キーマクロ登録"));
            EXPECT_EQ(r.prompt, QStringLiteral(u"登録する場合は登録名を入力してください"));
            EXPECT_EQ(r.label, QStringLiteral(u"登録名"));
            r.name = name;
            return true;
        });
    }
    // Reads the bytes of a file in the services home folder, the same folder the fixture's library
    // writes to.
    std::string file(const char* name) {
        std::string out;
        plat::readWholeFile(services.home() + "/" + name, out);
        return out;
    }

    // Declared before commands, so library is built first and the reference commands keeps binds
    // to a finished object.
    MacroLibrary library{services.home()};
    MacroCommands commands{library};
    QStringList banners;
    bool caret5 = false;
    int changes = 0;
    bool assistShown = false;
};

// Recording starts with the star banner, and each 1000 ms of timer time switches between the star
// and dotted forms. No macro may run while recording. In km1.kmd the name line comes first, then
// one CRLF line per step. The typed text is split at the carriage return into two quoted lines,
// the two key presses share one line, and the copy command is written as +COPY.
TEST_F(MacroCommandsTest, RecordNameAndRunByNumber) {
    load("");
    ASSERT_TRUE(run(cmd::MACRO_RECORD));
    EXPECT_TRUE(caret5);
    EXPECT_TRUE(commands.recording());
    EXPECT_TRUE(banners.last().contains(u"★★★★★★  キーマクロ記録中"));
    services.timers.advance(1000);
    EXPECT_TRUE(banners.last().startsWith(u"‥‥‥‥‥‥  キーマクロ記録中"));
    services.timers.advance(1000);
    EXPECT_TRUE(banners.last().startsWith(u"★"));
    EXPECT_FALSE(enabled(cmd::MACRO_FIRST)) << "nothing runs while recording";
    EXPECT_FALSE(enabled(cmd::MACRO_RUN_LAST));

    type("ab\rc");
    press(plat::VK_LEFT);
    press(plat::VK_RIGHT, false, true);
    macroPane.runCommand(cmd::COPY);
    nameIt(QStringLiteral("t1"));
    ASSERT_TRUE(run(cmd::MACRO_RECORD));
    EXPECT_FALSE(caret5);
    EXPECT_TRUE(banners.last().isEmpty()) << "the window's own title again";
    EXPECT_EQ(file("km1.kmd"), "t1\r\n'ab\r\n'c\r\n\x81\xa9" "00,\x81\xa8" "10\r\n+COPY\r\n");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(commands.menuTexts(), QStringList{QStringLiteral("t1\t Ctrl + 1")});
    EXPECT_EQ(commands.buttonNames(), QStringList{QStringLiteral("t1")});

    caretAt(0, 1);
    buffer.undoRing().clear();
    ASSERT_TRUE(enabled(cmd::MACRO_FIRST));
    ASSERT_TRUE(run(cmd::MACRO_FIRST));
    EXPECT_EQ(text(), "ab\nab\ncc");
    // The button command reaches the same first macro, and it starts from wherever the first run
    // left the caret.
    ASSERT_TRUE(run(cmd::MACRO_BUTTON_FIRST));
    EXPECT_EQ(text(), "ab\nab\ncab\ncc") << "the second run starts where the first left the caret";
    // A single UNDO removes the whole second run and leaves the first in place.
    ASSERT_TRUE(macroPane.runCommand(cmd::UNDO));
    EXPECT_EQ(text(), "ab\nab\ncc") << "each run is one undo step";
    EXPECT_FALSE(enabled(cmd::MACRO_FIRST + 1)) << "no second macro";
}

// A cancelled name dialog stores nothing, so count stays 0. The recording is still kept for
// MACRO_RUN_LAST and can be stored later with MACRO_STORE, which asks for the name again.
TEST_F(MacroCommandsTest, CancelledNamingKeepsTheMacroForCtrlShift1) {
    load("");
    run(cmd::MACRO_RECORD);
    type("x");
    services.prompt.expectDialog(plat::DIALOG_NAME, [](plat::DialogRequest&) { return false; });
    run(cmd::MACRO_RECORD);
    EXPECT_EQ(library.count(), 0);
    ASSERT_TRUE(enabled(cmd::MACRO_RUN_LAST));
    ASSERT_TRUE(run(cmd::MACRO_RUN_LAST));
    EXPECT_EQ(text(), "xx");
    nameIt(QStringLiteral("later"));
    ASSERT_TRUE(run(cmd::MACRO_STORE));
    EXPECT_EQ(library.count(), 1);
}

// No name dialog is queued, so stopping a recording with no steps must not open one, and nothing
// is kept to run.
TEST_F(MacroCommandsTest, AnEmptyRecordingAsksForNoName) {
    load("");
    run(cmd::MACRO_RECORD);
    run(cmd::MACRO_RECORD);
    EXPECT_FALSE(enabled(cmd::MACRO_RUN_LAST));
}

// focusOut reaches MacroHost::stopMacroRecording, then focusLost. That ends the recording, clears
// the banner, stops the banner timer and drops the steps.
TEST_F(MacroCommandsTest, LosingTheFocusEndsRecordingWithoutKeepingIt) {
    load("");
    run(cmd::MACRO_RECORD);
    type("x");
    macroPane.focusOut(false);
    EXPECT_FALSE(commands.recording());
    EXPECT_FALSE(caret5);
    EXPECT_TRUE(banners.last().isEmpty());
    EXPECT_FALSE(enabled(cmd::MACRO_RUN_LAST));
    EXPECT_FALSE(services.timers.isActive(&commands, MacroCommands::BANNER_TIMER));
}

// A regular file named "file" sits where the library's folder path needs a folder, so the write
// fails. The error box text is expected exactly and answered with OK, and the macro is neither
// counted nor listed.
TEST_F(MacroCommandsTest, AFailedWriteIsReportedAndNotListed) {
    MacroLibrary blocked(services.home() + "/file/folder");
    {
        QFile f(services.home() + "/file");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MacroCommands cmds(blocked);
    load("");
    cmds.run(cmd::MACRO_RECORD, macros, false, false);
    type("x");
    nameIt(QStringLiteral("n"));
    services.prompt.expectExact(QStringLiteral("FILE OPEN ERROR (SaveKMcrData)"), plat::IDOK);
    cmds.run(cmd::MACRO_RECORD, macros, false, false);
    EXPECT_EQ(blocked.count(), 0);
    EXPECT_TRUE(cmds.menuTexts().isEmpty());
}

// In read-only mode the number, button and run-last paths are all disabled and change nothing. The
// assist popup disables only the button path.
TEST_F(MacroCommandsTest, ReadOnlyDocumentsAndTheAssistPopupRunNothing) {
    ASSERT_EQ(library.add("m", {"'z"}), MacroLibrary::AddResult::Added);
    load("abc");
    macroHost.readOnly = true;
    for (int id : {cmd::MACRO_FIRST, cmd::MACRO_BUTTON_FIRST, cmd::MACRO_RUN_LAST}) {
        EXPECT_FALSE(enabled(id)) << id;
        EXPECT_FALSE(run(id)) << id;
    }
    EXPECT_EQ(text(), "abc");
    macroHost.readOnly = false;
    assistShown = true;
    EXPECT_FALSE(enabled(cmd::MACRO_BUTTON_FIRST));
    EXPECT_TRUE(enabled(cmd::MACRO_FIRST));
}

// With 11 macros stored, only 10 menu texts are listed, and the tenth is labelled Ctrl + 0. Only 5
// button names are given.
TEST_F(MacroCommandsTest, MenuTextsNumberTheTenthZero) {
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(library.add("m" + std::to_string(i), {"'z"}), MacroLibrary::AddResult::Added);
    const QStringList texts = commands.menuTexts();
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts[0], QStringLiteral("m1\t Ctrl + 1"));
    EXPECT_EQ(texts[9], QStringLiteral("m10\t Ctrl + 0"));
    EXPECT_EQ(commands.buttonNames().size(), 5);
}

// The first dialog selects index 1 and accepts, which runs macro b, so the text becomes "b". The
// second dialog starts at that entry. Removing it asks for the queued confirmation. Moving c down
// from the last place wraps it to the first: with 3 entries, 2 + 1 goes to 0. Returning false
// closes the dialog without running anything.
TEST_F(MacroCommandsTest, ManagementDeletesMovesAndRunsTheChosenEntry) {
    for (const char* n : {"a", "b", "c", "d"}) ASSERT_EQ(library.add(n, {std::string("'") + n}), MacroLibrary::AddResult::Added);
    load("");
    services.prompt.expectDialog<MacroListRequest>(DIALOG_MACRO_LIST, [](MacroListRequest& r) {
        EXPECT_TRUE(r.mayRun);
        MacroListActions& a = r.actions;
        EXPECT_EQ(a.rows(), (QStringList{"   1 a", "   2 b", "   3 c", "   4 d"}));
        EXPECT_EQ(a.current(), -1) << "nothing was run from the dialog yet";
        a.select(1);
        return true;
    });
    services.prompt.expectDialog<MacroListRequest>(DIALOG_MACRO_LIST, [](MacroListRequest& r) {
        MacroListActions& a = r.actions;
        EXPECT_EQ(a.current(), 1) << "the entry run last";
        EXPECT_TRUE(a.removeCurrent());
        EXPECT_EQ(a.rows(), (QStringList{"   1 a", "   2 c", "   3 d"}));
        EXPECT_EQ(a.current(), 1);
        EXPECT_TRUE(a.move(1));
        EXPECT_EQ(a.rows(), (QStringList{"   1 a", "   2 d", "   3 c"}));
        EXPECT_EQ(a.current(), 2);
        EXPECT_TRUE(a.move(1));  // wraps around the end
        EXPECT_EQ(a.current(), 0);
        EXPECT_EQ(a.rows(), (QStringList{"   1 c", "   2 d", "   3 a"}));
        return false;  // closed
    });
    // Asked inside the second dialog.
    services.prompt.expectExact(QStringLiteral(u"b  を削除します"), plat::IDYES);
    ASSERT_TRUE(run(cmd::MACRO_MANAGE));
    EXPECT_EQ(text(), "b");
    EXPECT_FALSE(run(cmd::MACRO_MANAGE));
    EXPECT_EQ(text(), "b");
    EXPECT_EQ(commands.buttonNames(), (QStringList{"c", "d", "a"}));
    EXPECT_GE(changes, 1);
}

// With 9 entries, a second move 150 ms after the first jumps 9 / 3 = 3 places, from 1 to 4. One
// 250 ms later moves a single place. A move in the other direction moves one place even 10 ms
// later.
TEST_F(MacroCommandsTest, AQuickSecondPressMovesAThirdOfTheList) {
    for (int i = 1; i <= 9; ++i) ASSERT_EQ(library.add("m" + std::to_string(i), {"'z"}), MacroLibrary::AddResult::Added);
    MacroListActions a(library, 0);
    ASSERT_TRUE(a.move(1));
    EXPECT_EQ(a.current(), 1);
    services.clock.advance(150);
    ASSERT_TRUE(a.move(1));
    EXPECT_EQ(a.current(), 4) << "three places: 9 / 3";
    services.clock.advance(250);
    ASSERT_TRUE(a.move(1));
    EXPECT_EQ(a.current(), 5) << "a slow press moves one place";
    services.clock.advance(10);
    ASSERT_TRUE(a.move(-1));
    EXPECT_EQ(a.current(), 4) << "the other button is no second press";
}

// Management stays enabled in a read-only document, but the dialog is told mayRun is false, and
// selecting an entry runs nothing.
TEST_F(MacroCommandsTest, TheManagementRunsNothingInAReadOnlyDocument) {
    ASSERT_EQ(library.add("m", {"'z"}), MacroLibrary::AddResult::Added);
    load("abc");
    macroHost.readOnly = true;
    ASSERT_TRUE(enabled(cmd::MACRO_MANAGE));
    services.prompt.expectDialog<MacroListRequest>(DIALOG_MACRO_LIST, [](MacroListRequest& r) {
        EXPECT_FALSE(r.mayRun);
        r.actions.select(0);
        return true;
    });
    EXPECT_FALSE(run(cmd::MACRO_MANAGE));
    EXPECT_EQ(text(), "abc");
}

}  // namespace
}  // namespace pleko::test

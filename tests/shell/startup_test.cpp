/*
 * Tests startUp and the close and exit saves against a fake StartupHost that records each step it
 * is asked to run. startUp calls the host's steps in a fixed order, reads the settings file before
 * the window step, and returns false when window creation or command-line handling fails.
 * saveSettingsAtClose takes the window and pane values into AppState, countClosedDocument hands
 * out resume positions after that, and saveSettingsAtExit writes the result. A settings file that
 * cannot be read or written is reported with a single prompt and left as it is.
 */
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/core/message_box.h"
#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/test_services.h"
#include "shell/settings_file.h"

namespace pleko {
namespace {

// Records the start-up steps in order; the settings visible to each step are captured.
class RecordingHost : public StartupHost {
public:
    // Keeps a reference to the state, so the host must not outlive it; createMainWindow reads the
    // settings through it at the moment the window step runs.
    explicit RecordingHost(AppState& state) : state_(state) {}
    ScreenSize screenSize() override {
        steps += "screen ";
        return {1000, 800};
    }
    void loadEmphasisSets() override { steps += "emphasis "; }
    bool createMainWindow() override {
        steps += "window ";
        // Copied here so a test can check that the settings file had already been read when the
        // window step ran.
        windowPlacement = state_.settings.window;
        return windowOk;
    }
    void buildMacroMenu() override { steps += "macros "; }
    bool processCommandLine(const CommandLine& c) override {
        steps += "command ";
        commandLine = c;
        return commandOk;
    }
    void showMainWindow() override { steps += "show "; }
    void loadInputAssist() override { steps += "assist "; }

    std::string steps;
    // Set either flag to false to make that step fail; startUp then stops right after it.
    bool windowOk = true;
    bool commandOk = true;
    WindowPlacement windowPlacement;
    CommandLine commandLine;

private:
    AppState& state_;
};

class StartupTest : public plat::testing::ServicesFixture {
protected:
    // Declared before host, which keeps a reference to it: members are built in declaration order,
    // so swapping them would hand the host an unbuilt state.
    AppState state{settingsFilePath(), plat::userDir()};
    RecordingHost host{state};

    // Creates the user folder first, since the write needs it, then replaces the settings file
    // with the given text.
    void put(const std::string& text) {
        ASSERT_TRUE(plat::ensureUserDir());
        ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), text));
    }
};

TEST_F(StartupTest, StepsRunInOrderWithTheSettingsRead) {
    put("[Setting]\r\nPos x=12\r\nFileRsm=1\r\nFileRsmN=2\r\nsearch RE=1\r\n");
    CommandLine c = parseCommandLine({"/d/a.plk"});
    EXPECT_TRUE(startUp(state, host, c));
    EXPECT_EQ(host.steps, "screen emphasis window macros command show assist ");
    // Only x comes from the file; y, width and height are what the settings reader gives for the
    // 1000 by 800 screen the host reports.
    EXPECT_EQ(host.windowPlacement, (WindowPlacement{12, 80, 800, 640}));
    EXPECT_EQ(host.commandLine, c);
    EXPECT_TRUE(state.settings.resume);
    EXPECT_EQ(state.settings.resumeCount, 2);
    // The file's search RE=1 does not turn the regex flag on.
    EXPECT_FALSE(state.settings.search.regex);
    // Stays -1 until saveSettingsAtClose runs; the close test shows it becoming 0 there.
    EXPECT_EQ(state.openDocumentCount(), -1);
}

TEST_F(StartupTest, WindowOrCommandLineFailureEndsStartUp) {
    host.windowOk = false;
    // A window failure stops before the macro menu; the second host fails at the command step, so
    // every step before it has run.
    EXPECT_FALSE(startUp(state, host, {}));
    EXPECT_EQ(host.steps, "screen emphasis window ");

    RecordingHost second(state);
    second.commandOk = false;
    EXPECT_FALSE(startUp(state, second, {}));
    EXPECT_EQ(second.steps, "screen emphasis window macros command ");
}

TEST_F(StartupTest, BadArgumentsAreShownAndEndStartUp) {
    // The step list ends at macros with no command step, so startUp rejects the argument before
    // calling processCommandLine.
    services.prompt.expect("--bogus", plat::IDOK);
    EXPECT_FALSE(startUp(state, host, parseCommandLine({"--bogus"})));
    EXPECT_EQ(host.steps, "screen emphasis window macros ");
}

TEST_F(StartupTest, UnreadableSettingsFileIsReportedOnceAndNeverOverwritten) {
    // A regular file that cannot be read (its permissions, as root sees them through the fake).
    put("[Setting]\r\nTreeWidth=140\r\n");
    plat::testing::FaultyFileSystem fs;
    fs.refuseReading(settingsFilePath());
    services.prompt.expect("設定ファイルを読み込めません", plat::IDOK);
    EXPECT_TRUE(startUp(state, host, {}));
    EXPECT_EQ(host.steps, "screen emphasis window macros command show assist ");
    // The stored 140 is never seen, so the default of 100 is used.
    EXPECT_EQ(state.settings.treeWidth, 100);

    CloseInputs in;
    in.window = {1, 2, 600, 600};
    // Both saves return false with no second prompt; the file keeps its bytes, and the listing,
    // which includes hidden files, shows nothing else left beside it.
    EXPECT_FALSE(saveSettingsAtClose(state, in));  // no second message
    EXPECT_FALSE(saveSettingsAtExit(state));
    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Setting]\r\nTreeWidth=140\r\n"));
    EXPECT_EQ(QDir(plat::userDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pleko.ini"});
}

// A folder where the file should be cannot be read even as root.
TEST_F(StartupTest, AFolderInPlaceOfTheSettingsFileIsReportedAndLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(settingsFilePath()));
    services.prompt.expect("設定ファイルを読み込めません", plat::IDOK);
    EXPECT_TRUE(startUp(state, host, {}));
    EXPECT_EQ(state.settings.treeWidth, 100);
    CloseInputs in;
    EXPECT_FALSE(saveSettingsAtClose(state, in));
    EXPECT_TRUE(QFileInfo(settingsFilePath()).isDir());
}

TEST_F(StartupTest, CloseTakesTheWindowValuesAndStartsTheResumeCount) {
    put("[Setting]\r\nTreeWidth=140\r\nTreeHeight=240\r\nFileRsm=1\r\n");
    ASSERT_TRUE(startUp(state, host, {}));
    CloseInputs in;
    in.selectedTab = 2;
    in.window = {5, 6, 700, 600};
    ASSERT_TRUE(saveSettingsAtClose(state, in));
    // Counting starts at close: the calls return 0, 1 and 2, and a resume count of 3 is stored.
    EXPECT_EQ(state.openDocumentCount(), 0);
    // Three documents close with a path; each gets the next resume position.
    EXPECT_EQ(state.countClosedDocument(), 0);
    EXPECT_EQ(state.countClosedDocument(), 1);
    EXPECT_EQ(state.countClosedDocument(), 2);
    ASSERT_TRUE(saveSettingsAtExit(state));

    plat::Profile fresh(settingsFilePath());
    AppSettings back = readAppSettings(fresh, {1000, 800});
    EXPECT_EQ(back.tabPos, 2);
    EXPECT_EQ(back.treeWidth, 140) << "no active tree pane: the size read at start stays";
    EXPECT_EQ(back.treeHeight, 240);
    EXPECT_EQ(back.window, in.window);
    EXPECT_TRUE(back.resume);
    EXPECT_EQ(back.resumeCount, 3);
}

TEST_F(StartupTest, ActiveTreePaneSizeIsStoredAndResumeOffStoresZero) {
    ASSERT_TRUE(startUp(state, host, {}));
    CloseInputs in;
    in.hasActiveTreePane = true;
    in.treeWidth = 222;
    in.treeHeight = 333;
    in.window = {0, 0, 500, 500};
    ASSERT_TRUE(saveSettingsAtClose(state, in));
    // One document is counted, yet with resume off both the flag and the count are written as 0.
    state.countClosedDocument();
    ASSERT_TRUE(saveSettingsAtExit(state));
    plat::Profile fresh(settingsFilePath());
    EXPECT_EQ(fresh.getInt("Setting", "TreeWidth", 0), 222);
    EXPECT_EQ(fresh.getInt("Setting", "TreeHeight", 0), 333);
    EXPECT_EQ(fresh.getInt("Setting", "FileRsm", -1), 0);
    EXPECT_EQ(fresh.getInt("Setting", "FileRsmN", -1), 0);
}

TEST_F(StartupTest, FailedSavesAreReportedOncePerRun) {
    ASSERT_TRUE(startUp(state, host, {}));
    struct FailRename : plat::FileSystemOps {
        // Each call sets errno to EROFS and returns -1 through the comma operator, so every write
        // attempt fails.
        int rename(const std::string&, const std::string&) override { return errno = EROFS, -1; }
        int openForUpdate(const std::string&) override { return errno = EROFS, -1; }
    } ops;
    plat::ScopedFileSystemOps scoped(ops);
    services.prompt.expect("設定を保存できませんでした", plat::IDOK);
    // Two saves fail but only one prompt is expected, and no settings file is created.
    EXPECT_FALSE(saveSettingsAtClose(state, {}));
    EXPECT_FALSE(saveSettingsAtExit(state));
    EXPECT_FALSE(QFile::exists(settingsFilePath()));
}

TEST_F(StartupTest, StartUpWritesNothing) {
    // No registration, no lock file, no settings: the user folder stays empty.
    ASSERT_TRUE(startUp(state, host, {}));
    EXPECT_TRUE(QDir(plat::userDir()).isEmpty());
}

}  // namespace
}  // namespace pleko

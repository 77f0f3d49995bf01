// What is checked before the editor starts its window system: the arguments and the display.
#include "app/editor_start.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/headless.h"

namespace pleko {
namespace {

// An unknown option must give exit code 2, and stderr must start with the message followed
// directly by the usage line. rfind(prefix, 0) == 0 is a starts-with check.
TEST(EditorStartTest, AnUnknownOptionGetsAMessageAndTheUsageBeforeAnyWindow) {
    ::testing::internal::CaptureStderr();
    const std::optional<int> rc = rejectEditorArguments({"pleko", "--bogus"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(err.rfind("pleko: 不明なオプションです: --bogus\nUsage: pleko [FILE...]", 0), 0u) << err;

    // None of these is rejected, and none prints anything: a plain run, file names, the toolkit's
    // own "-platform offscreen" pair, and an option-like name after "--".
    for (const QStringList& fine : {QStringList{"pleko"}, QStringList{"pleko", "a.plk", "b.plk"},
                                    QStringList{"pleko", "-platform", "offscreen", "a.plk"},
                                    QStringList{"pleko", "--", "--bogus"}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(rejectEditorArguments(fine).has_value()) << fine.join(' ').toStdString();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST(EditorStartTest, WithoutADisplayTheEditorSaysSoInOneLine) {
    struct Row {
        const char* name;
        QStringList args;
        std::map<std::string, QByteArray> env;
        bool missing;
    };
    // The lambda stands in for the environment, and a name missing from the map reads as an empty
    // QByteArray. The rows show that a -platform option wins over QT_QPA_PLATFORM, and that naming
    // xcb without DISPLAY still counts as having no display.
    const Row rows[] = {
        {"nothing set", {"pleko"}, {}, true},
        {"x11 display", {"pleko"}, {{"DISPLAY", ":0"}}, false},
        {"wayland display", {"pleko"}, {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {"xcb named, no display", {"pleko"}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
        {"offscreen", {"pleko"}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"offscreen option", {"pleko", "-platform", "offscreen"}, {}, false},
        {"xcb option over offscreen", {"pleko", "-platform=xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString message = missingDisplayMessage(row.args, [&](const char* name) {
            auto it = row.env.find(name);
            return it == row.env.end() ? QByteArray() : it->second;
        });
        // A display counts as missing exactly when a non-empty message comes back, and that
        // message must fit on one line.
        EXPECT_EQ(!message.isEmpty(), row.missing);
        if (row.missing) {
            EXPECT_TRUE(message.startsWith("pleko: ディスプレイがありません")) << message.toStdString();
            EXPECT_FALSE(message.contains('\n'));
        }
    }
}

TEST(EditorStartTest, HelpSaysSeveralFilesOpenAsTabs) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runHeadlessCommand({"pleko", "--help"}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The help text must start with the same usage line that the unknown-option error prints.
    EXPECT_EQ(out.rfind("Usage: pleko [FILE...]", 0), 0u) << out;
    EXPECT_NE(out.find("Each FILE opens in its own tab"), std::string::npos);
}

}  // namespace
}  // namespace pleko

namespace pleko {
namespace {

// This is a file-scope pointer because a QtMessageHandler is a plain function pointer and cannot
// capture the test's list. While it is null, messages are dropped.
QStringList* seen = nullptr;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (seen) seen->append(text);
}

// While a DisplayStartGuard lives, warnings do not reach the installed handler. When the guard is
// destroyed, the held warnings are passed on and the earlier handler is back, so the later warning
// arrives directly and the list holds two entries.
TEST(EditorStartTest, StartMessagesAreHeldBackAndPassedOnAfterwards) {
    QStringList messages;
    seen = &messages;
    const QtMessageHandler before = qInstallMessageHandler(recordMessage);
    {
        DisplayStartGuard guard;
        qWarning("held while the toolkit starts");
        EXPECT_TRUE(messages.isEmpty());
    }
    EXPECT_EQ(messages, QStringList{"held while the toolkit starts"});
    qWarning("after");
    EXPECT_EQ(messages.size(), 2) << "the handler before the guard is back";
    // Restore Qt's handler before clearing seen, so that later tests never write through a pointer
    // to this test's dead list.
    qInstallMessageHandler(before);
    seen = nullptr;
}

TEST(EditorStartDeathTest, AFatalStartBecomesOneLineAndExitOne) {
    // The threadsafe death-test style re-runs the test binary in a fresh child process instead of
    // forking the current one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A qFatal raised under the guard must end the process with exit code 1 and a one-line message
    // on stderr.
    EXPECT_EXIT(
        {
            DisplayStartGuard guard;
            qFatal("could not connect to display");
        },
        ::testing::ExitedWithCode(1), "pleko: ディスプレイに接続できないため");
}

}  // namespace
}  // namespace pleko

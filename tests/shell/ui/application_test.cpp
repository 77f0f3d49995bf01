/*
 * Tests Application end to end against the shared service fakes. start takes the argument list,
 * builds and shows the main window, and hands paths to onOpenPath or onPrintPath when those hooks
 * are set. Closing the main window and then calling finish() write the settings file, which each
 * test reads back through a Profile.
 */
#include "shell/ui/application.h"

#include <QTabWidget>
#include <gtest/gtest.h>

#include "platform/core/profile.h"
#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/test_services.h"
#include "shell/settings_file.h"
#include "shell/ui/main_window.h"

namespace pleko {
namespace {

class ApplicationTest : public plat::testing::ServicesFixture {
protected:
    void put(const std::string& text) {
        ASSERT_TRUE(plat::ensureUserDir());
        ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), text));
    }
    // Lists the tab titles from left to right.
    QStringList tabTexts(Application& app) {
        QStringList texts;
        QTabWidget* tabs = app.mainWindow()->tabs();
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        return texts;
    }
};

TEST_F(ApplicationTest, NoArgumentsGiveOneUntitledDocumentInTheStoredPlace) {
    put("[Setting]\r\nPos x=30\r\nPos y=40\r\nPos wx=600\r\nPos wy=500\r\nAccessibility=1\r\n");
    Application app(settingsFilePath(), plat::userDir());
    ASSERT_TRUE(app.start({}));
    MainWindow* w = app.mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(600, 500));
    EXPECT_EQ(tabTexts(app), QStringList{"無題"});
    // No splash window is left once start returns.
    EXPECT_EQ(w->splash(), nullptr);
}

TEST_F(ApplicationTest, PathsOpenThroughTheHookAndAFailedOneStillLeavesADocument) {
    Application app(settingsFilePath(), plat::userDir());
    QStringList asked;
    app.onOpenPath = [&](const QString& path) {
        asked << path;
        // Returning false marks every open as failed; start still succeeds, and one untitled tab
        // remains.
        return false;
    };
    ASSERT_TRUE(app.start({"/d/a.plk", "/d/b.plk"}));
    EXPECT_EQ(asked, (QStringList{"/d/a.plk", "/d/b.plk"}));
    EXPECT_EQ(tabTexts(app), QStringList{"無題"});
}

TEST_F(ApplicationTest, WithoutAnOpenHookEachPathGetsATab) {
    Application app(settingsFilePath(), plat::userDir());
    ASSERT_TRUE(app.start({"/d/a.plk", "/e/b c.plk"}));
    // Tab titles are the bare file names, with spaces kept.
    EXPECT_EQ(tabTexts(app), (QStringList{"a.plk", "b c.plk"}));
}

TEST_F(ApplicationTest, PrintingNeedsItsHook) {
    Application app(settingsFilePath(), plat::userDir());
    // A print request with no onPrintPath hook makes start fail.
    EXPECT_FALSE(app.start({"-p", "/d/a.plk"}));
    Application printing(settingsFilePath(), plat::userDir());
    QString printed;
    printing.onPrintPath = [&](const QString& path) {
        printed = path;
        return true;
    };
    EXPECT_TRUE(printing.start({"--print", "/d/a.plk"}));
    EXPECT_EQ(printed, "/d/a.plk");
}

TEST_F(ApplicationTest, CloseThenFinishWriteTheSettingsOnce) {
    put("[Setting]\r\nFileRsm=1\r\n");
    {
        Application app(settingsFilePath(), plat::userDir());
        ASSERT_TRUE(app.start({}));
        app.mainWindow()->close();
        app.state().countClosedDocument();
        app.state().countClosedDocument();
        app.finish();
        // This count is not written, so the stored count stays 2.
        app.state().countClosedDocument();  // after finish nothing more is written
    }
    plat::Profile p(settingsFilePath());
    EXPECT_EQ(p.getInt("Setting", "FileRsm", -1), 1);
    EXPECT_EQ(p.getInt("Setting", "FileRsmN", -1), 2);
    EXPECT_EQ(p.getInt("Setting", "Tab pos", -9), 0);
}

}  // namespace
}  // namespace pleko

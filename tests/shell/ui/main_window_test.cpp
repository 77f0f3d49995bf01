/*
 * Tests the main window on its own, without a workspace: menus, tool bar and status panes built
 * from the resource tables, command routing through commandTriggered, enabled and checked state,
 * captions, tabs and the settings written on close, tree-pane widths, and the help, about and
 * splash windows, recent and window menus, and file drops. The fixture's window member is
 * constructed from state when the fixture object is built, before SetUp runs, so the settings
 * SetUp fills in reach only what the window reads later, such as placeFromSettings and new
 * document windows.
 */
#include "shell/ui/main_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/core/message_box.h"
#include "platform/core/profile.h"
#include "platform/core/user_folder.h"
#include "platform/testing/test_services.h"
#include "resources/command_ids.h"
#include "resources/menu_table.h"
#include "shell/about_request.h"
#include "shell/settings_file.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/document_window.h"
#include "shell/ui/help_window.h"
#include "shell/ui/splash_window.h"
#include "shell/version.h"

namespace pleko {
namespace {

class MainWindowTest : public plat::testing::ServicesFixture {
protected:
    void SetUp() override {
        // Geometry and tree sizes read by placeFromSettings and addDocumentWindow; the tabs test
        // expects 150 back from both the pane and the written settings.
        state.settings.window = {10, 20, 640, 480};
        state.settings.treeWidth = 150;
        state.settings.treeHeight = 260;
    }
    // Texts of the menu bar's top-level actions in order; enabledTopMenus keeps only the enabled
    // ones.
    QStringList topMenuTexts() {
        QStringList texts;
        for (QAction* a : window.menuBar()->actions()) texts << a->text();
        return texts;
    }
    QStringList enabledTopMenus() {
        QStringList texts;
        for (QAction* a : window.menuBar()->actions())
            if (a->isEnabled()) texts << a->text();
        return texts;
    }

    // state is declared before window, so it is built before the window that is constructed from
    // it and destroyed after it.
    AppState state{settingsFilePath(), plat::userDir()};
    MainWindow window{state};
};

TEST_F(MainWindowTest, MenusToolbarAndStatusPanesComeFromTheTables) {
    EXPECT_EQ(topMenuTexts(), (QStringList{"ﾌｧｲﾙ(&F)", "ツリー編集(&K)", "テキスト編集(&E)", "検索(&S)", "表示(&V)",
                                           "キーマクロ(&M)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
    ASSERT_NE(window.action(cmd::FILE_OPEN), nullptr);
    EXPECT_EQ(window.action(cmd::FILE_OPEN)->text(), "開く(&O)...\tCtrl+O");
    // Each action carries its command id in data(), which the tool-bar loop below uses to tell
    // buttons from other items.
    EXPECT_EQ(window.action(cmd::FILE_OPEN)->data().toInt(), cmd::FILE_OPEN);

    // 23 buttons, each with its picture and tool tip, and the search box in slot 23.
    int buttons = 0;
    const QList<QAction*> items = window.toolBar()->actions();
    // Of the 31 items, 23 carry a command id; the 8 others are separators or items without a
    // command id.
    ASSERT_EQ(items.size(), 29 + 2);  // the search box sits between two separators of its own
    for (QAction* a : items) {
        if (a->isSeparator() || !a->data().isValid()) continue;
        ++buttons;
        EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
        EXPECT_FALSE(a->toolTip().isEmpty()) << a->data().toInt();
    }
    EXPECT_EQ(buttons, 23);
    ASSERT_NE(window.searchBox(), nullptr);
    EXPECT_TRUE(window.searchBox()->isEditable());
    EXPECT_EQ(window.searchBox()->width(), 180);
    EXPECT_EQ(window.searchBox()->font().pixelSize(), 16);

    // The panes stay when a message is shown.
    window.show();
    window.statusBar()->showMessage("x");
    // The panes are looked up by these ids as they stand.
    for (int id : {32813, 130, 129}) {
        ASSERT_NE(window.statusPane(id), nullptr) << id;
        EXPECT_TRUE(window.statusPane(id)->isVisible()) << id;
    }
    EXPECT_GT(window.statusPane(129)->minimumWidth(), window.statusPane(32813)->minimumWidth() / 2);
}

TEST_F(MainWindowTest, MacroButtonsShowStoredNamesAndRunTheirMacro) {
    std::vector<int> routed;
    QObject::connect(&window, &MainWindow::commandTriggered, [&](int id) { routed.push_back(id); });
    window.show();
    window.statusBar()->showMessage("x");  // the buttons outlive a message
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(window.macroButton(i), nullptr) << i;
        EXPECT_TRUE(window.macroButton(i)->isVisible()) << i;
        EXPECT_FALSE(window.macroButton(i)->isEnabled()) << i;  // no macros stored
        EXPECT_EQ(window.macroButton(i)->font().pixelSize(), 12);
    }
    EXPECT_EQ(window.macroButton(5), nullptr);
    // The empty second name leaves button 1 disabled, so clicking it routes nothing and only
    // button 2's command, MACRO_BUTTON_FIRST + 2, arrives.
    window.setMacroNames({"indent", "", "wrap"});
    EXPECT_EQ(window.macroButton(0)->text(), "indent");
    EXPECT_FALSE(window.macroButton(1)->isEnabled());
    QTest::mouseClick(window.macroButton(2), Qt::LeftButton);
    QTest::mouseClick(window.macroButton(1), Qt::LeftButton);
    EXPECT_EQ(routed, (std::vector<int>{cmd::MACRO_BUTTON_FIRST + 2}));
}

TEST_F(MainWindowTest, ToolbarAndMenuCommandsReachTheRouter) {
    std::vector<int> routed;
    QObject::connect(&window, &MainWindow::commandTriggered, [&](int id) { routed.push_back(id); });
    // The tool-bar button and the menu entry are separate actions, and both reach commandTriggered
    // with their own command id.
    window.toolAction(cmd::CUT)->trigger();
    window.action(cmd::FILE_SAVE)->trigger();
    EXPECT_EQ(routed, (std::vector<int>{cmd::CUT, cmd::FILE_SAVE}));
}

TEST_F(MainWindowTest, OneUpdateReachesMenuEntryAndButton) {
    // One updateCommand call sets both the menu entry and the tool-bar button; the third argument
    // sets the checked state.
    window.updateCommand(cmd::PASTE, false);
    EXPECT_FALSE(window.action(cmd::PASTE)->isEnabled());
    EXPECT_FALSE(window.toolAction(cmd::PASTE)->isEnabled());
    window.updateCommand(cmd::PASTE, true);
    EXPECT_TRUE(window.toolAction(cmd::PASTE)->isEnabled());
    window.updateCommand(cmd::RESUME, true, true);
    EXPECT_TRUE(window.action(cmd::RESUME)->isChecked());
}

TEST_F(MainWindowTest, FileSwitchesToggleTheSettingsAndShowChecks) {
    // One trigger turns each switch on from the state's default; RESUME is triggered once more to
    // show that it turns off again and loses its check.
    for (int id : {cmd::BACKUP_ON_SAVE, cmd::HISTORY_BACKUP, cmd::RESUME}) window.action(id)->trigger();
    EXPECT_TRUE(state.settings.backup);
    EXPECT_TRUE(state.settings.historyBackup);
    EXPECT_TRUE(state.settings.resume);
    EXPECT_TRUE(window.action(cmd::RESUME)->isChecked());
    window.action(cmd::RESUME)->trigger();
    EXPECT_FALSE(state.settings.resume);
    EXPECT_FALSE(window.action(cmd::RESUME)->isChecked());
}

TEST_F(MainWindowTest, CaptionAndReadOnlyView) {
    EXPECT_EQ(window.windowTitle(), "Pleko  ver " + programVersion().shortForm());
    window.setActiveReadOnly(true);
    // The read-only caption is the program title followed by " - 変更禁止 ", with no version; clearing
    // read-only gives back the bare title.
    EXPECT_EQ(window.windowTitle(), programTitle() + " - 変更禁止 ");
    QMenu* view = window.menu(res::POPUP_VIEW);
    ASSERT_NE(view, nullptr);
    // aboutToShow is emitted by hand, as a real popup would emit it, before the entries' enabled
    // state is checked.
    emit view->aboutToShow();
    for (QAction* a : view->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        }
    }
    window.setActiveReadOnly(false);
    EXPECT_EQ(window.windowTitle(), programTitle());
}

TEST_F(MainWindowTest, TopMenusFollowTheFocusedPane) {
    // Tree focus leaves out text editing and key macros; text focus leaves out tree editing;
    // MENUS_ON enables all 8 menus.
    window.enableTopMenus(MainWindow::MENUS_TREE_FOCUS);
    EXPECT_EQ(enabledTopMenus(),
              (QStringList{"ﾌｧｲﾙ(&F)", "ツリー編集(&K)", "検索(&S)", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
    window.enableTopMenus(MainWindow::MENUS_TEXT_FOCUS);
    EXPECT_EQ(enabledTopMenus(), (QStringList{"ﾌｧｲﾙ(&F)", "テキスト編集(&E)", "検索(&S)", "表示(&V)",
                                              "キーマクロ(&M)", "ｳｨﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
    window.enableTopMenus(MainWindow::MENUS_OFF);
    EXPECT_TRUE(enabledTopMenus().isEmpty());
    window.enableTopMenus(MainWindow::MENUS_ON);
    EXPECT_EQ(enabledTopMenus().size(), 8);
}

TEST_F(MainWindowTest, TabsTrackTheCurrentDocumentAndCloseWritesTheSettings) {
    // placeFromSettings applies the geometry from SetUp, so the settings written on close describe
    // this window.
    window.placeFromSettings();
    window.show();
    DocumentWindow* a = window.addDocumentWindow("a.plk");
    DocumentWindow* b = window.addDocumentWindow("無題");
    EXPECT_EQ(window.documentCount(), 2);
    // Adding a document makes its tab current, so currentTab follows to index 1 and back to 0 when
    // the tab widget changes.
    EXPECT_EQ(state.currentTab, 1);
    EXPECT_EQ(window.activeDocumentWindow(), b);
    EXPECT_EQ(window.tabs()->tabText(1), "無題");
    b->setTitle("b.plk");
    EXPECT_EQ(window.tabs()->tabText(1), "b.plk");
    window.tabs()->setCurrentIndex(0);
    EXPECT_EQ(state.currentTab, 0);
    EXPECT_EQ(a->treePaneSize().width(), 150);
    EXPECT_EQ(a->treePane()->objectName(), "tree_pane");
    EXPECT_EQ(a->textPane()->objectName(), "text_pane");

    // Closing writes the settings file; -9 is a default that no written value matches, so each
    // check proves that its key was written, with the tab position 0 because tab 0 was current.
    window.close();
    EXPECT_EQ(state.openDocumentCount(), 0);
    plat::Profile p(settingsFilePath());
    EXPECT_EQ(p.getInt("Setting", "Tab pos", -9), 0);
    EXPECT_EQ(p.getInt("Setting", "TreeWidth", -9), 150);
    EXPECT_EQ(p.getInt("Setting", "Pos wx", -9), window.width());
    EXPECT_EQ(p.getInt("Setting", "Pos wy", -9), window.height());
}

TEST_F(MainWindowTest, NewWindowsTakeTheStoredTreeWidth) {
    // The width is changed after the window exists and the new document window still takes it, so
    // it is read when each document window is added.
    state.settings.treeWidth = 222;
    window.resize(800, 600);
    window.show();
    DocumentWindow* w = window.addDocumentWindow("x");
    EXPECT_EQ(w->sizes().value(0), 222);
    EXPECT_EQ(window.closeInputs().treeWidth, 222);
    EXPECT_TRUE(window.closeInputs().hasActiveTreePane);
}

TEST_F(MainWindowTest, TheTreePaneKeepsItsWidthWhenTheWindowShrinksAndGrowsAgain) {
    // Only the first argument is checked here, as the tree width that is kept across resizes.
    DocumentWindow w(200, 300);
    w.setPanes(new QWidget, new QWidget);
    // 180 is narrower than the 200-pixel tree pane, so the widths are settled only once the window
    // is wide enough.
    w.resize(180, 400);  // narrower than the tree pane: not placed yet
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.resize(800, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.sizes().value(0), 200);
    // The text pane gives way first; below that the tree pane shrinks too.
    for (int width : {500, 260, 150}) {
        w.resize(width, 400);
        QCoreApplication::processEvents();
        // The tree keeps 200 while it fits next to the handle; at 150 it gets 150 minus the handle
        // width.
        EXPECT_EQ(w.sizes().value(0), std::min(200, width - w.handleWidth())) << width;
    }
    w.resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.sizes().value(0), 200) << "the width it had before the window was made smaller";

    // A width the user drags the handle to is the one kept.
    w.setSizes({300, 600 - w.handleWidth()});
    emit w.splitterMoved(300, 1);
    w.resize(250, 400);
    w.resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.sizes().value(0), 300);
}

TEST_F(MainWindowTest, TheHelpWindowOpensOverTheMainWindowAndEscClosesIt) {
    window.setGeometry(300, 200, 700, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A temporary page stands in for the contents page, so this test runs without the compiled
    // help.
    QTemporaryDir dir;
    const QString contents = dir.filePath("index.html");
    QFile page(contents);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>x</body></html>");
    page.close();
    HelpWindow* help = showHelp(&window, contents);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // The help window's frame must be centred on the main window's to within 4 pixels, counting
    // both axes.
    const QPoint offset = help->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
    EXPECT_EQ(showHelp(&window, contents), help) << "one help window, raised again";

    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // The fixture's cursor depth is back to zero once help is shown and closed.
    EXPECT_EQ(services.cursor.depth(), 0);
}

TEST_F(MainWindowTest, AboutGoesThroughThePromptWithTheVersion) {
    services.prompt.expectDialog<AboutRequest>(DIALOG_ABOUT, [](AboutRequest& r) {
        // The version text sent to the prompt starts with a space before the full version.
        EXPECT_EQ(r.versionText, " " + programVersion().full());
        EXPECT_EQ(r.caption, "ﾊﾞｰｼﾞｮﾝ情報");
        return true;
    });
    window.action(cmd::APP_ABOUT)->trigger();

    // The dialog built from a default request shows that request's version text in the label named
    // idc_1032.
    AboutRequest request;
    AboutDialog dialog(request);
    EXPECT_EQ(dialog.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
    auto* version = dialog.findChild<QLabel*>("idc_1032");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), request.versionText);
}

TEST_F(MainWindowTest, SplashStaysWhileTheMouseIsOnItAndNeverInAccessibilityMode) {
    state.settings.accessibility = true;
    // In accessibility mode no splash is made and the splash timer is never started.
    EXPECT_EQ(window.showSplash(), nullptr);
    EXPECT_FALSE(services.timers.isActive(&window, MainWindow::SPLASH_TIMER));

    state.settings.accessibility = false;
    SplashWindow* splash = window.showSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(services.timers.period(&window, MainWindow::SPLASH_TIMER), 2000);
    // With the cursor on the splash a 2000 ms tick keeps it; once the cursor is 5 pixels past its
    // bottom-right corner, the next tick closes it and stops the timer.
    services.cursor.setPos(splash->frameGeometry().center());
    services.timers.advance(2000);
    EXPECT_TRUE(splash->isVisible());
    services.cursor.setPos(splash->frameGeometry().bottomRight() + QPoint(5, 5));
    services.timers.advance(2000);
    EXPECT_EQ(window.splash(), nullptr);
    EXPECT_FALSE(services.timers.isActive(&window, MainWindow::SPLASH_TIMER));
}

TEST_F(MainWindowTest, HelpShowsItsPagesOrSaysWhichFileIsMissing) {
    // Only when the compiled pages are absent does the Help command show the missing-file message
    // for the contents path.
    if (!QFile::exists(HELP_CONTENTS_PATH)) {
        services.prompt.expectExact("Not Exist Html Help File\n\n   File Path [ :/help/index.html ]", plat::IDOK);
        window.action(cmd::HELP)->trigger();
    }
    // A missing page yields no window, after a message that names the path in brackets.
    services.prompt.expectExact("Not Exist Html Help File\n\n   File Path [ :/nothing.html ]", plat::IDOK);
    EXPECT_EQ(showHelp(&window, ":/nothing.html"), nullptr);

    QTemporaryDir dir;
    QFile page(dir.filePath("index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>目次</h1></body></html>");
    page.close();
    // A plain file path stands for the compiled pages here.
    HelpWindow* help = new HelpWindow(QString(), &window);
    help->setSource(QUrl::fromLocalFile(page.fileName()));
    EXPECT_TRUE(help->toPlainText().contains("目次"));
    EXPECT_EQ(services.cursor.depth(), 0);
}

TEST_F(MainWindowTest, RecentMenusAreRebuiltInPlace) {
    RecentFiles recent;
    // Added in the order b, a, c, the files are listed newest first; the folders are listed once
    // each, /e/ from c ahead of /d/.
    for (const char* p : {"/e/b.plk", "/d/a.plk", "/e/c.plk"}) recent.add(p);
    window.rebuildRecentMenus(recent);
    // Rebuilding twice checks that entries are replaced, not appended.
    window.rebuildRecentMenus(recent);  // twice: no duplicates
    auto visibleTexts = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            if (a->isVisible()) t << a->text();
        return t;
    };
    EXPECT_EQ(visibleTexts(window.menu(res::POPUP_RECENT_FILES)), (QStringList{"1 /e/c.plk", "2 /d/a.plk", "3 /e/b.plk"}));
    EXPECT_EQ(visibleTexts(window.menu(res::POPUP_RECENT_FOLDERS)), (QStringList{"1 /e/", "2 /d/"}));
    std::vector<int> routed;
    QObject::connect(&window, &MainWindow::commandTriggered, [&](int id) { routed.push_back(id); });
    for (QAction* a : window.menu(res::POPUP_RECENT_FOLDERS)->actions())
        if (a->isVisible()) a->trigger();
    // Each visible folder entry routes RECENT_FOLDER_FIRST plus its place in the list.
    EXPECT_EQ(routed, (std::vector<int>{cmd::RECENT_FOLDER_FIRST, cmd::RECENT_FOLDER_FIRST + 1}));
}

TEST_F(MainWindowTest, WindowMenuListsTheDocumentsAndBringsOneForward) {
    window.addDocumentWindow("a.plk");
    window.addDocumentWindow("R&D.plk");
    window.addDocumentWindow(QStringLiteral(u"無題"));
    QMenu* m = window.menu(res::POPUP_WINDOW);
    ASSERT_NE(m, nullptr);
    emit m->aboutToShow();
    // Emitted twice to check that the list is refilled, not appended to.
    emit m->aboutToShow();  // refilled, not added to
    QStringList texts, checked;
    for (QAction* a : m->actions()) {
        if (!a->isVisible()) continue;
        texts << a->text();
        if (a->isChecked()) checked << a->text();
    }
    // Each entry gets an &N mnemonic, an ampersand in a title is doubled so that it shows
    // literally, and the window added last is the one checked.
    EXPECT_EQ(texts, (QStringList{"&1 a.plk", "&2 R&&D.plk", QStringLiteral(u"&3 無題")}));
    EXPECT_EQ(checked, QStringList{QStringLiteral(u"&3 無題")});
    for (QAction* a : m->actions())
        if (a->text() == "&1 a.plk") a->trigger();
    EXPECT_EQ(window.tabs()->currentIndex(), 0);
    // Index 3 is past the three windows, so the command is not handled.
    EXPECT_FALSE(window.runOwnCommand(cmd::WINDOW_LIST_FIRST + 3));  // no such window
}

TEST_F(MainWindowTest, DroppingFilesOpensOnlyTheFirstLocalOne) {
    QStringList dropped;
    QObject::connect(&window, &MainWindow::fileDropped, [&](const QString& p) { dropped << p; });
    QMimeData data;
    // A web URL, a local path with an emoji and a space, and a second local path: only the first
    // local file is reported.
    data.setUrls({QUrl("https://example.org/x.plk"), QUrl::fromLocalFile("/d/😀 a.plk"), QUrl::fromLocalFile("/d/b.plk")});
    window.show();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The drag must be accepted on entry for the drop to be delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(dropped, QStringList{"/d/😀 a.plk"});
}

}  // namespace
}  // namespace pleko

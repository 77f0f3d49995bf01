// The running editor end to end inside one process: the application started with a file, the tree and
// text panes driven by mouse and keys, saving through Ctrl+S and the dialogs, one tab per path, and the
// save question when a modified document is closed or the program ends.
#include "shell/ui/editor_workspace.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <gtest/gtest.h>

#include "platform/core/dialog_requests.h"
#include "platform/core/message_box.h"
#include "platform/core/safe_writer.h"
#include "platform/core/user_folder.h"
#include "platform/testing/test_services.h"
#include "resources/command_ids.h"
#include "shell/settings_file.h"
#include "shell/ui/application.h"
#include "shell/ui/document_session.h"
#include "shell/ui/document_window.h"
#include "shell/ui/main_window.h"
#include "storage/line_buffer.h"
#include "textview/ui/text_pane.h"
#include "tree/ui/tree_pane.h"

namespace pleko {
namespace {

// Plan (first idea), Tasks with its child Buy.
constexpr char OUTLINE[] = "Plan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n";
constexpr char SAVE_QUESTION[] = "への変更を保存しますか";

class EditorWorkspaceTest : public plat::testing::ServicesFixture {
protected:
    void SetUp() override {
        // No splash: it would take the focus and wait for a timer.
        ASSERT_TRUE(plat::ensureUserDir());
        ASSERT_TRUE(plat::writeFileSafely(settingsFilePath(), std::string("[Setting]\r\nAccessibility=1\r\n")));
        appPtr = std::make_unique<Application>(settingsFilePath(), plat::userDir());
        workspacePtr = std::make_unique<EditorWorkspace>(*appPtr);
    }
    void TearDown() override {
        workspacePtr.reset();  // the document windows before the main window
        appPtr.reset();
        ServicesFixture::TearDown();
    }
    QString write(const QString& name, const std::string& bytes) {
        const QString path = services.home() + "/" + name;
        EXPECT_TRUE(plat::writeFileSafely(path, bytes));
        return path;
    }
    static std::string read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
    void start(const QStringList& args) {
        ASSERT_TRUE(app().start(args));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app().mainWindow()));
    }
    QStringList tabTexts() const {
        QStringList texts;
        QTabWidget* tabs = app().mainWindow()->tabs();
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        return texts;
    }
    // The lines joined by '|', without the buffer's empty last line.
    static std::string text(const LineBuffer& b) {
        std::string out;
        int n = b.lineCount();
        if (n > 0 && b.lineView(n - 1).empty()) --n;
        for (int i = 0; i < n; ++i) {
            std::string line(b.lineView(i));
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            out.append(line).append("|");
        }
        return out;
    }
    DocumentSession& active() {
        DocumentSession* s = workspace().activeSession();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Moves the tree's selection down by keys, from the first item to top-level row `row`.
    void selectTreeRow(DocumentSession& s, int row) {
        TreePane* tree = s.treePane();
        tree->setFocus();
        for (int i = 0; i < row; ++i) QTest::keyClick(tree, Qt::Key_Down);
    }

    Application& app() const { return *appPtr; }
    EditorWorkspace& workspace() const { return *workspacePtr; }

    std::unique_ptr<Application> appPtr;
    std::unique_ptr<EditorWorkspace> workspacePtr;

};

TEST_F(EditorWorkspaceTest, OpenedFileShowsItsTreeAndTheSelectedItemInTheTextPane) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    EXPECT_EQ(tabTexts(), QStringList{"plan.plk"});
    DocumentSession& s = active();
    EXPECT_EQ(s.treePane()->model()->rowCount(), 2);  // Plan, Tasks (Buy below Tasks)
    EXPECT_EQ(s.textPane()->buffer(), &s.document().editBuffer());
    EXPECT_EQ(text(s.document().editBuffer()), "Plan|first idea|");

    selectTreeRow(s, 1);
    EXPECT_EQ(s.outline().currentNumber(), 1);
    EXPECT_EQ(text(*s.textPane()->buffer()), "Tasks|");
}

TEST_F(EditorWorkspaceTest, TypedTextIsWrittenByCtrlS) {
    const QString path = write("plan.plk", OUTLINE);
    start({path});
    DocumentSession& s = active();
    selectTreeRow(s, 1);
    s.textPane()->setFocus();
    QTest::keyClick(s.textPane(), Qt::Key_End);
    QTest::keyClicks(s.textPane(), " now");
    EXPECT_TRUE(s.document().isModified());
    QTest::keyClick(s.textPane(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(s.document().isModified());
    EXPECT_EQ(read(path), "Plan\r\nfirst idea\r\n\t\r\nTasks now\r\n1\t\r\nBuy\r\n");
    EXPECT_EQ(s.outline().currentNumber(), 1);
}

TEST_F(EditorWorkspaceTest, NewDocumentSavedAsGetsThePlkNameAndItsTab) {
    start({});
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    DocumentSession& s = active();
    EXPECT_EQ(text(s.document().editBuffer()), "");
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "A");
    const QString typed = services.home() + "/notes.txt";
    services.prompt.expectDialog<plat::SaveFileRequest>(plat::DIALOG_SAVE_FILE, [&](plat::SaveFileRequest& r) {
        r.chosenPath = typed;
        return true;
    });
    workspace().runCommand(cmd::FILE_SAVE);
    const QString saved = services.home() + "/notes.plk";
    EXPECT_EQ(read(saved), "A\r\n");
    EXPECT_EQ(read(typed), "<missing>");
    EXPECT_EQ(tabTexts(), QStringList{"notes.plk"});
    EXPECT_EQ(s.path(), saved);
}

TEST_F(EditorWorkspaceTest, APathOpensOnceAndAnUntouchedUntitledDocumentIsReused) {
    const QString a = write("a.plk", OUTLINE);
    const QString b = write("b.plk", "B\r\n");
    start({});
    EXPECT_TRUE(workspace().openPath(a));
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    EXPECT_TRUE(workspace().openPath(services.home() + "/./a.plk"));
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    services.prompt.expectDialog<plat::OpenFileRequest>(plat::DIALOG_OPEN_FILE, [&](plat::OpenFileRequest& r) {
        r.chosenPath = b;
        return true;
    });
    workspace().runCommand(cmd::FILE_OPEN);
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    EXPECT_TRUE(workspace().openPath(a));
    EXPECT_EQ(app().mainWindow()->tabs()->currentIndex(), 0);
    // A file that cannot be read leaves no window behind.
    services.prompt.expect("missing.plk が存在しません！", plat::IDOK);
    EXPECT_FALSE(workspace().openPath(services.home() + "/missing.plk"));
    const QString folder = services.home() + "/folder.plk";
    ASSERT_TRUE(QDir().mkpath(folder));
    services.prompt.expect("File Open error", plat::IDOK);
    EXPECT_FALSE(workspace().openPath(folder));
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    EXPECT_EQ(workspace().recent().paths(), (QStringList{b, a}));
}

TEST_F(EditorWorkspaceTest, ClosingAModifiedDocumentAsksFirst) {
    const QString a = write("a.plk", OUTLINE);
    const QString b = write("b.plk", "B\r\n");
    start({a, b});
    ASSERT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "x");

    services.prompt.expect(SAVE_QUESTION, plat::IDCANCEL);
    EXPECT_FALSE(workspace().closeActive());
    EXPECT_EQ(tabTexts(), (QStringList{"a.plk", "b.plk"}));

    services.prompt.expect(SAVE_QUESTION, plat::IDNO);
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_EQ(tabTexts(), QStringList{"a.plk"});
    EXPECT_EQ(read(b), "B\r\n");

    // The last window is emptied, not closed; Yes saves first.
    DocumentSession& left = active();
    left.textPane()->setFocus();
    QTest::keyClicks(left.textPane(), "y");
    services.prompt.expect(SAVE_QUESTION, plat::IDYES);
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_EQ(read(a), "yPlan\r\nfirst idea\r\n\t\r\nTasks\r\n1\t\r\nBuy\r\n");
    EXPECT_EQ(tabTexts(), QStringList{"無題"});
    EXPECT_EQ(text(active().document().editBuffer()), "");
    // An untouched empty last window: closing does nothing.
    EXPECT_TRUE(workspace().closeActive());
    EXPECT_EQ(workspace().sessionCount(), 1);
}

TEST_F(EditorWorkspaceTest, LeavingWithAModifiedDocumentCanBeCancelled) {
    start({write("a.plk", OUTLINE)});
    DocumentSession& s = active();
    s.textPane()->setFocus();
    QTest::keyClicks(s.textPane(), "x");
    services.prompt.expect(SAVE_QUESTION, plat::IDCANCEL);
    EXPECT_FALSE(app().mainWindow()->close());
    EXPECT_TRUE(app().mainWindow()->isVisible());
    services.prompt.expect(SAVE_QUESTION, plat::IDNO);
    EXPECT_TRUE(app().mainWindow()->close());
}

}  // namespace
}  // namespace pleko

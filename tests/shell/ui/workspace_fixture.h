#pragma once
// The running editor inside one process for widget tests: settings in the test's private home (no
// splash), an Application with its EditorWorkspace, files written and read back, the tabs, the active
// document and the tree moved by keys.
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

}  // namespace pleko

// Printing in the running editor: the print commands are live for the text pane and greyed for the tree
// pane (its printing is not built yet), the page setup is live from either, and Ctrl+P in the text pane
// of a saved document writes the PDF proposed beside it (no printer is installed in the tests).
#include <QPrinter>

#include "textview/ui/print_requests.h"
#include "textview/ui/print_session.h"
#include "tests/shell/ui/workspace_fixture.h"

namespace pleko {
namespace {

class WorkspacePrintTest : public EditorWorkspaceTest {};

TEST_F(WorkspacePrintTest, PrintCommandsFollowTheFocusedPane) {
    if (printerInstalled()) GTEST_SKIP() << "a printer is installed";
    const QString path = write(QStringLiteral("plan.plk"), OUTLINE);
    start({path});
    DocumentSession& s = active();
    // The tree pane has the focus after opening.
    EXPECT_FALSE(workspace().commandState(cmd::FILE_PRINT).enabled);
    EXPECT_FALSE(workspace().commandState(cmd::FILE_PRINT_PREVIEW).enabled);
    EXPECT_TRUE(workspace().commandState(cmd::FILE_PRINT_SETUP).enabled);

    s.textPane()->setFocus();
    EXPECT_TRUE(workspace().commandState(cmd::FILE_PRINT).enabled);
    EXPECT_TRUE(workspace().commandState(cmd::FILE_PRINT_PREVIEW).enabled);
    EXPECT_TRUE(workspace().commandState(cmd::FILE_PRINT_SETUP).enabled);

    const QString pdf = services.home() + QStringLiteral("/plan.pdf");
    services.prompt.expectDialog<PrintRequest>(plat::DIALOG_PRINT, [&](PrintRequest& r) {
        EXPECT_EQ(r.printer->outputFileName(), pdf);
        EXPECT_EQ(r.pageCount, 1);
        return true;
    });
    QTest::keyClick(s.textPane(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(read(pdf).starts_with("%PDF"));

    services.prompt.expectDialog<PageSetupRequest>(DIALOG_PAGE_SETUP, [](PageSetupRequest& r) {
        EXPECT_EQ(r.printer, &sessionPrinter());
        return false;
    });
    workspace().runCommand(cmd::FILE_PRINT_SETUP);
}

}  // namespace
}  // namespace pleko

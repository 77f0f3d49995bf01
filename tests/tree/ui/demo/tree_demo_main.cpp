// A window showing the tree pane over a built document, for looking at it (target pleko_tree_demo):
//   tree_demo [FILE.plk]   (without a file, a small outline with a link is shown)
#include <QApplication>

#include "document/document.h"
#include "document/subtree/subtree_context.h"
#include "platform/core/tree_ctrl.h"
#include "tree/outline_tree.h"
#include "tree/ui/tree_pane.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pleko::Document doc;
    plat::TreeCtrl tree;
    pleko::OutlineTree pane(doc, tree);
    if (argc > 1) {
        doc.documentBuffer().readFile(QString::fromLocal8Bit(argv[1]));
    } else {
        doc.documentBuffer().readBytes(
            "Plan\n\t\nTasks\n1\t\nBuy\n1\t\nPaint\n2\t\nWalls\n2\t\nDoors\n\t\n2 10 \n\t\nNotes\n1\t\n\n");
    }
    pane.makeTree(argc > 1 ? pleko::BUILD_AFTER_OPEN : pleko::BUILD_SELECT_FIRST);
    pleko::TreePane view(pane);
    view.setLinkDisplay(true);
    for (plat::TreeItem item = tree.rootItem(); item; item = tree.nextSiblingItem(item))
        tree.userExpandAll(item, plat::TreeCause::Code);
    view.setWindowTitle(QStringLiteral("tree pane"));
    view.resize(360, 600);
    view.show();
    return app.exec();
}

#include "shell/ui/document_window.h"

#include <QFrame>
#include <algorithm>

namespace pleko {
namespace {

QWidget* placeholder(const char* name, QWidget* parent) {
    auto* w = new QFrame(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFrameShape(QFrame::StyledPanel);
    w->setMinimumWidth(0);
    return w;
}

}  // namespace

DocumentWindow::DocumentWindow(int treeWidth, int treeHeight, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), initialWidth_(treeWidth), wantedWidth_(treeWidth), initialHeight_(treeHeight) {
    setObjectName(QStringLiteral("document_window"));
    setChildrenCollapsible(false);
    addWidget(placeholder("tree_pane", this));
    addWidget(placeholder("text_pane", this));
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({treeWidth, 100});
    treePane()->resize(treeWidth, treeHeight);
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) { wantedWidth_ = sizes().value(0, wantedWidth_); });
}

void DocumentWindow::setPanes(QWidget* treePane, QWidget* textPane) {
    // Before the window is laid out the splitter knows no real sizes yet: keep the starting ones.
    const QList<int> sizes = isVisible() ? this->sizes() : QList<int>{initialWidth_, 100};
    if (treePane) delete replaceWidget(0, treePane);
    if (textPane) delete replaceWidget(1, textPane);
    setSizes(sizes);
}

void DocumentWindow::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    // The first real width: the tree pane gets its starting width, the text pane the rest (a splitter
    // would otherwise share the width in proportion to the sizes it was given while it had none).
    if (!placed_ && isVisible() && width() > initialWidth_) placed_ = true;
    if (!placed_) return;
    // The text pane gives way first; the tree pane shrinks only below the text pane's least width.
    const int room = width() - handleWidth();
    const int tree = std::max(0, std::min(wantedWidth_, room - std::max(textPane()->minimumSizeHint().width(), 0)));
    if (sizes().value(0) != tree) setSizes({tree, room - tree});
}

QSize DocumentWindow::treePaneSize() const {
    QWidget* tree = treePane();
    const int width = sizes().value(0, tree->width());
    return {width, isVisible() && height() > 0 ? tree->height() : initialHeight_};
}

void DocumentWindow::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit titleChanged(title);
}

}  // namespace pleko

#pragma once
// DocumentWindow: one document's window inside the main window's tabs: a horizontal splitter with the
// tree pane on the left and the text pane on the right. Until the panes are given, plain placeholders
// stand in for them (object names "tree_pane" and "text_pane"). The tree pane keeps the width it was
// given or the user dragged it to: a narrower window takes the width from the text pane first, and
// when the window grows again the tree pane gets its width back.
#include <QSize>
#include <QSplitter>

namespace pleko {

class DocumentWindow : public QSplitter {
    Q_OBJECT
public:
    // treeWidth, treeHeight: the tree pane's starting size ("TreeWidth", "TreeHeight").
    DocumentWindow(int treeWidth, int treeHeight, QWidget* parent = nullptr);

    // Replaces the placeholders (the window takes ownership); null keeps the current pane.
    void setPanes(QWidget* treePane, QWidget* textPane);
    QWidget* treePane() const { return widget(0); }
    QWidget* textPane() const { return widget(1); }

    // The tree pane's size as stored at close; the height given at creation is kept until the pane has
    // been laid out with a real height (the pane always fills the window's height).
    QSize treePaneSize() const;

    // The tab label.
    QString title() const { return title_; }
    void setTitle(const QString& title);

signals:
    void titleChanged(const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int initialWidth_;
    int wantedWidth_;  // the tree pane's width as given or last dragged
    bool placed_ = false;
    int initialHeight_;
    QString title_;
};

}  // namespace pleko

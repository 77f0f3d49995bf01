/*
 * Presents the tree-control model to Qt views. The nested Bridge observer turns the control's
 * insert, remove, reorder, reset and change notices into the matching QAbstractItemModel calls and
 * signals, while index, parent and rowCount ask the control directly, with each item's handle
 * stored as the index's internal id. Icon strips are cut from one image per set on first use and
 * cached per set.
 */
#include "tree/ui/tree_model_adapter.h"

#include <QBrush>
#include <QColor>
#include <QSize>

#include "platform/core/cp932.h"
#include "resources/images/images.h"

namespace pleko {

namespace {

// COLORREF holds red in the low byte, then green, then blue: 0x0000FA gives QColor(250, 0, 0).
QColor colourOf(uint32_t colorref) {
    return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>(colorref >> 8 & 0xFF),
                  static_cast<int>(colorref >> 16 & 0xFF));
}

}  // namespace

// Hears the tree-control model and turns its notices into model signals.
class TreeModelAdapter::Bridge : public plat::TreeObserver {
public:
    explicit Bridge(TreeModelAdapter& model) : model_(model) {}
    void beginInsertRows(plat::TreeItem parent, int first, int last) override {
        model_.beginInsertRows(model_.indexOf(parent), first, last);
    }
    void endInsertRows() override { model_.endInsertRows(); }
    void beginRemoveRows(plat::TreeItem parent, int first, int last) override {
        model_.beginRemoveRows(model_.indexOf(parent), first, last);
    }
    void endRemoveRows() override { model_.endRemoveRows(); }
    void beginReorder(plat::TreeItem) override { emit model_.layoutAboutToBeChanged(); }
    // Each kept index still carries its item's handle, so rebuilding it through indexOf places it
    // at the item's new row.
    void endReorder() override {
        // Indexes kept by views (expansion, current row) follow their items to their new rows.
        const QModelIndexList kept = model_.persistentIndexList();
        QModelIndexList now;
        now.reserve(kept.size());
        for (const QModelIndex& index : kept) now.append(model_.indexOf(model_.itemOf(index)));
        model_.changePersistentIndexList(kept, now);
        emit model_.layoutChanged();
    }
    void beginReset() override { model_.beginResetModel(); }
    void endReset() override {
        model_.endResetModel();
        // Sent after endResetModel, so the view re-applies expansion to the new indexes.
        emit model_.resetDone();
    }
    void itemChanged(plat::TreeItem item) override {
        QModelIndex index = model_.indexOf(item);
        // indexOf gives an invalid index for a removed item, and then no dataChanged is sent.
        if (index.isValid()) emit model_.dataChanged(index, index);
    }
    void expansionChanged(plat::TreeItem item, bool expanded) override { emit model_.expansionChanged(item, expanded); }
    void viewChanged() override { emit model_.viewChanged(); }

private:
    TreeModelAdapter& model_;
};

TreeModelAdapter::TreeModelAdapter(plat::TreeCtrl& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), bridge_(std::make_unique<Bridge>(*this)) {
    tree_.setObserver(bridge_.get());
}

TreeModelAdapter::~TreeModelAdapter() {
    // Detaches only while still the control's observer, so an observer set later is left in place.
    if (tree_.observer() == bridge_.get()) tree_.setObserver(nullptr);
}

QModelIndex TreeModelAdapter::indexOf(plat::TreeItem item) const {
    // The root and any null or removed handle map to the invalid index, so top-level items have an
    // invalid parent, as Qt expects.
    if (!item || item == plat::TREE_ROOT || !tree_.isItem(item)) return {};
    return createIndex(tree_.rowOf(item), 0, static_cast<quintptr>(item.value));
}

plat::TreeItem TreeModelAdapter::itemOf(const QModelIndex& index) const {
    // The reverse of indexOf: an invalid index stands for the root, any other gives back the
    // handle kept in internalId.
    if (!index.isValid()) return plat::TREE_ROOT;
    return plat::TreeItem{static_cast<uint64_t>(index.internalId())};
}

QModelIndex TreeModelAdapter::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    plat::TreeItem child = tree_.childAt(itemOf(parent), row);
    // A null child means there is no such row, so the index is invalid.
    if (!child) return {};
    return createIndex(row, 0, static_cast<quintptr>(child.value));
}

QModelIndex TreeModelAdapter::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOf(tree_.parentItem(itemOf(child)));
}

int TreeModelAdapter::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    return tree_.childCount(itemOf(parent));
}

int TreeModelAdapter::columnCount(const QModelIndex&) const { return 1; }

bool TreeModelAdapter::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TreeModelAdapter::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const plat::TreeItem item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return plat::toQString(tree_.itemTextRef(item));
    case Qt::FontRole:
        if (tree_.isBold(item)) {
            QFont bold = baseFont_;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::DecorationRole: {
        const int set = tree_.imageList();
        // A negative image list means icons are off; a selected item shows its selected image
        // instead.
        if (set < 0) return {};
        const bool selected = tree_.itemState(item) & plat::TIS_SELECTED;
        const QPixmap icon = treeIcon(set, selected ? tree_.itemSelectedImage(item) : tree_.itemImage(item));
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::SizeHintRole:
        // Width -1 leaves the width to the view; every row gets the control's single item height.
        return QSize(-1, tree_.itemHeight());
    case Qt::ForegroundRole:
        return QBrush(colourOf(tree_.itemColors(item).text));
    case Qt::BackgroundRole:
        return QBrush(colourOf(tree_.itemColors(item).background));
    default:
        return {};
    }
}

QPixmap TreeModelAdapter::treeIcon(int set, int image) const {
    if (set < 0 || set >= TREE_ICON_SETS || image < 0 || image >= TREE_ICONS_PER_SET) return {};
    std::vector<QPixmap>& strip = icons_[static_cast<size_t>(set)];
    // An empty strip marks a set never loaded; after the resize it is never empty again, so a
    // failed image load leaves null pixmaps and is not retried.
    if (strip.empty()) {
        initImages();
        const QPixmap all(treeIconsPath(set));
        strip.resize(TREE_ICONS_PER_SET);
        for (int k = 0; k < TREE_ICONS_PER_SET && !all.isNull(); ++k)
            strip[static_cast<size_t>(k)] = all.copy(k * plat::TreeCtrl::ICON_SIZE, 0, plat::TreeCtrl::ICON_SIZE,
                                                     plat::TreeCtrl::ICON_SIZE);
    }
    return strip[static_cast<size_t>(image)];
}

Qt::ItemFlags TreeModelAdapter::flags(const QModelIndex& index) const {
    // Items are enabled but neither selectable nor editable, since the selection is drawn from the
    // control's colours.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace pleko

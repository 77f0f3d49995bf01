/*
 * Registers the compiled-in images and builds resource paths for the tree icon sets and the
 * application icon.
 */
#include "resources/images/images.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initImagesResource() { Q_INIT_RESOURCE(images); }

namespace pleko {

void initImages() {
    // A function-local static runs its initializer only on the first call.
    static const bool done = (initImagesResource(), true);
    (void)done;
}

QString treeIconsPath(int set) {
    // An out-of-range set falls back to 0, so set 7 gives tree_icons_0.png.
    if (set < 0 || set >= TREE_ICON_SETS) set = 0;
    return QStringLiteral(":/images/tree_icons_%1.png").arg(set);
}

QString appIconPath(int size) { return QStringLiteral(":/images/pleko_%1.png").arg(size); }

}  // namespace pleko

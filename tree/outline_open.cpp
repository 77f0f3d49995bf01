#include "tree/outline_open.h"

namespace pleko {

bool openOutline(OutlineTree& outline, const QString& path) {
    if (!openDocumentFile(outline.document(), path)) return false;
    outline.makeTree(isPlainTextPath(path) ? BUILD_FROM_PLAIN_TEXT : BUILD_AFTER_OPEN);
    return true;
}

}  // namespace pleko

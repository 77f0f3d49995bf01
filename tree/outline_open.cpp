/*
 * Reads a file into the outline's document, runs the optional hook, then builds the tree,
 * converting plain-text files first.
 */
#include "tree/outline_open.h"

namespace pleko {

bool openOutline(OutlineTree& outline, const QString& path, const std::function<void(Document&)>& beforeBuild) {
    if (!openDocumentFile(outline.document(), path)) return false;
    if (beforeBuild) beforeBuild(outline.document());
    outline.makeTree(isPlainTextPath(path) ? BUILD_FROM_PLAIN_TEXT : BUILD_AFTER_OPEN);
    return true;
}

}  // namespace pleko

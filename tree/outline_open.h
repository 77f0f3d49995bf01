#pragma once
// Opening a file as the editor does: the file is read into the document (openDocumentFile) and the tree
// is built from it (a ".txt" file converted from plain text first; links resolved and their lines
// brought up to date; the selection the document keeps restored). The editor's open and the headless
// commands both come here, so they always see the same outline.
#include <QString>
#include <functional>

#include "document/files/document_file.h"
#include "tree/outline_tree.h"

namespace pleko {

// True when the file was read; the build's result and findings are outline.lastBuild(). A file that
// could not be read leaves the document and the tree as they were (the message was shown). beforeBuild
// runs between the read and the build (the editor reads the document's view state there, so the build
// finds the stored selection).
bool openOutline(OutlineTree& outline, const QString& path, const std::function<void(Document&)>& beforeBuild = {});

}  // namespace pleko

/*
 * Opens a file with no window, after swapping a message-collecting prompt into the installed
 * services. It builds a fresh document, tree control and pane, and returns them with the build
 * summary and the collected messages.
 */
#include "tree/document_open.h"

#include "platform/core/services.h"
#include "tree/outline_open.h"

namespace pleko {

OpenedDocument openDocumentForCheck(const QString& path) {
    OpenedDocument out;
    MessageCollector collector;
    plat::Services services = plat::installedServices();
    services.prompt = &collector;
    plat::ServicesOverride guard(services);

    out.document = std::make_unique<Document>();
    out.tree = std::make_unique<plat::TreeCtrl>();
    out.pane = std::make_unique<OutlineTree>(*out.document, *out.tree);
    out.opened = openOutline(*out.pane, path);
    // The summary is read only after a successful open; otherwise it stays default.
    if (out.opened) out.summary = out.pane->lastBuild();
    out.messages = collector.texts;
    return out;
}

}  // namespace pleko

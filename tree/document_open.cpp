#include "tree/document_open.h"

#include "platform/core/services.h"
#include "tree/outline_open.h"

namespace pleko {

namespace {

// A prompt that answers every box safely and keeps its text.
class MessageCollector : public plat::Prompt {
public:
    int message(const plat::MessageRequest& request) override {
        texts.append(request.text);
        return plat::safeAnswer(request.buttons);
    }
    bool run(plat::DialogRequest&) override { return false; }

    QStringList texts;
};

}  // namespace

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
    if (out.opened) out.summary = out.pane->lastBuild();
    out.messages = collector.texts;
    return out;
}

}  // namespace pleko

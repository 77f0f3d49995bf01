#pragma once
// Opening a document as the editor does, without a window: the file is read and the tree built on an
// in-memory tree control (openOutline), and every message the editor would show is collected instead of
// shown. The headless --check, --items and --save-copy commands use it, so they see what the editor sees.
#include <QString>
#include <QStringList>
#include <memory>

#include "document/document.h"
#include "platform/core/prompt.h"
#include "platform/core/tree_ctrl.h"
#include "tree/outline_tree.h"

namespace pleko {

// A prompt that answers every box safely and keeps its text; dialogs are cancelled.
class MessageCollector : public plat::Prompt {
public:
    int message(const plat::MessageRequest& request) override {
        texts.append(request.text);
        return plat::safeAnswer(request.buttons);
    }
    bool run(plat::DialogRequest&) override { return false; }

    QStringList texts;
};

struct OpenedDocument {
    bool opened = false;      // the file was read
    BuildSummary summary;     // what the build found
    QStringList messages;     // every message the editor would have shown, in order
    std::unique_ptr<Document> document;
    std::unique_ptr<plat::TreeCtrl> tree;
    std::unique_ptr<OutlineTree> pane;

    // 0: no message; 1: opened, messages; 2: not opened.
    int exitCode() const { return !opened ? 2 : messages.isEmpty() ? 0 : 1; }
};

// Opens path read-only (write permission is not needed) and builds its tree. Never throws.
OpenedDocument openDocumentForCheck(const QString& path);

}  // namespace pleko

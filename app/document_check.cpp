#include "app/document_check.h"

#include "document/document_file.h"
#include "document/link_scan.h"
#include "document/plain_text.h"
#include "platform/core/cp932.h"
#include "platform/core/services.h"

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

void appendEscaped(std::string& out, const QString& title) {
    QString escaped;
    escaped.reserve(title.size());
    for (QChar c : title) {
        if (c == QLatin1Char('\t')) escaped += QLatin1String("\\t");
        else if (c == QLatin1Char('\\')) escaped += QLatin1String("\\\\");
        else escaped += c;
    }
    out += escaped.toUtf8().toStdString();
}

}  // namespace

DocumentCheck checkDocumentFile(const QString& path, bool keepDocument) {
    DocumentCheck check;
    MessageCollector collector;
    plat::Services services;
    services.prompt = &collector;
    plat::ServicesOverride guard(services);

    auto doc = std::make_unique<Document>();
    check.opened = openDocumentFile(*doc, path, /*requireWritable=*/false);
    if (check.opened) {
        LineBuffer& buffer = doc->documentBuffer();
        if (isPlainTextPath(path)) convertPlainText(buffer);
        const LineReader reader = [&buffer](int i) { return buffer.lineView(i); };
        check.scan = scanItems(buffer.lineCount(), reader);
        LinkScan links = resolveLinks(check.scan, reader);
        rewriteLinkLines(buffer, links);
        check.lines = buffer.lineCount();
        check.items = static_cast<int>(check.scan.items.size());
        check.maxDepth = check.scan.maxWrittenDepth;
        check.links = check.scan.linkCount;
        check.unresolvedLinks = links.unresolved;
    }
    check.messages = collector.texts;
    for (const std::string& problem : check.scan.problems) check.messages.append(plat::toQString(problem));
    if (keepDocument && check.opened) check.document = std::move(doc);
    return check;
}

std::string itemListing(const DocumentCheck& check) {
    std::string out;
    if (!check.document) return out;
    LineBuffer& buffer = check.document->documentBuffer();
    out.reserve(check.scan.items.size() * 48);
    for (size_t k = 0; k < check.scan.items.size(); ++k) {
        const RecognisedItem& item = check.scan.items[k];
        std::string_view first = buffer.lineContent(item.first);
        out += std::to_string(k);
        out += '\t';
        out += std::to_string(item.depth);
        out += '\t';
        out += std::to_string(item.first);
        out += '\t';
        out += std::to_string(item.last - item.first + 1);
        out += '\t';
        appendEscaped(out, plat::toQString(item.link ? first : itemTitle(first)));
        out += '\n';
    }
    return out;
}

bool writeCheckedCopy(DocumentCheck& check, const QString& path) {
    return check.document && writeDocumentCopy(*check.document, path);
}

}  // namespace pleko

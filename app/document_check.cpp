/*
 * Collects what the headless commands report about one file. checkDocumentFile opens the file once
 * and copies the build summary's counts, but only when the open succeeded. itemListing and
 * writeCheckedCopy both work on the document held in that same DocumentCheck. When it holds no
 * document, the listing is empty and the write returns false.
 */
#include "app/document_check.h"

#include "document/files/document_file.h"
#include "platform/core/cp932.h"

namespace pleko {

namespace {

// Each backslash becomes two, so a title holding a backslash followed by "t" comes out as "\\t"
// and stays distinct from a real tab's "\t"; every other character passes unchanged.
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

DocumentCheck checkDocumentFile(const QString& path) {
    DocumentCheck check;
    check.result = openDocumentForCheck(path);
    check.opened = check.result.opened;
    if (check.opened) {
        const BuildSummary& summary = check.result.summary;
        check.lines = summary.lines;
        check.items = summary.items;
        check.maxDepth = summary.maxDepth;
        check.links = summary.links;
        check.unresolvedLinks = summary.unresolvedLinks;
    }
    // Messages are copied even when the open failed, so a file that cannot be read still reports
    // why.
    check.messages = check.result.messages;
    return check;
}

std::string itemListing(const DocumentCheck& check) {
    std::string out;
    const OpenedDocument& opened = check.result;
    if (!opened.document || !opened.tree) return out;
    const Document& doc = *opened.document;
    const LineBuffer& buffer = opened.document->documentBuffer();
    out.reserve(static_cast<size_t>(doc.itemCount()) * 48);
    for (int k = 0; k < doc.itemCount(); ++k) {
        const ItemRecord record = doc.items().record(k);
        std::string_view first = buffer.lineContent(record.first);
        out += std::to_string(k);
        out += '\t';
        // A negative depth from the tree is listed as 0, so the column never goes below zero.
        out += std::to_string(std::max(0, opened.tree->depthOf(record.handle)));
        out += '\t';
        out += std::to_string(record.first);
        out += '\t';
        // The record's line range is inclusive: first 10 and last 12 give a count of 3.
        out += std::to_string(record.last - record.first + 1);
        out += '\t';
        // Link items show their first line exactly as stored; every other item shows the title
        // that itemTitle takes from its first line.
        appendEscaped(out, plat::toQString(doc.items().isLinkLine(k) ? first : itemTitle(first)));
        out += '\n';
    }
    return out;
}

bool writeCheckedCopy(DocumentCheck& check, const QString& path) {
    return check.result.document && writeDocumentCopy(*check.result.document, path);
}

}  // namespace pleko

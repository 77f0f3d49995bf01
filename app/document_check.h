#pragma once
// What the headless --check, --items and --save-copy commands see of a file: it is opened as the editor
// opens it (read, plain text converted for ".txt", the tree built on an in-memory tree control, links
// resolved and their lines brought up to date) while every message the editor would show is collected
// instead of shown.
#include <QString>
#include <QStringList>
#include <string>

#include "tree/document_open.h"

namespace pleko {

inline constexpr int MAX_REPORTED_PROBLEMS = 20;

struct DocumentCheck {
    bool opened = false;
    int lines = 0;            // buffer lines, the empty last line after a final line end included
    int items = 0;            // item records
    int maxDepth = 0;         // deepest depth of an item in the tree
    int links = 0;            // link items
    int unresolvedLinks = 0;
    QStringList messages;     // the editor's messages, in order
    OpenedDocument result;    // the document, its tree and its pane

    // 0: no message; 1: opened, messages; 2: not opened.
    int exitCode() const { return !opened ? 2 : messages.isEmpty() ? 0 : 1; }
};

// Opens path read-only and checks it.
DocumentCheck checkDocumentFile(const QString& path);

// One line per item record: index, depth, first line, line count, title (UTF-8, tab and backslash
// escaped); a link item's title is its link line as stored.
std::string itemListing(const DocumentCheck& check);

// Writes the checked document's text to path as Save writes it. False on failure.
bool writeCheckedCopy(DocumentCheck& check, const QString& path);

}  // namespace pleko

#pragma once
// SessionJournal: the recovery journal of one open document. It records the document's buffer changes
// in memory (JournalRecorder) and hands whole groups to its writer thread (JournalWriter); the UI thread
// never touches a journal file itself.
//
// A clean point (open, successful save, new or emptied document) starts a generation whose base is the
// file as opened or saved, or the document buffer's bytes when there is no such file. Groups wait in
// memory until the document first has unsaved changes; from then on each group goes to the writer as it
// ends. endGroup() runs between user actions only. A document that is closed (saved or not) removes its
// journal; a crash leaves it for the next start.
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "document/files/file_identity.h"
#include "document/journal/journal_recorder.h"
#include "document/journal/journal_writer.h"

namespace pleko {

class Document;

class SessionJournal {
public:
    // Starts recording doc's buffers into a new journal in folder.
    SessionJournal(Document& doc, const QString& folder);
    // Stops recording; the writer drains its queue for at most its drain limit. The files stay.
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    // A clean point. path: the file just opened or saved (with its identity then), or empty for an
    // untitled document. linkable: the document buffer holds exactly the file's bytes (else they are
    // handed to the writer as the base).
    void cleanPoint(const QString& path, const FileIdentity& identity, bool linkable);
    // A restored document: its header names the original file (path, identity) while the base is the
    // restored document buffer; the restored state is unsaved and is written at once.
    void restoredPoint(const journal::Header& original, const std::string& title);
    // Between two user actions: closes the open group when it holds changes or the unsaved state
    // changed, and hands it on.
    void endGroup(bool unsaved, const std::string& title);
    // The document was closed or saved away: its journal's files go.
    void remove();
    // The writer's first failure since the last call, once.
    std::optional<QString> takeError() { return writer_->takeError(); }

    journal::JournalWriter& writer() noexcept { return *writer_; }

private:
    void startGeneration(journal::Header header, const QString& source, std::optional<std::string> baseBytes);

    Document& doc_;
    journal::JournalRecorder recorder_;
    std::unique_ptr<journal::JournalWriter> writer_;
    std::string held_;          // closed groups kept back while nothing is unsaved yet
    bool writing_ = false;      // the generation has had unsaved changes: groups go to the writer
    bool lastUnsaved_ = false;  // the unsaved state of the last group
};

}  // namespace pleko

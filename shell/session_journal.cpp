/*
 * Wires one document's two buffers to a journal recorder and a background writer, and decides when
 * recorded groups reach the writer. The constructor attaches the recorder to both buffers and
 * installs it as the document's journal; the destructor undoes both. Each clean point or restored
 * point starts a new generation and drops whatever the recorder and held_ still hold. endGroup
 * keeps closed groups in held_ until the first unsaved group arrives, then passes them on together
 * with every later group.
 */
#include "shell/session_journal.h"

#include <QDateTime>
#include <utility>

#include "document/document.h"
#include "document/journal/journal_files.h"

namespace pleko {

using namespace journal;

SessionJournal::SessionJournal(Document& doc, const QString& folder)
    : doc_(doc), writer_(std::make_unique<JournalWriter>(folder, newJournalStem())) {
    recorder_.attach(doc.documentBuffer(), doc.editBuffer());
    doc.setJournal(&recorder_);
}

SessionJournal::~SessionJournal() {
    // The document's journal pointer is cleared before the recorder detaches, so the document
    // never calls into a detached recorder.
    doc_.setJournal(nullptr);
    recorder_.detach();
}

void SessionJournal::startGeneration(Header header, const QString& source, std::optional<std::string> baseBytes) {
    // A generation starts empty: pending records, held groups and both flags are reset before the
    // writer begins the new base.
    recorder_.discard();
    held_.clear();
    writing_ = false;
    lastUnsaved_ = false;
    writer_->startGeneration(header, source, std::move(baseBytes));
    // The edit buffer holds the current item as loaded: the generation starts with that load.
    if (const std::optional<EditLoad>& load = recorder_.lastEditLoad()) recorder_.recordEditLoad(*load);
}

void SessionJournal::cleanPoint(const QString& path, const FileIdentity& identity, bool linkable) {
    Header header;
    if (!path.isEmpty() && identity.exists) {
        header.pathUtf8 = path.toStdString();
        header.fileSize = identity.size;
        // identity.modifiedNs is in nanoseconds and the header stores milliseconds; e.g.
        // 1500000000 ns becomes 1500 ms.
        header.fileMtimeMs = identity.modifiedNs / 1000000;
        header.fileInode = identity.inode;
    }
    // Without a path or an existing file the header path stays empty, so the buffer's bytes become
    // the base even when linkable is true.
    const bool link = linkable && !header.pathUtf8.empty();
    startGeneration(header, link ? path : QString(),
                    link ? std::nullopt : std::optional<std::string>(doc_.documentBuffer().toBytes()));
}

void SessionJournal::restoredPoint(const Header& original, const std::string& title) {
    Header header = original;
    // The copy keeps the original path and file identity but takes the current format version;
    // base size and hash are zeroed because the base is the restored buffer's bytes, not the file.
    header.version = FORMAT_VERSION;
    header.baseSize = 0;
    header.baseHash = 0;
    startGeneration(header, QString(), doc_.documentBuffer().toBytes());
    // Ending a group as unsaved right away sets writing_, so the restored base and this first
    // group reach the writer at once.
    endGroup(true, title);
}

void SessionJournal::endGroup(bool unsaved, const std::string& title) {
    // Nothing happens when no records are open and the unsaved state matches the last group's; a
    // change of state alone still closes a group so the new flag is recorded.
    if (!recorder_.hasOpenRecords() && unsaved == lastUnsaved_) return;
    lastUnsaved_ = unsaved;
    recorder_.endGroup({unsaved, QDateTime::currentMSecsSinceEpoch(), title});
    held_ += recorder_.takeClosedGroups();
    if (unsaved) writing_ = true;
    // std::exchange hands over all held text and leaves held_ empty, so each group is appended
    // exactly once.
    if (writing_) writer_->append(std::exchange(held_, std::string()));
}

void SessionJournal::remove() {
    recorder_.discard();
    held_.clear();
    writing_ = false;
    lastUnsaved_ = false;
    writer_->remove();
}

}  // namespace pleko

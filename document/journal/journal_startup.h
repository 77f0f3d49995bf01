#pragma once
// What start-up does with the journals another run left: which to offer for restoring, which to remove,
// the question's text, and putting declined or unreadable journals aside in old/.
//
// A journal whose lock cannot be taken belongs to a running instance: it is not offered, moved or
// removed. The locks of the offered journals are held (in the entries) until the question is answered.
#include <QDateTime>
#include <QString>
#include <vector>

#include "document/journal/journal_files.h"
#include "document/journal/journal_reader.h"

namespace pleko::journal {

struct FoundJournal {
    QString stem;
    JournalPaths paths;
    Summary summary;           // status Ok (with its last state unsaved) or Unreadable / NewerFormat
    bool fileChanged = false;  // the file's size, mtime or inode differ from the clean point's (or it is gone)
    JournalLock lock;          // held
};

struct FolderScan {
    std::vector<FoundJournal> offered;  // unsaved last state, or unreadable; sorted by stem
    int removed = 0;                    // journals whose last state was saved or that held no group
};

// Goes through folder: journals held elsewhere are left alone; journals with nothing unsaved are deleted;
// the rest are returned with their locks held. A folder that is missing, or a file, gives nothing.
FolderScan scanRecoveryFolder(const QString& folder);

// True when the file named by the header is not the one the clean point saw (untitled: never).
bool fileIdentityDiffers(const Header& header);

// Moves the journal's base and log into folder/old/ (created 0700), then lets its lock file go.
bool moveToOld(const QString& folder, FoundJournal& journal);
// Deletes the files in oldFolder last changed more than 14 days before now; returns how many.
int removeExpiredOldJournals(const QString& oldFolder, const QDateTime& now);

// The question's text: the list of at most MAX_LISTED journals (then "ほか %d 件") in its frame.
constexpr int MAX_LISTED = 20;
QString recoveryQuestion(const std::vector<FoundJournal>& journals);
// One line of the list: "・" + file name or "無題", the item's title, the time of the last record, and the
// note when the file changed; "・（読めません）" for an unreadable journal.
QString recoveryListLine(const FoundJournal& journal);

}  // namespace pleko::journal

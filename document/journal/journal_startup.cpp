/*
 * Decides at start-up what to do with journals left in the recovery folder. scanRecoveryFolder
 * takes each journal's lock, scans its log, deletes journals with nothing unsaved, and returns the
 * rest with their locks held, each marked when its file changed on disk. moveToOld and
 * removeExpiredOldJournals put declined journals aside and later age them out. recoveryQuestion
 * and recoveryListLine build the question's text from the offered entries.
 */
#include "document/journal/journal_startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/cp932.h"
#include "platform/core/paths.h"

namespace pleko::journal {

namespace {

constexpr int KEEP_OLD_DAYS = 14;

// A log that cannot be opened gives empty bytes, which scanJournal sees as having no header.
std::string readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The result is ignored: a file that is already gone is no error.
void unlinkPath(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

}  // namespace

bool fileIdentityDiffers(const Header& header) {
    if (header.pathUtf8.empty()) return false;
    struct stat st {};
    // A file that cannot be stat'ed, for example a deleted one, counts as changed.
    if (::stat(QFile::encodeName(QString::fromStdString(header.pathUtf8)).constData(), &st) != 0) return true;
    // The nanoseconds are truncated to whole milliseconds: tv_sec 5 and tv_nsec 250999999 give
    // 5250.
    const int64_t mtimeMs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return !S_ISREG(st.st_mode) || st.st_size != header.fileSize || mtimeMs != header.fileMtimeMs ||
           static_cast<uint64_t>(st.st_ino) != header.fileInode;
}

FolderScan scanRecoveryFolder(const QString& folder) {
    FolderScan scan;
    if (!QFileInfo(folder).isDir()) return scan;
    for (const QString& stem : journalStems(folder)) {
        FoundJournal j;
        j.stem = stem;
        j.paths = JournalPaths::of(folder, stem);
        // Acquisition fails while another instance holds the lock; such journals are neither
        // scanned nor touched.
        if (!j.lock.acquire(j.paths.lock, true)) continue;  // a running instance's
        j.summary = scanJournal(readAll(j.paths.log));
        // Only a successfully scanned journal can be deleted: either it has no complete group, or
        // its last group's state is saved. Unreadable and NewerFormat journals are always offered.
        const bool nothingUnsaved =
            j.summary.status == ReadStatus::Ok && (!j.summary.state || !j.summary.state->unsaved);
        if (nothingUnsaved) {
            unlinkPath(j.paths.log);
            unlinkPath(j.paths.base);
            unlinkPath(j.paths.lock);
            ++scan.removed;
            continue;
        }
        // The header is compared only when the scan succeeded.
        if (j.summary.status == ReadStatus::Ok) j.fileChanged = fileIdentityDiffers(j.summary.header);
        scan.offered.push_back(std::move(j));
    }
    return scan;
}

bool moveToOld(const QString& folder, FoundJournal& journal) {
    const QString old = folder + QStringLiteral("/old");
    if (!ensureFolder(old)) return false;
    bool ok = true;
    // rename is called before `&& ok`, so the log is still moved when moving the base failed.
    for (const QString& path : {journal.paths.base, journal.paths.log}) {
        if (!QFileInfo::exists(path)) continue;
        const QString target = old + QLatin1Char('/') + plat::fileNamePart(path);
        ok = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0 && ok;
    }
    // The lock file is deleted only when both moves succeeded, but the lock itself is released
    // either way.
    if (ok) unlinkPath(journal.paths.lock);
    journal.lock.release();
    return ok;
}

int removeExpiredOldJournals(const QString& oldFolder, const QDateTime& now) {
    int removed = 0;
    const QDateTime limit = now.addDays(-KEEP_OLD_DAYS);
    for (const QFileInfo& info : QDir(oldFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        // Counts only successful removals. Every file older than the limit is removed, not just
        // journal files.
        if (info.lastModified() < limit && QFile::remove(info.filePath())) ++removed;
    }
    return removed;
}

QString recoveryListLine(const FoundJournal& journal) {
    const QString bullet = QStringLiteral("・");
    // An unreadable journal, or one without any group, gets a fixed line.
    if (journal.summary.status != ReadStatus::Ok || !journal.summary.state) return bullet + QStringLiteral("（読めません）");
    const Header& h = journal.summary.header;
    const GroupState& s = *journal.summary.state;
    QString line = bullet + (h.pathUtf8.empty() ? QStringLiteral("無題") : plat::fileNamePart(QString::fromStdString(h.pathUtf8)));
    const QString title = plat::toQString(s.title);
    if (!title.isEmpty()) line += QStringLiteral("  ") + title;
    line += QStringLiteral("  ") +
            QDateTime::fromMSecsSinceEpoch(s.timeMs).toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (journal.fileChanged) line += QStringLiteral(" ※ファイルはその後変更されています");
    return line;
}

QString recoveryQuestion(const std::vector<FoundJournal>& journals) {
    QStringList lines;
    const int count = static_cast<int>(journals.size());
    // With 23 journals, 20 lines are listed and then "ほか 3 件".
    for (int i = 0; i < count && i < MAX_LISTED; ++i) lines << recoveryListLine(journals[static_cast<size_t>(i)]);
    if (count > MAX_LISTED) lines << QStringLiteral("ほか %1 件").arg(count - MAX_LISTED);
    return QStringLiteral("前回の終了時に保存されていなかった変更があります。\n\n%1\n\n復元しますか？").arg(lines.join(QLatin1Char('\n')));
}

}  // namespace pleko::journal

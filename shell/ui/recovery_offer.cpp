/*
 * Clears expired journals out of old/, scans the recovery folder, asks one yes/no/cancel question
 * for all offered journals, then restores or sets aside each of them and reports how many were
 * restored.
 */
#include "shell/ui/recovery_offer.h"

#include <QDateTime>
#include <QFile>
#include <optional>
#include <string>

#include "document/journal/journal_startup.h"
#include "platform/core/message_box.h"

namespace pleko {

namespace {

std::optional<std::string> readAll(const QString& path) {
    QFile file(path);
    // Only a failed open gives nullopt; an empty file gives an empty string.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

int offerRecovery(const QString& folder, const RestoreJournal& restoreInto) {
    using namespace journal;
    removeExpiredOldJournals(folder + QStringLiteral("/old"), QDateTime::currentDateTime());
    FolderScan scan = scanRecoveryFolder(folder);
    if (scan.offered.empty()) return 0;
    const int answer = plat::messageBox(recoveryQuestion(scan.offered), plat::MB_YESNOCANCEL);
    // Cancel touches nothing, so the same journals are offered at the next start.
    if (answer == plat::IDCANCEL) return 0;
    int restored = 0;
    for (FoundJournal& found : scan.offered) {
        // Journals whose summary is not Ok are never replayed, even on Yes.
        if (answer == plat::IDYES && found.summary.status == ReadStatus::Ok) {
            const std::optional<std::string> log = readAll(found.paths.log);
            const std::optional<std::string> base = readAll(found.paths.base);
            if (log && base) {
                const Replay replay = replayJournal(*log, *base);
                // A failed replay, a replay without a document, or restoreInto refusing all fall
                // through to moveToOld below.
                if (replay.summary.status == ReadStatus::Ok && replay.document && restoreInto(replay, found)) {
                    // The restored document journals itself anew: this journal's work is done.
                    QFile::remove(found.paths.log);
                    QFile::remove(found.paths.base);
                    QFile::remove(found.paths.lock);
                    ++restored;
                    continue;
                }
            }
        }
        // Every journal not restored ends here: all of them on No, and on Yes those unreadable,
        // failed or refused.
        moveToOld(folder, found);
    }
    return restored;
}

}  // namespace pleko

#pragma once
// The start-up offer to restore the work a crashed run left unsaved. It runs once, after the main
// window shows and before resume: one question for every journal nobody holds whose last state is
// unsaved (or that cannot be read). はい restores each readable one into a document window; いいえ puts
// them aside in the recovery folder's old/ (deleted after 14 days); キャンセル leaves them for the next
// start.
#include <QString>
#include <functional>

namespace pleko {

namespace journal {
struct FoundJournal;
struct Replay;
}  // namespace journal

// restoreInto gets each readable journal's replay; it returns false when it could not take it. Returns
// how many journals were restored.
using RestoreJournal = std::function<bool(const journal::Replay&, const journal::FoundJournal&)>;
int offerRecovery(const QString& folder, const RestoreJournal& restoreInto);

}  // namespace pleko

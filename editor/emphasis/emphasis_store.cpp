/*
 * Keeps every emphasis set in memory as one record list, mirrored in a primary file and a backup
 * copy in one folder. load reads the primary file, falls back to the backup on damage, ensures a
 * leading header and rebuilds the name list. storeSet first reloads when the primary changed on
 * disk, then splices in the set's rules and saves both files. Every read or write ends by
 * recording the primary's size and time, which reloadIfChanged compares against. Damage flags set
 * by load make the next save move the damaged file aside before writing.
 */
#include "editor/emphasis/emphasis_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "editor/emphasis/emphasis_file.h"
#include "platform/core/message_box.h"
#include "platform/core/safe_writer.h"

namespace pleko {

namespace {

QString message(const char* utf8, const QString& file) { return QString::fromUtf8(utf8).arg(QDir::toNativeSeparators(file)); }

}  // namespace

EmphasisStore::EmphasisStore(QString folder) : folder_(std::move(folder)) {}

// An empty folder gives the bare file name, which Qt resolves against the current directory.
QString EmphasisStore::path(const char* name) const { return folder_.isEmpty() ? QString(name) : folder_ + "/" + name; }

EmphasisStore::Read EmphasisStore::readFile(const QString& file) {
    records_.clear();
    const QFileInfo info(file);
    if (!info.exists()) return Read::Missing;
    QFile f(file);
    // A path that exists but is not a readable regular file counts as damaged, not missing.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return Read::Damaged;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return Read::Damaged;
    // An empty file is treated as missing, because the parser would fail on it for want of a count
    // and report damage.
    if (bytes.isEmpty()) return Read::Missing;
    return parseEmphasisFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), records_)
               ? Read::Good
               : Read::Damaged;
}

void EmphasisStore::load() {
    datDamaged_ = bkpDamaged_ = false;
    const QString dat = path(FILE_NAME);
    if (readFile(dat) == Read::Damaged) {
        plat::messageBox(message("%1 を読めませんでした。", dat));
        datDamaged_ = true;
        // Copied because readFile clears records_ before reading the backup.
        std::vector<EmphasisRule> partial = records_;
        const QString bkp = path(BACKUP_NAME);
        const Read backup = readFile(bkp);
        if (backup == Read::Damaged) {
            plat::messageBox(message("%1 を読めませんでした。", bkp));
            bkpDamaged_ = true;
        }
        // Without a good copy the records read before the damage are what is left.
        if (backup != Read::Good) records_ = std::move(partial);
    }
    giveHeaderToLeadingRules();
    rebuildNames();
    noteDiskState();
}

void EmphasisStore::giveHeaderToLeadingRules() {
    if (records_.empty() || records_.front().header) return;
    // Names are rebuilt first so that firstFreeName avoids names of sets already further down the
    // list.
    rebuildNames();
    records_.insert(records_.begin(), EmphasisRule::setHeader(firstFreeName()));
}

void EmphasisStore::rebuildNames() {
    names_.clear();
    for (const EmphasisRule& r : records_)
        if (r.header) names_.push_back(r.text);
}

void EmphasisStore::noteDiskState() {
    const QFileInfo info(path(FILE_NAME));
    diskSize_ = info.exists() ? info.size() : -1;
    diskTime_ = info.exists() ? info.lastModified() : QDateTime();
}

void EmphasisStore::reloadIfChanged() {
    const QFileInfo info(path(FILE_NAME));
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (size == diskSize_ && time == diskTime_) return;
    // Changed by another instance: its sets are the current ones. A damaged file keeps this store.
    std::vector<EmphasisRule> kept = std::move(records_);
    if (readFile(path(FILE_NAME)) == Read::Damaged) records_ = std::move(kept);
    giveHeaderToLeadingRules();
    rebuildNames();
    noteDiskState();
}

bool EmphasisStore::save() {
    const std::string bytes = serializeEmphasisFile(records_);
    bool ok = true;
    for (const char* name : {FILE_NAME, BACKUP_NAME}) {
        const QString file = path(name);
        bool& damaged = name == FILE_NAME ? datDamaged_ : bkpDamaged_;
        // Each file's damage flag is handled at most once. It is cleared here, so later saves
        // overwrite the file normally.
        if (damaged) {
            // Keep the damaged file beside the new one rather than overwrite what it may still hold.
            const QString bad = file + ".bad";
            if (QFileInfo(file).isFile()) {
                // The old .bad file is removed first, because QFile::rename does not replace an
                // existing target.
                QFile::remove(bad);
                QFile::rename(file, bad);
            }
            damaged = false;
        }
        if (!plat::writeFileSafely(file, bytes)) {
            plat::messageBox(message("%1 を保存できませんでした。", file));
            ok = false;
            // After a failed write the loop stops, so the backup is not overwritten when the
            // primary could not be written.
            break;
        }
    }
    // Recorded even after a failure, so a partly written state is not later taken as a change by
    // another instance.
    noteDiskState();
    return ok;
}

bool EmphasisStore::hasSet(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::vector<EmphasisRule> EmphasisStore::fetchSet(const std::string& name) const {
    std::vector<EmphasisRule> out;
    if (name.empty()) return out;
    auto it = std::find_if(records_.begin(), records_.end(), [&](const EmphasisRule& r) { return r.header && r.text == name; });
    if (it == records_.end()) return out;
    for (++it; it != records_.end() && !it->header; ++it) {
        out.push_back(*it);
        // Copies leave fetchSet with progress 0, whatever state the store's records were in.
        out.back().progress = 0;
    }
    return out;
}

bool EmphasisStore::storeSet(const std::vector<EmphasisRule>& rules, const std::string& name, const std::string& newName) {
    // Reloading first keeps sets that another instance stored since our last read; only this set
    // is then replaced.
    reloadIfChanged();
    auto head = std::find_if(records_.begin(), records_.end(), [&](const EmphasisRule& r) { return r.header && r.text == name; });
    if (head == records_.end()) {
        records_.push_back(EmphasisRule::setHeader(newName.empty() ? name : newName));
        // A new set is appended with its header, and head points at it, so the erase below removes
        // nothing.
        head = records_.end() - 1;
    } else if (!newName.empty()) {
        head->text = newName;
    }
    // The set's rules run from after its header to the next header or the end of the list.
    auto end = std::find_if(head + 1, records_.end(), [](const EmphasisRule& r) { return r.header; });
    // erase invalidates head, so the returned iterator gives the insertion point directly after
    // the header.
    const auto at = records_.erase(head + 1, end);
    std::vector<EmphasisRule> copies;
    for (const EmphasisRule& r : rules) {
        // Headers and rules with empty text are dropped, because a zero length field would read
        // back as a header.
        if (r.header || r.text.empty()) continue;
        copies.push_back(r);
        copies.back().progress = 0;
    }
    records_.insert(at, copies.begin(), copies.end());
    rebuildNames();
    return save();
}

std::string EmphasisStore::firstFreeName(const std::vector<std::string>& taken) const {
    // Counts up from 1, so with "untitle 1" and "untitle 3" taken the result is "untitle 2".
    for (int n = 1;; ++n) {
        std::string candidate = "untitle " + std::to_string(n);
        if (!hasSet(candidate) && std::find(taken.begin(), taken.end(), candidate) == taken.end()) return candidate;
    }
}

}  // namespace pleko

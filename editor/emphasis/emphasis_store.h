#pragma once
// EmphasisStore: every emphasis set of the installation, as the records of "kych.dat" in the user
// folder (a header per set, its rules after it), and the list of set names in store order.
//
// Saving writes "kych.dat" and then its copy "kych.bkp", each through the safe writer. A damaged
// "kych.dat" is reported and "kych.bkp" is read instead; a damaged file is renamed "*.bad" before the
// first save, so nothing the user had is overwritten. A "kych.dat" that another instance changed on
// disk (size or time) is read again before a set is stored, and storing a set replaces only that set.
// Failures are shown as messages; nothing throws.
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "editor/emphasis/emphasis_rule.h"

namespace pleko {

class EmphasisStore {
public:
    static constexpr const char* FILE_NAME = "kych.dat";
    static constexpr const char* BACKUP_NAME = "kych.bkp";

    // folder: where the two files live (the user folder in the program).
    explicit EmphasisStore(QString folder = {});

    // Reads "kych.dat" (or, when it is damaged, "kych.bkp"); a missing or empty file gives an empty
    // store. Records before the first header get a header "untitle N" (the first name free).
    void load();
    // Writes both files. False (after a message) when either could not be written; the store is kept.
    bool save();
    // Reads "kych.dat" again when it changed on disk since this store last read or wrote it.
    void reloadIfChanged();

    const std::vector<EmphasisRule>& records() const noexcept { return records_; }
    const std::vector<std::string>& names() const noexcept { return names_; }
    bool hasSet(const std::string& name) const;
    // The rules of the named set without its header; empty for an empty or unknown name.
    std::vector<EmphasisRule> fetchSet(const std::string& name) const;
    // Replaces the named set's rules by `rules` (a new set at the end when there is none, named newName
    // when given, else name), renames it to newName when given, then saves. Rules with an empty string
    // are left out. False when the save failed (the store keeps the change).
    bool storeSet(const std::vector<EmphasisRule>& rules, const std::string& name, const std::string& newName = {});
    // "untitle N" with the first N from 1 that no set (and no name in `taken`) uses.
    std::string firstFreeName(const std::vector<std::string>& taken = {}) const;

private:
    QString path(const char* name) const;
    // Reads one file into records_; false when it is damaged (records_ then holds what was read).
    enum class Read { Missing, Good, Damaged };
    Read readFile(const QString& file);
    void noteDiskState();
    void rebuildNames();
    void giveHeaderToLeadingRules();

    QString folder_;
    std::vector<EmphasisRule> records_;
    std::vector<std::string> names_;
    bool datDamaged_ = false;
    bool bkpDamaged_ = false;
    qint64 diskSize_ = -1;
    QDateTime diskTime_;
};

}  // namespace pleko

// MacroLibrary: scanning, adding, deleting and swapping the numbered macro files.
#include "textview/macros/macro_library.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "platform/core/file_probe.h"
#include "platform/core/user_folder.h"

namespace pleko {

namespace {

// Refuses when anything already exists at the target, so a rename never replaces another macro;
// the paths go to std::rename in the file system's encoding through QFile::encodeName.
bool renameIfFree(const QString& from, const QString& to) {
    if (plat::fileProbe().status(to).exists) return false;
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The numbers of the plain macro files in folder, ascending.
std::vector<int> numbersIn(const QString& folder) {
    std::vector<int> numbers;
    // The wildcard also lists names such as "km007.kmd" or "km0.kmd"; macroFileNumber gives 0 for
    // the first, and the range check drops both. Hidden files are included.
    const QStringList names = QDir(folder).entryList({QStringLiteral("km*.kmd")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const int n = macroFileNumber(name);
        if (n < 1 || n > MacroLibrary::MAX_MACROS) continue;
        if (!plat::fileProbe().status(folder + QLatin1Char('/') + name).isRegular) continue;
        numbers.push_back(n);
    }
    // The listing comes back in name order, where "km10.kmd" sorts before "km2.kmd", so the
    // numbers are sorted again.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

// Renames go through rename_, which starts as renameIfFree until setRenameHook replaces it.
MacroLibrary::MacroLibrary(QString folder) : folder_(std::move(folder)), rename_(renameIfFree) {}

QString MacroLibrary::pathOf(int number) const { return folder_ + QLatin1Char('/') + macroFileName(number); }

bool MacroLibrary::renameNumber(int from, int to) { return rename_(pathOf(from), pathOf(to)); }

void MacroLibrary::scan() {
    std::vector<int> numbers = numbersIn(folder_);
    if (plat::fileProbe().status(pathOf(0)).isRegular) {
        int free = 1;
        // numbers is sorted, so this counts up while the numbers run without a hole: {1, 2, 4}
        // gives free = 3, and {} gives 1.
        for (int n : numbers) {
            if (n != free) break;
            ++free;
        }
        // With 100 files, or when the rename is refused, "km0.kmd" stays where it is for a later
        // scan.
        if (free <= MAX_MACROS && renameNumber(0, free)) {
            numbers.push_back(free);
            std::sort(numbers.begin(), numbers.end());
        }
    }
    int wanted = 1;
    for (int n : numbers) {
        // numbers is sorted and has no duplicates, so wanted is never above n. For {1, 3, 4}, 3
        // becomes 2 and 4 becomes 3.
        if (n != wanted && !renameNumber(n, wanted)) break;  // the rest keep their numbers
        ++wanted;
    }
    // The folder is listed again instead of trusting numbers, so the entries show what the renames
    // actually did.
    readEntries();
}

void MacroLibrary::rescan() { readEntries(); }

void MacroLibrary::readEntries() {
    entries_.clear();
    // A file whose name cannot be read still makes an entry, with an empty name.
    for (int n : numbersIn(folder_)) entries_.push_back({n, readMacroName(pathOf(n))});
}

MacroLibrary::AddResult MacroLibrary::add(std::string_view name, const std::vector<std::string>& steps) {
    rescan();
    if (full()) return AddResult::Full;
    // The next number after the last file: numbers {1, 2, 3} give 4.
    int number = entries_.empty() ? 1 : entries_.back().number + 1;
    // For example, 99 files numbered 1, 2 and 4 ... 100 give 101 here, and the loop below picks 3.
    if (number > MAX_MACROS) {
        // Numbers were left with holes (a rename refused): the lowest free one.
        number = 1;
        for (const Entry& e : entries_) {
            if (e.number != number) break;
            ++number;
        }
    }
    plat::ensureUserDir();
    QDir().mkpath(folder_);
    // The list is read again only after a successful write, so a failed write adds no entry.
    if (!writeMacroFile(pathOf(number), name, steps)) return AddResult::WriteFailed;
    rescan();
    return AddResult::Added;
}

bool MacroLibrary::load(int index, std::string_view name, MacroFile& out) {
    rescan();
    // The index points into the list just read again; the name check refuses when another macro
    // now sits at that place.
    if (index < 0 || index >= count() || entries_[index].name != name) return false;
    return readMacroFile(pathOf(entries_[index].number), out);
}

bool MacroLibrary::remove(int index, std::string_view name) {
    rescan();
    if (index < 0 || index >= count() || entries_[index].name != name) return false;
    // The file is deleted before anything moves. For files 1 ... 5, deleting number 2 renames 3 to
    // 2, 4 to 3 and 5 to 4; free is always the number just vacated.
    if (!QFile::remove(pathOf(entries_[index].number))) return false;
    int free = entries_[index].number;
    for (size_t i = static_cast<size_t>(index) + 1; i < entries_.size(); ++i) {
        // After a refused rename, the later files keep their numbers. The delete still counts as
        // done.
        if (!renameNumber(entries_[i].number, free)) break;
        free = entries_[i].number;
    }
    rescan();
    return true;
}

bool MacroLibrary::swap(int index, std::string_view name, int to) {
    rescan();
    if (index < 0 || index >= count() || to < 0 || to >= count() || entries_[index].name != name) return false;
    if (to == index) return true;
    const int a = entries_[index].number;
    const int b = entries_[to].number;
    // A leftover km0 from an earlier crash is placed by the next start; never overwrite it.
    if (plat::fileProbe().status(pathOf(0)).exists) return false;
    // The swap takes three renames, a to 0, b to a, then 0 to b; each failure below undoes the
    // renames made so far.
    bool done = renameNumber(a, 0);
    if (done && !renameNumber(b, a)) {
        renameNumber(0, a);
        done = false;
    }
    // If restoring fails as well, "km0.kmd" is left behind for the next scan to place.
    if (done && !renameNumber(0, b)) {
        // b's file now carries a; put both back as they were.
        if (renameNumber(a, b)) renameNumber(0, a);
        done = false;
    }
    // The list is read again after a failed swap too, so the entries match whatever the renames
    // left.
    rescan();
    return done;
}

int wrappedMoveTarget(int index, int places, int count) {
    if (count <= 0) return -1;
    // In C++, % keeps the sign of the dividend: index 0 with places -1 and count 5 gives -1, which
    // becomes 4. Index 4 with places 1 gives 0.
    const int t = (index + places) % count;
    return t < 0 ? t + count : t;
}

}  // namespace pleko

#pragma once
// MacroLibrary: the stored keyboard macros of one folder (the per-user folder), files "km1.kmd" ...
// "km100.kmd", listed by number. Entry i is normally file i + 1; each entry keeps its file's number so
// that a file that could not be renamed is still run, deleted and moved as itself.
//
// scan() at start: a leftover "km0.kmd" (a move cut short) takes the lowest free number, then the gaps
// are closed (each file takes the lowest missing number below it, in order). Only plain files named
// km<1..100>.kmd count ("km007.kmd", folders and higher numbers are left alone).
//
// Delete and move re-scan first (another instance may have changed the folder) and act only when the
// entry still carries the name the caller showed. A name joins the list only after its file was written.
// Every rename goes through the rename hook, so tests can stop the program at any of them; a restart's
// scan then finds each macro once.
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "textview/macros/macro_file.h"

namespace pleko {

class MacroLibrary {
public:
    static constexpr int MAX_MACROS = 100;

    struct Entry {
        int number = 0;
        std::string name;
    };
    // Renames from to to (bare paths); true on success. The default refuses to replace an existing file.
    using RenameHook = std::function<bool(const QString& from, const QString& to)>;

    explicit MacroLibrary(QString folder);

    void setRenameHook(RenameHook hook) { rename_ = std::move(hook); }
    const QString& folder() const noexcept { return folder_; }

    // Reads the folder: leftover "km0.kmd", gap closing, the names.
    void scan();
    // Reads the folder again without renaming anything.
    void rescan();

    const std::vector<Entry>& entries() const noexcept { return entries_; }
    int count() const noexcept { return static_cast<int>(entries_.size()); }
    bool full() const noexcept { return count() >= MAX_MACROS; }
    QString pathOf(int number) const;

    enum class AddResult { Added, Full, WriteFailed };
    // Writes a new macro file after the last one and appends its name.
    AddResult add(std::string_view name, const std::vector<std::string>& steps);

    // The steps of entry index when it still is the macro named name; false otherwise (or unreadable,
    // or over the size limit).
    bool load(int index, std::string_view name, MacroFile& out);
    // Deletes entry index (named name) and moves the following files one number down.
    bool remove(int index, std::string_view name);
    // Swaps entry index (named name) with entry `to`, through "km0.kmd".
    bool swap(int index, std::string_view name, int to);

private:
    void readEntries();
    bool renameNumber(int from, int to);

    QString folder_;
    std::vector<Entry> entries_;
    RenameHook rename_;
};

// Where move up or down lands: places away from index (negative: up), wrapping around the ends.
int wrappedMoveTarget(int index, int places, int count);

}  // namespace pleko

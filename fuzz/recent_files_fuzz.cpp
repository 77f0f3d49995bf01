// "file_hstry.dat", on any file text: the list holds at most 30 non-empty paths, its folders and menus
// follow from them, what it saves loads back as the same list, and adding a path keeps the limit.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "shell/recent_files.h"

namespace {

using fuzzing::check;
using pleko::RecentFiles;

void checkList(const RecentFiles& list) {
    check(list.size() <= RecentFiles::MAX_ENTRIES, "at most 30 paths");
    for (const QString& p : list.paths()) check(!p.isEmpty(), "no empty path");
    for (const QString& folder : list.folders()) {
        check(folder.endsWith(QLatin1Char('/')), "a folder ends with its '/'");
        bool holds = false;
        for (const QString& p : list.paths()) holds = holds || p.startsWith(folder);
        check(holds, "every folder is one of a path");
    }
    check(list.fileMenuTexts().size() == list.size(), "one menu entry per path");
    check(list.folderMenuTexts().size() == list.folders().size(), "one menu entry per folder");
    check(list.resumePaths(true, RecentFiles::MAX_ENTRIES) == list.paths(), "resume takes the paths in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString path = fuzzing::workPath(QStringLiteral("file_hstry.dat"));
    fuzzing::putFile(path, bytes);
    fuzzing::NoSync noSync;
    plat::ScopedFileSystemOps quick(noSync);

    RecentFiles list;
    list.load(path);
    checkList(list);
    check(list.save(path), "the list is saved");
    RecentFiles again;
    again.load(path);
    check(again.paths() == list.paths(), "what is saved loads back the same");

    // The whole input as one more path (any characters, line breaks too) goes to the top and survives.
    const QString added = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (added.isEmpty()) return 0;
    again.add(added);
    checkList(again);
    check(again.paths().front() == added, "an added path is first");
    check(again.save(path), "the longer list is saved");
    RecentFiles third;
    third.load(path);
    check(third.paths() == again.paths(), "a path of any characters survives the file");
    return 0;
}

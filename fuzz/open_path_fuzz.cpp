// Opening by path: any text given as a document path, inside a folder holding a document, a plain text,
// a sub-folder, symlinks (to a file, dangling, to itself, to /dev/zero and /dev/null), a FIFO, an empty file and a
// Japanese name. The command line takes it as it stands, the path pieces and backup names agree with it,
// and opening it as the editor does never hangs, never reads without end and opens exactly the regular
// files. Input: the path below the folder, UTF-8, cut at the first NUL; a ".." component is skipped so
// nothing outside the folder is read.
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "app/document_check.h"
#include "document/files/document_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/paths.h"
#include "shell/command_line.h"

namespace {

using fuzzing::check;

// The one call into the open path, which the headless --check, --items and --save-copy use.
pleko::DocumentCheck openOutline(const QString& path) { return pleko::checkDocumentFile(path); }

const QString& fixtureFolder() {
    static const QString folder = [] {
        const QString root = fuzzing::workPath(QStringLiteral("paths"));
        QDir().mkpath(root + QStringLiteral("/dir"));
        fuzzing::putFile(root + QStringLiteral("/a.plk"), "Top\r\n\t\r\nFirst\r\n1\t\r\nBelow\r\n\t\r\n2 3 \r\n");
        fuzzing::putFile(root + QStringLiteral("/b.txt"), "plain\r\ntext\r\n");
        fuzzing::putFile(root + QStringLiteral("/dir/c.plk"), "C\r\n");
        fuzzing::putFile(root + QStringLiteral("/empty.plk"), "");
        fuzzing::putFile(root + QString::fromUtf8("/日本語 名前.plk"), "\x93\xfa\x96\x7b\r\n");
        const QByteArray native = QFile::encodeName(root);
        if (::symlink("a.plk", (native + "/link.plk").constData()) != 0 ||
            ::symlink("nothing.plk", (native + "/dangling.plk").constData()) != 0 ||
            ::symlink("loop.plk", (native + "/loop.plk").constData()) != 0 ||
            ::symlink("/dev/zero", (native + "/zero.plk").constData()) != 0 ||
            ::symlink("/dev/null", (native + "/null.plk").constData()) != 0 ||
            ::mkfifo((native + "/fifo.plk").constData(), 0600) != 0)
            std::abort();
        return root;
    }();
    return folder;
}

bool climbsOut(const QString& relative) {
    for (const QString& part : relative.split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fixtureFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bytes = bytes.substr(0, bytes.find('\0'));
    const QString relative = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (climbsOut(relative)) return 0;
    const QString path = fixtureFolder() + QLatin1Char('/') + relative;

    // The command line takes a path as it stands after "--".
    const pleko::CommandLine line = pleko::parseCommandLine({QStringLiteral("--"), path});
    check(line.error.isEmpty() && line.action == pleko::CommandLine::Action::Open && line.paths == QStringList{path},
          "a path after -- opens as it stands");

    // The pieces put the path back together, and every name made from it stays in its folder.
    check(plat::folderPart(path) + QLatin1Char('/') + plat::fileNamePart(path) == path, "folder + name = path");
    const QString stem = plat::pathWithoutExtension(path);
    check(path.startsWith(stem), "dropping the extension keeps the rest");
    check(plat::backupPath(path) == stem + QStringLiteral(".BAK"), "the backup is the stem + .BAK");
    const QString dated = plat::timestampedBackupPath(path, QDateTime(QDate(2019, 8, 5), QTime(14, 3, 9)));
    check(dated == stem + QStringLiteral("_20190805140309.bak"), "the dated backup is the stem + time");
    const QString forced = pleko::forcePlkExtension(path);
    check(pleko::forcePlkExtension(forced) == forced, "forcing the extension twice changes nothing more");
    check(plat::folderPart(forced) == plat::folderPart(path), "forcing the extension keeps the folder");
    const QString forcedName = plat::fileNamePart(forced);
    check(plat::hasExtension(forced, QStringLiteral("plk")) || forcedName.isEmpty() ||
              (forcedName.startsWith(QLatin1Char('.')) && forcedName.indexOf(QLatin1Char('.'), 1) < 0),
          "a forced name ends in .plk unless it is a hidden name without another dot");

    // Opening: exactly the regular files open (a symlink counts as what it leads to).
    const pleko::DocumentCheck opened = openOutline(path);
    check(opened.opened == QFileInfo(path).isFile(), "exactly the regular files open");
    check((opened.exitCode() == 2) == !opened.opened, "exit code 2 exactly when not opened");
    return 0;
}

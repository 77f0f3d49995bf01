#include "document/files/document_file.h"

#include <QDir>
#include <QFileInfo>

#include "document/document.h"
#include "document/files/file_messages.h"
#include "platform/core/file_copy.h"
#include "platform/core/message_box.h"
#include "platform/core/paths.h"
#include "platform/core/safe_writer.h"
#include "platform/core/services.h"

namespace pleko {

namespace {

// Whether path names a file the editor may open: a regular file (a symlink counts as what it leads to)
// that opens for reading. A FIFO would block the open and a device such as /dev/zero would be read
// without end. Write access is not needed: a file the user may not write opens too, and its window says so.
bool canOpen(const QString& path) {
    return QFileInfo(path).isFile() && plat::canOpenFile(path, false);
}

// The bytes Save writes of the document buffer (for naming a full disk).
int64_t savedSize(Document& doc) {
    int64_t bytes = 0;
    doc.documentBuffer().writeTo([&bytes](std::string_view chunk) {
        bytes += static_cast<int64_t>(chunk.size());
        return true;
    });
    return bytes;
}

// What saving does after a complete write of path.
void afterSave(Document& doc, const QString& path, const AfterSaveHook& hook) {
    doc.setSavePath(path);
    doc.setLastSavedPath(path);
    doc.setPathName(path);
    doc.setFileName(QFileInfo(path).fileName());
    doc.allowTitle();
    doc.setTitle(doc.fileName());
    if (hook) hook(doc, path);
    doc.markSaved();
    doc.resetTreeStepCount();
    // What an earlier save killed halfway left beside the file goes now that a whole file is there.
    plat::removeLeftTemporaries(path);
}

QString backupErrorText(const QString& path) { return QStringLiteral("%1 を作成できませんでした。").arg(path); }

}  // namespace

bool openDocumentFile(Document& doc, const QString& path) {
    doc.editBuffer().reset(false);
    auto loaded = std::make_unique<LineBuffer>();
    bool ok = plat::runWithProgress(PROGRESS_MODE_LOAD, [&](plat::ProgressSink& sink) {
        if (!canOpen(path) ||
            !loaded->readFile(path, [&sink](int64_t done, int64_t total) { sink.report(done, total); })) {
            plat::messageBox(openErrorText(path));
            return false;
        }
        return true;
    });
    if (ok) {
        loaded->undoRing().markSaved();
        doc.adoptDocumentBuffer(std::move(loaded));
        doc.setPathName(path);
        doc.setSavePath(path);
        doc.setFileName(QFileInfo(path).fileName());
        doc.setModified(false);
        doc.allowTitle();
        doc.setTitle(doc.fileName());
    }
    return ok;
}

QString absoluteDocumentPath(const QString& path) {
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isPlainTextPath(const QString& path) { return plat::hasExtension(path, QStringLiteral("txt")); }

QString forcePlkExtension(const QString& path) {
    QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty()) return path;
    const QString folder = path.left(path.size() - name.size());
    // A leading '.' marks a hidden name, not an extension.
    const int dot = name.indexOf(QLatin1Char('.'), 1);
    if (dot < 0) return name.startsWith(QLatin1Char('.')) ? path : path + QStringLiteral(".plk");
    if (info.suffix().compare(QLatin1String("plk"), Qt::CaseInsensitive) == 0) return path;
    return folder + name.left(dot) + QStringLiteral(".plk");
}

std::optional<QString> forcePlkExtensionAsking(const QString& path) {
    QString forced = forcePlkExtension(path);
    if (forced != path && QFileInfo::exists(forced)) {
        QString question = QStringLiteral("%1 は既に存在します。\n上書きしますか？").arg(forced);
        if (plat::messageBox(question, plat::MB_YESNO) != plat::IDYES) return std::nullopt;
    }
    return forced;
}

SaveOutcome saveDocument(Document& doc, const QString& path, const SaveSettings& settings, const AfterSaveHook& hook) {
    std::optional<QString> forced = forcePlkExtensionAsking(path);
    if (!forced) return SaveOutcome::Cancelled;
    const QString target = *forced;
    // The old file goes to ".BAK" first; a missing file (a first save) has nothing to keep.
    if (settings.backup && plat::copyFileSafely(target, plat::backupPath(target)) == plat::CopyResult::Failed)
        plat::messageBox(backupErrorText(plat::backupPath(target)));
    if (!doc.documentBuffer().writeFile(target)) {
        plat::messageBox(saveErrorText(target, savedSize(doc)));
        return SaveOutcome::Failed;
    }
    afterSave(doc, target, hook);
    if (settings.historyBackup) {
        QDateTime when = settings.now.isValid() ? settings.now : QDateTime::currentDateTime();
        QString copy = plat::timestampedBackupPath(target, when);
        if (plat::copyFileSafely(target, copy) == plat::CopyResult::Failed) plat::messageBox(backupErrorText(copy));
    }
    return SaveOutcome::Saved;
}

SaveOutcome saveDocumentAs(Document& doc, const QString& path, const AfterSaveHook& hook) {
    std::optional<QString> forced = forcePlkExtensionAsking(path);
    if (!forced) return SaveOutcome::Cancelled;
    if (!doc.documentBuffer().writeFile(*forced)) {
        plat::messageBox(saveErrorText(*forced, savedSize(doc)));
        return SaveOutcome::Failed;
    }
    afterSave(doc, *forced, hook);
    return SaveOutcome::Saved;
}

bool writeDocumentCopy(Document& doc, const QString& path) { return doc.documentBuffer().writeFile(path); }

}  // namespace pleko

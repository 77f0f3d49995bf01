#pragma once
// The ".plk" file of a document: opening it into the document buffer, saving the document buffer back,
// the forced extension and the backup copies. The file is the document buffer's code page 932 bytes with
// CR LF line ends: no header, no conversion. The file dialogs and menus belong to the running editor;
// these functions take the chosen path.
//
// Opening reads the whole file into a fresh buffer and only then replaces the document's, so a failed
// open (missing, a folder, unreadable, out of memory) leaves the document as it was. A file the user may
// read but not write opens like any other (the editor and the headless commands agree on what opens).
// Saving writes through the platform safe writer (temporary file in the same folder, fsync, rename):
// the target is always the complete old file or the complete new one, and the document is marked
// unmodified only after a complete write. After a complete write, the temporary files an earlier save
// of the same file left when it was killed are removed (plat::removeLeftTemporaries).
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace pleko {

class Document;

// The progress dialog's operation number for reading a document file.
inline constexpr int PROGRESS_MODE_LOAD = 6;

// OpenDocFile: the edit buffer is reset; the file is read under the progress service. A file that
// cannot be opened for reading, or read completely, gives the message naming the path and the reason
// (openErrorText, document/files/file_messages.h) and false, with the document buffer untouched. On success
// the item table is emptied, the path, save path and file name are the path's, the title follows, the
// document is unmodified, and the edit buffer is the current buffer.
bool openDocumentFile(Document& doc, const QString& path);

// The path a document is known by once opened (profile section, recent list, resume): absolute and
// cleaned of "." and "..", symlinks kept. An empty path stays empty.
QString absoluteDocumentPath(const QString& path);

// Whether the tree is built from a plain text: the file name's extension is "txt" (any case).
bool isPlainTextPath(const QString& path);

// ForcePlkExt on the file name only (folders never matter): an extension other than "plk" (any case)
// is removed from the first '.' of the name on, and ".plk" appended; a name without '.' gets ".plk";
// a name ending in ".plk" in any case, or whose only '.' leads it, is kept as it is.
QString forcePlkExtension(const QString& path);

// forcePlkExtension, and when the forced path differs from path and names an existing file, the
// question "%s は既に存在します。\n上書きしますか？"; nothing when the answer is not Yes.
std::optional<QString> forcePlkExtensionAsking(const QString& path);

struct SaveSettings {
    bool backup = false;         // "BackUp": copy the old file to ".BAK" first
    bool historyBackup = false;  // "HBackUp": copy the new file to a time-stamped ".bak" after
    QDateTime now;               // the time for the time-stamped copy (invalid = the current time)
};

enum class SaveOutcome { Saved, Cancelled, Failed };

// What saving does after a complete write, for the layers above: bookmarks into the profile, the
// recent-file list, the resume list. Called with the saved path before the document is marked
// unmodified.
using AfterSaveHook = std::function<void(Document&, const QString& savedPath)>;

// Save: forces the extension on path (asking before it replaces another existing file), copies the old
// file to the ".BAK" name (plat::backupPath: the last extension dropped, "a.v1.plk" -> "a.v1.BAK"; a
// temporary file renamed over the old backup; no file yet: skipped), writes the document buffer, runs
// afterSave (path, title, unmodified at the document buffer's undo state), then copies the new file to
// the time-stamped name (plat::timestampedBackupPath). A failed backup copy is reported and the save
// goes on. Cancelled leaves everything as it was; Failed shows the write error (saveErrorText: the path
// and the reason), keeps the old file and leaves the document modified.
SaveOutcome saveDocument(Document& doc, const QString& path, const SaveSettings& settings,
                         const AfterSaveHook& afterSave = {});

// Save As: as Save without backup copies.
SaveOutcome saveDocumentAs(Document& doc, const QString& path, const AfterSaveHook& afterSave = {});

// The document buffer written to path exactly as Save writes it, through the safe writer, without
// extension forcing, backups or any state change. False when the write failed (no message).
bool writeDocumentCopy(Document& doc, const QString& path);

}  // namespace pleko

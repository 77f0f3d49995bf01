#pragma once
// RecentFiles: the list of recently used document paths, newest first, at most 30, compared as exact
// strings; its folders for the "最近使ったフォルダ" menu; its file "file_hstry.dat"; and the documents
// to reopen at start (resume). The list doubles as the resume list: while the main window closes, each
// closing document is inserted at the open-document count, so the documents open at exit come first.
//
// File: UTF-8, one path per line, CR LF, empty lines skipped on read. A path holding '%', CR or LF is
// written with the profile's section escaping ("%25", "%0D", "%0A"; also "[", "]", "=", end blanks) and
// read back unescaped, so every path survives. An empty list is never written (the old file stays).
#include <QString>
#include <QStringList>

namespace pleko {

class RecentFiles {
public:
    static constexpr int MAX_ENTRIES = 30;

    const QStringList& paths() const { return paths_; }
    int size() const { return static_cast<int>(paths_.size()); }

    // Opening, loading or saving a document: the path goes to the top (moved there when present; the
    // 30th entry is dropped when the list is full).
    void add(const QString& path);
    // A document window closes (resume order): position = the open-document count, or, while that is
    // negative, childWindows - 1. Nothing happens while the list holds fewer than 2 entries. The
    // position is clamped to the list.
    void addInResumeOrder(const QString& path, int openDocumentCount, int childWindows);

    // The distinct folders of the list (each up to and including its last '/'; a path without '/' has
    // none), in order of first appearance.
    QStringList folders() const;

    // The paths to reopen: none when resume is off; else the first min(count, size) non-empty entries.
    QStringList resumePaths(bool resume, int count) const;

    // Reads the file; a missing file gives an empty list. Cost: linear in the file.
    void load(const QString& path);
    // Writes the list through the safe writer; an empty list writes nothing and succeeds. False when the
    // file could not be written (the caller shows saveErrorMessages()).
    bool save(const QString& path) const;
    static QStringList saveErrorMessages(const QString& path);

    // The menu texts "%d %s" of the two submenus.
    QStringList fileMenuTexts() const;
    QStringList folderMenuTexts() const;

private:
    void insertAt(int index, const QString& path);
    QStringList paths_;
};

// "file_hstry.dat" in the per-user folder.
QString recentFilesPath();

}  // namespace pleko

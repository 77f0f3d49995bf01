#pragma once
// Document: one open outline. It owns the document buffer (the whole outline as one text), the edit
// buffer (the text of the item shown in the text pane), the item table and the outline state (link
// lines, link sources, bookmarks, selected ranges, deletion sources and the line listeners, see
// outline_state.h); it borrows the application's transfer buffer. Nothing else describes the tree: the
// tree pane builds its tree by reading the document buffer, and every tree edit is a line edit of it.
//
// Document text (see item_recogniser.h): item lines, node info lines ("\t", "%d\t") before every item
// but the first, link lines ("%d %d ") as the single line of link items, fold-state trailers.
// Rules kept by every operation here:
//  - stored item text never ends a line with a space or a tab, so a typed line never becomes a node
//    info line or a link line;
//  - an item always keeps at least one line, so two node info lines are never next to each other;
//  - the text after the buffer's last line end (normally empty) appears exactly once.
//
// Identity: id() is unique for the life of the process and never reused (not a window or tab index).
// Single-threaded (UI thread). No operation throws; inconsistencies are reported with the program's
// messages through plat::messageBox and answered with the documented "none" values.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/item_recogniser.h"
#include "document/item_table.h"
#include "document/line_range.h"
#include "document/selection_state.h"
#include "document/subtree/subtree_context.h"
#include "document/subtree/subtree_undo_hooks.h"
#include "platform/core/tree_item.h"
#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace pleko {

namespace journal {
class JournalRecorder;
}

// What storeItemText takes from the edit buffer.
enum class StoreKind : int {
    Title = 0,           // the first line only (a link line is written as it is)
    Text = 1,            // every line, trailing blanks removed; the edit buffer is cleared afterwards
    TextBeforeLink = 2,  // the lines before the first link line, trailing blanks removed
    TextIntoSource = 3,  // as Text, into the link source when the item is a link item
};

// Calls a document makes into the layers above it. Any may be empty.
struct DocumentHooks {
    // The modified state or the title changed (for the window's display).
    std::function<void()> stateChanged;
    // The edit buffer is about to be stored into its item (the text pane brings its fold trailer up to
    // date here).
    std::function<void()> beforeEditStore;
};

class Document : private LineListener {
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    uint64_t id() const noexcept { return id_; }
    DocumentHooks& hooks() noexcept { return hooks_; }

    // ---- buffers ----
    LineBuffer& documentBuffer() noexcept { return *documentBuffer_; }
    const LineBuffer& documentBuffer() const noexcept { return *documentBuffer_; }
    LineBuffer& editBuffer() noexcept { return *editBuffer_; }
    // The recovery journal's recorder of this document's buffers (not owned; null = none): a load of the
    // edit buffer is recorded as the lines it copied instead of the text it inserted.
    void setJournal(journal::JournalRecorder* recorder) noexcept { journal_ = recorder; }
    // The application's transfer buffer, or a private one until setTransferBuffer gives it.
    TransferBuffer& transfer();
    void setTransferBuffer(TransferBuffer* shared) noexcept { sharedTransfer_ = shared; }
    // Replaces the document buffer (after a successful load); the item table, the bookmark groups and the
    // selected and deletion ranges are emptied, and a transfer buffer filled from this document counts as
    // from a closed one (its absolute links named lines of the old text).
    void adoptDocumentBuffer(std::unique_ptr<LineBuffer> loaded);

    // ---- outline state ----
    OutlineState& outline() noexcept { return outline_; }
    const OutlineState& outline() const noexcept { return outline_; }
    // The document buffer, outline state, transfer buffer, identity and item table, for the link,
    // bookmark and subtree operations (valid until the document buffer is replaced).
    SubtreeContext context() { return {*documentBuffer_, outline_, transfer(), id_, &items_}; }
    // The undo and redo of the document buffer's tree records, and of its text records passed on as line
    // changes (the item records stay: the tree is built again after an undo).
    SubtreeUndoHooks undoHooks() { return SubtreeUndoHooks(context()); }

    // ---- item table ----
    const ItemTable& items() const noexcept { return items_; }
    // Stores a record (index -1 appends) and returns its number; notes whether its line is a link line.
    int addItem(int first, int last, plat::TreeItem handle, int link = -1, int index = -1);
    void resetItems();
    // Makes room for count items, so a build of known size allocates the item table once.
    void reserveItems(int count) { items_.reserve(count); }
    int itemCount() const noexcept { return items_.count(); }
    int itemLink(int n) const noexcept { return items_.link(n); }
    void setItemLink(int n, int link) { items_.setLink(n, link); }
    void setItemHandle(int n, plat::TreeItem handle) { items_.setHandle(n, handle); }
    plat::TreeItem itemHandle(int n) const { return items_.handle(n); }
    // The live record whose range holds line, -1 when none.
    int itemContaining(int line) const { return items_.numberContaining(line); }
    // The record's own lines (see ItemTable::range, RangeMode::Own: a bad number is reported).
    LineRange itemLines(int n) const { return items_.range(n, ItemTable::RangeMode::Own); }
    // The record's lines with the node info line before it (when the item is not the first).
    LineRange itemLinesWithInfoLine(int n) const;
    // The item's lines, or for a link item the two numbers its link line holds. Numbers outside the
    // text give none.
    LineRange linkNumbersOf(int n) const;
    // The lines the item shows: its own, or for a link item the lines of the source item its link line
    // names (without a record starting there: the lines up to the next node info line). Numbers
    // outside the text give none.
    LineRange shownLines(int n) const;
    // (first line, item number) of a link item's source, else of n itself.
    struct SourceItem {
        int line = -1;
        int number = -1;
    };
    SourceItem sourceItem(int n) const;

    // ---- text queries on the document buffer ----
    // Whether the line is a link line.
    bool isLinkLine(int line) const;
    // The depth of the item after the node info line at line: 0 for line <= 0; -1 after "Node Deep
    // data error (GetNodeDeepN) LineNum = %d" when the line is not a node info line.
    int itemDepthAfter(int line) const;
    // The depth when the line is a node info line, else -1 (with report: "data ERROR (GetNodeDeep),
    // num = %d").
    int infoLineDepth(int line, bool report = false) const;
    // The first node info line after line and its depth; -1 when none.
    int nextNodeInfoLine(int line, int* depth = nullptr) const;
    // The last line of the subtree of the item starting at first; -1 when first - 1 is not a node info
    // line.
    int subtreeEnd(int first) const;
    // The node info line |count| siblings away from the item first..last.
    int siblingInfoLine(int count, int first, int last) const;

    // ---- item text exchange ----
    // Copies item n (-1 = the whole document) into the edit buffer; n becomes the current item. Returns
    // the range copied (a link item's source when resolveLink).
    LineRange loadItemText(int n, bool clearModified, bool resolveLink);
    // Copies document lines first..last (last -1 = the whole document) into target, with a node info
    // line of headDepth in front and of tailDepth after (>= 0). Nothing for the document buffer itself.
    LineRange loadLines(LineBuffer& target, int first, int last, bool resolveLink, int headDepth = -1,
                        int tailDepth = -1);
    // Puts the edit buffer's text into item n's lines of the document buffer (see StoreKind); the change
    // is passed on (line_shift_propagate.h), so later items, link lines, bookmarks, the transfer buffer's
    // links and every listener follow. Returns (first line of the stored range,
    // change in line count); (-1, 0) when n has no range. lineCount receives the lines stored
    // (TextBeforeLink). A text equal to the stored one changes nothing and records no undo; so does the
    // text of the item loadItemText last loaded while the edit buffer has not changed since, so looking at
    // an item never rewrites it (trailing blanks stay until the user edits the item).
    struct StoreResult {
        int first = -1;
        int delta = 0;
    };
    // With asTreeStep a store that changes the text is one tree step (tree_undo.h) whose marker names the
    // document's selection; one that changes nothing opens no step, so the redo history stays.
    StoreResult storeItemText(int n, StoreKind kind, int* lineCount = nullptr, bool withUndo = false,
                              bool asTreeStep = false);
    // A new empty item at line `at` (a node info line for the depth of refFirst's item, one deeper with
    // asChild, and one empty line); returns its item number, -1 on failure.
    int insertItemLines(int refFirst, int at, plat::TreeItem handle, bool asChild, bool withUndo);

    // ---- state ----
    int currentItem() const noexcept { return currentItem_; }
    void setCurrentItem(int n) noexcept { currentItem_ = n; }
    bool isTextModified() const noexcept { return textModified_; }
    // Setting it also marks the document modified.
    void setTextModified(bool on);
    bool isModified() const noexcept { return modified_; }
    void setModified(bool on);
    bool isTreeModified() const noexcept { return treeModified_; }
    // Read-only mode: off when a document is made or opened, never stored. While on, nothing may change
    // the outline or the item text (the commands that would are refused or greyed); the modified state
    // is left as it is, so switching it never drops unsaved edits.
    bool isReadOnly() const noexcept { return readOnly_; }
    void setReadOnly(bool on) noexcept { readOnly_ = on; }
    // After a change of the document buffer: the document (text and tree too) is modified unless the
    // buffer is back at its saved undo state.
    void refreshModified();
    // The document buffer's current state becomes the saved one; the document is unmodified.
    void markSaved();
    // Set while a tree undo or redo replays the document buffer's history (tree_undo.h).
    bool treeUndoRunning() const noexcept { return treeUndoRunning_; }
    void setTreeUndoRunning(bool on) noexcept { treeUndoRunning_ = on; }
    // Tree steps opened, closed, undone or redone since the count was last reset (opening, saving).
    int treeStepCount() const noexcept { return treeStepCount_; }
    void countTreeStep() noexcept { ++treeStepCount_; }
    void resetTreeStepCount() noexcept { treeStepCount_ = 0; }
    // The tree selection: the current item, found again by it after the tree was built anew. Its lines
    // are kept in step with line shifts.
    SelectionState& selection() noexcept { return selection_; }
    const SelectionState& selection() const noexcept { return selection_; }
    void setSelection(const SelectionState& state) noexcept { selection_ = state; }
    // The remembered pair of the pending link copy (kept in step with line shifts while its first line is
    // not negative) and two extra values.
    LineRange rememberedRange(int* extra1 = nullptr, int* extra2 = nullptr) const;
    void rememberRange(int first, int last, int extra1 = 0, int extra2 = 0);
    // Two line numbers the text pane keeps in the document (kept in step with line shifts; -1 = unset).
    std::array<int, 2>& paneLines() noexcept { return paneLines_; }
    // The current search hit anchor (offset -1: none); loading an item clears it.
    TextPosition hitAnchor() const noexcept { return hitAnchor_; }
    void setHitAnchor(TextPosition p) noexcept { hitAnchor_ = p; }

    // View settings copied into a buffer whenever an item is loaded.
    int tabWidth() const noexcept { return tabWidth_; }
    void setTabWidth(int columns) noexcept { tabWidth_ = columns >= 1 && columns <= 20 ? columns : 4; }
    int cLang() const noexcept { return cLang_; }
    void setCLangValue(int flag) noexcept { cLang_ = flag; }
    int suppressInQuotes() const noexcept { return suppressInQuotes_; }
    void setSuppressInQuotes(int flag) noexcept { suppressInQuotes_ = flag; }

    // ---- clipboard (code page 932 text) ----
    bool putClipboardText(std::string_view text);
    std::optional<std::string> clipboardText();

    // ---- file state (see document_file.h) ----
    const QString& pathName() const noexcept { return pathName_; }
    void setPathName(const QString& path) { pathName_ = path; }
    const QString& savePath() const noexcept { return savePath_; }
    void setSavePath(const QString& path) { savePath_ = path; }
    const QString& fileName() const noexcept { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    const QString& lastSavedPath() const noexcept { return lastSavedPath_; }
    void setLastSavedPath(const QString& path) { lastSavedPath_ = path; }
    bool saveDialogOpen() const noexcept { return saveDialogOpen_; }
    void setSaveDialogOpen(bool on) noexcept { saveDialogOpen_ = on; }
    // The title: the next setTitle takes effect only after allowTitle(); the first title of the first
    // document is "無題"; a title is shown as " %s ".
    void allowTitle() noexcept { allowTitle_ = true; }
    void setFirstTitle(bool on) noexcept { firstTitle_ = on; }
    void setTitle(const QString& text);
    const QString& title() const noexcept { return title_; }

    bool checkInvariants(std::string* why = nullptr) const;

private:
    struct StoreText;
    // The real source record of a link item's line (following chains of links), -1 when none.
    int linkSourceRecord(int line) const;
    void noteLinkLine(int n);
    StoreText buildStoreText(StoreKind kind, bool tail) const;
    void notifyState();
    // The document's own remembered lines follow every line change.
    void linesReplaced(const LineReplace& change) override;
    void linesMoved(const LineMove& move) override;

    uint64_t id_;
    DocumentHooks hooks_;
    std::unique_ptr<LineBuffer> documentBuffer_;
    std::unique_ptr<LineBuffer> editBuffer_;
    journal::JournalRecorder* journal_ = nullptr;
    std::unique_ptr<TransferBuffer> ownTransfer_;
    TransferBuffer* sharedTransfer_ = nullptr;
    ItemTable items_;
    OutlineState outline_;

    int currentItem_ = -1;
    // The item loadItemText last copied into the edit buffer and the edit buffer's revision after it.
    int loadedItem_ = -1;
    uint64_t loadedRevision_ = 0;
    bool modified_ = false;
    bool textModified_ = false;
    bool treeModified_ = false;
    bool readOnly_ = false;
    bool treeUndoRunning_ = false;
    int treeStepCount_ = 0;
    SelectionState selection_;
    LineRange remembered_;
    int rememberedExtra_[2] = {0, 0};
    std::array<int, 2> paneLines_{-1, -1};
    TextPosition hitAnchor_{-1, 0};
    int tabWidth_ = 4;
    int cLang_ = 0;
    int suppressInQuotes_ = 0;

    QString pathName_;
    QString savePath_;
    QString fileName_;
    QString lastSavedPath_;
    QString title_;
    bool saveDialogOpen_ = false;
    bool allowTitle_ = false;
    bool firstTitle_ = false;
};

}  // namespace pleko

#pragma once
// Document: one open outline. It owns the document buffer (the whole outline as one text), the edit
// buffer (the text of the item shown in the text pane) and the item table; it borrows the application's
// transfer buffer. Nothing else describes the tree: the tree pane builds its tree by reading the
// document buffer, and every tree edit is a line edit of it.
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
#include "platform/core/tree_item.h"
#include "storage/line_buffer.h"
#include "storage/text_position.h"

namespace plat {
class TreeCtrl;
}

namespace pleko {

// Buffer selectors.
enum BufferSelector : int { DOCUMENT_BUFFER = 0, EDIT_BUFFER = 1, TRANSFER_BUFFER = 2 };

// What storeNodeText takes from the edit buffer.
enum class StoreKind : int {
    Title = 0,           // the first line only (a link line is written as it is)
    Text = 1,            // every line, trailing blanks removed; the edit buffer is cleared afterwards
    TextBeforeLink = 2,  // the lines before the first link line, trailing blanks removed
    TextIntoSource = 3,  // as Text, into the link source when the item is a link item
};

// The six integers of a saved tree selection (see makeSelState).
using SelectionState = std::array<int, 6>;

// Calls a document makes into the layers above it. Any may be empty.
struct DocumentHooks {
    // After an item was loaded into a buffer: rebuild its comment ranges (suppress-in-quotes flag).
    std::function<void(LineBuffer&, int suppressInQuotes)> rebuildComments;
    // After lines shifted: bookmarks follow (line, delta, extend).
    std::function<void(int line, int delta, bool extend)> shiftBookmarks;
    // After lines shifted in a store or paste with undo: absolute links in the transfer buffer follow.
    std::function<void(int line, int delta)> shiftTransferLinks;
    // After makeSelState identified an item: the pending bookmark group follows it.
    std::function<void(plat::TreeItem item, const SelectionState& state)> selectionIdentified;
    // The modified state or the title changed (for the window's display).
    std::function<void()> stateChanged;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    uint64_t id() const noexcept { return id_; }
    DocumentHooks& hooks() noexcept { return hooks_; }

    // ---- buffers ----
    LineBuffer& documentBuffer() noexcept { return *documentBuffer_; }
    LineBuffer& editBuffer() noexcept { return *editBuffer_; }
    // The application's transfer buffer, or a private one until setTransferBuffer gives it.
    LineBuffer& transferBuffer();
    void setTransferBuffer(LineBuffer* shared) noexcept { sharedTransfer_ = shared; }
    // The buffer of a selector (anything else than 0 or 2 gives the edit buffer).
    LineBuffer& buffer(int selector);
    // Makes selector's buffer current and returns the previous selector; a negative selector only
    // returns the current one. A new document's current buffer is the edit buffer.
    int selectBuffer(int selector) noexcept;
    int currentSelector() const noexcept { return selector_; }
    LineBuffer& currentBuffer() { return buffer(selector_); }
    // Replaces the document buffer (after a successful load); the item table is emptied.
    void adoptDocumentBuffer(std::unique_ptr<LineBuffer> loaded);

    // Selects a buffer for its lifetime and restores the previous selection.
    class BufferSelection {
    public:
        BufferSelection(Document& doc, int selector) : doc_(doc), previous_(doc.selectBuffer(selector)) {}
        ~BufferSelection() { doc_.selectBuffer(previous_); }
        BufferSelection(const BufferSelection&) = delete;
        BufferSelection& operator=(const BufferSelection&) = delete;

    private:
        Document& doc_;
        int previous_;
    };

    // ---- item table ----
    const ItemTable& items() const noexcept { return items_; }
    // Stores a record (index -1 appends) and returns its number; notes whether its line is a link line.
    int addNode(int first, int last, plat::TreeItem handle, int link = -1, int index = -1);
    void resetNodes();
    // Makes room for count items, so a build of known size allocates the item table once.
    void reserveNodes(int count) { items_.reserve(count); }
    int nodeCount() const noexcept { return items_.count(); }
    void setNodeLines(int n, int first, int last);
    void freeNode(int n) { items_.free(n); }
    int nodeLink(int n) const noexcept { return items_.link(n); }
    void setNodeLink(int n, int link) { items_.setLink(n, link); }
    void setNodeHandle(int n, plat::TreeItem handle) { items_.setHandle(n, handle); }
    plat::TreeItem nodeHandle(int n) const { return items_.handle(n); }
    int changeHandle(plat::TreeItem oldHandle, plat::TreeItem newHandle) { return items_.changeHandle(oldHandle, newHandle); }
    int changeHandleAtLine(int firstLine, plat::TreeItem newHandle) { return items_.changeHandleAtLine(firstLine, newHandle); }
    // GetLine_hItem: the tree handle of the live record starting at firstLine, null when none.
    plat::TreeItem handleAtLine(int firstLine) const { return items_.handleAtLine(firstLine); }
    // GetLineNodeNum: the live record whose range holds line, -1 when none.
    int nodeContaining(int line) const { return items_.numberContaining(line); }
    // GetNodeLineNum_TB: mode 0 the record's own range; mode 1 a link item's source range; mode 2 the
    // source's first line and the link item's own line (see ItemTable::range).
    LineRange nodeLines(int n, int mode = 0) const;
    // GetNodeLineNum_TB for a tree item: a null handle shows "data error ! hItem == NULL
    // (GetNodeLineNum_TB)" and gives (-1, -1).
    LineRange nodeLinesOf(plat::TreeItem item, const plat::TreeCtrl& tree) const;
    // GetNodeLineRange: with withInfoLine and first > 0 the range starts at the node info line.
    LineRange nodeLineRange(int n, bool withInfoLine) const;
    // GetNodeSrcRange: the item's range, or for a link item the range its link line names (parse mode
    // 0: the two numbers; 1: the source item's lines). Numbers outside the text give none.
    LineRange nodeSourceRange(int n, int parseMode) const;
    // GetSrcNode: (first line, item number) of a link item's source, else of n itself.
    struct SourceNode {
        int line = -1;
        int number = -1;
    };
    SourceNode sourceNode(int n) const;

    // ---- tree lookups (through the tree pane's tree control) ----
    // The item number of a tree item; a null handle shows "data error ! hITEM == NULL (GetItemDataNum)".
    int itemNumber(plat::TreeItem item, const plat::TreeCtrl& tree) const;
    // The tree flags; a null handle shows "data error ! hITEM == NULL (GetItemDataFlg)".
    uint32_t itemFlags(plat::TreeItem item, const plat::TreeCtrl& tree) const;
    // GetItemLineNum: the record's (first, last) of a tree item, without messages.
    LineRange itemLines(plat::TreeItem item, const plat::TreeCtrl& tree) const;
    // GetItemSrcRange: the range a tree item shows (nodeSourceRange with parse mode 1).
    LineRange itemSourceRange(plat::TreeItem item, const plat::TreeCtrl& tree) const;
    // The first tree item in depth-first order whose record starts at line; items sharing a flag with
    // skipFlags, or without a live record, are neither matched nor searched below. Null when none.
    plat::TreeItem findItemByLine(int line, const plat::TreeCtrl& tree, uint32_t skipFlags = 0) const;
    // Below start (depth-first, every item once), the occurrence-th item whose record starts at line;
    // with occurrence 0 the first whose shown range starts at line. Null when none.
    plat::TreeItem findNthBelow(int line, plat::TreeItem start, const plat::TreeCtrl& tree, int occurrence) const;
    // The tree item of a saved selection (itemLine, childLine, occurrence); when none is found and exact
    // is false, the document buffer's last edit line becomes 0 and the item at line 0 is returned.
    plat::TreeItem findSelItem(int fallbackLine, int itemLine, int childLine, int occurrence,
                               const plat::TreeCtrl& tree, bool exact) const;
    // Identifies a tree item by six integers for findSelItem and bookmarks: [0] the link top's line
    // (withTop), [1] mirror flag, [2] first line of the item's record (plain items; -1 for mirrors),
    // [3] first line of the link top's record (mirrors), [4] the item's own first line (mirrors),
    // [5] its occurrence below the link top (mirrors). Returns the item number.
    int makeSelState(plat::TreeItem item, SelectionState& out, const plat::TreeCtrl& tree, bool withTop);
    // 1-based number of tree items below parent, depth-first up to and including target, whose record
    // starts at line; 0 when target is not met below parent.
    int countBefore(plat::TreeItem parent, plat::TreeItem target, int line, const plat::TreeCtrl& tree) const;
    // The nearest ancestor carrying TF_LINK (realOnly: TF_LINK without TF_MIRROR), null when none.
    plat::TreeItem linkTopOf(plat::TreeItem item, const plat::TreeCtrl& tree, bool realOnly) const;

    // ---- text queries (current buffer unless a selector is given) ----
    bool isNodeInfoLine(int line);
    // Whether the document buffer's line is a link line.
    bool isLinkLine(int line);
    // GetInfoLineDeep: the depth of a node info line, else -1.
    int infoLineDepth(int line);
    // GetNodeDeepN: depth of the item after the node info line at line: 0 for line <= 0; -1 after
    // "Node Deep data error (GetNodeDeepN) LineNum = %d" when the line is not a node info line.
    int nodeDepthAfter(int line, int selector = -1);
    // GetNodeDeep: the depth when the line is a node info line, else -1 (with warn: "data ERROR
    // (GetNodeDeep), num = %d").
    int nodeDepth(int line, int selector = -1, bool warn = false);
    // GetNextNodeInfoLineNum: the first node info line after line and its depth; -1 when none.
    int nextNodeInfoLine(int line, int* depth = nullptr);
    // GetSubTreeEnd: the last line of the subtree of the item starting at first; -1 when first - 1 is
    // not a node info line.
    int subtreeEnd(int first, int selector = -1);
    // GetSiblingInfoLine: the node info line |count| siblings away from the item first..last.
    int siblingInfoLine(int count, int first, int last, int selector = -1);

    // ---- item text exchange ----
    // LoadNodeText: copies item n (-1 = the whole document) into the edit buffer; n becomes the current
    // item. Returns the range copied (a link item's source when resolveLink).
    LineRange loadNodeText(int n, bool clearModified, bool resolveLink);
    // LoadNodeLines: copies document lines first..last (last -1 = the whole document) into the buffer of
    // selector, with a node info line of headDepth in front and of tailDepth after (>= 0).
    LineRange loadNodeLines(int first, int last, int selector, bool resolveLink, int headDepth = -1, int tailDepth = -1);
    // StoreNodeText: puts the edit buffer's text into item n's lines of the document buffer (see
    // StoreKind); later items, link lines and bookmarks shift by the change. Returns (first line of the
    // stored range, change in line count); (-1, 0) when n has no range. lineCount receives the lines
    // stored (TextBeforeLink). A text equal to the stored one changes nothing and records no undo; so
    // does the text of the item loadNodeText last loaded while the edit buffer has not changed since, so
    // looking at an item never rewrites it (trailing blanks stay until the user edits the item).
    struct StoreResult {
        int first = -1;
        int delta = 0;
    };
    StoreResult storeNodeText(int n, StoreKind kind, int* lineCount = nullptr, bool withUndo = false);
    // InsertNodeLines: a new empty item at line `at` (a node info line for the depth of refFirst's
    // item, one deeper with asChild, and one empty line); returns its item number, -1 on failure.
    int insertNodeLines(int refFirst, int at, plat::TreeItem handle, bool asChild, bool withUndo,
                        const SelectionState* state = nullptr);

    // ShiftNodeLineNum: delta lines were inserted after line (or -delta deleted from it on). Records
    // (unless excludeItem < -1, a deletion the tree rebuild follows), remembered positions, link lines
    // and bookmarks follow.
    void shiftNodeLineNum(int line, int delta, int excludeItem, int scanLine, bool undo, int selector, bool extend);
    // LinkFixLine on the document buffer's line lineIndex: moves the link's numbers that lie after
    // changedLine (below upperBound when >= 0; with extend a source ending at changedLine grows).
    // Returns the numbers after the change, first -1 when the line is not a link line.
    LinkNumbers fixLinkLine(int lineIndex, int changedLine, int upperBound, int delta, bool withUndo, bool extend);

    // ---- state ----
    int currentItem() const noexcept { return currentItem_; }
    void setCurrentItem(int n) noexcept { currentItem_ = n; }
    bool isTextModified() const noexcept { return textModified_; }
    // Setting it also marks the document modified.
    void setTextModified(bool on);
    bool isModified() const noexcept { return modified_; }
    void setModified(bool on);
    bool isTreeModified() const noexcept { return treeModified_; }
    // SetDocModified: true marks document, text and tree modified, then clears all three when the
    // chosen buffer is at its saved undo state; false makes its current state the saved one and marks
    // the document unmodified. selector 0 document, 1 edit, -1 the current buffer.
    void setDocModified(bool flag, int selector);
    // The saved tree selection (SelState); items 2..4 are line numbers kept in step with line shifts.
    const SelectionState& selState() const noexcept { return selState_; }
    void setSelState(const SelectionState& state) noexcept { selState_ = state; }
    // RememberRange: the remembered pair (kept in step with line shifts) and two extra values.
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
    int linkSourceRecord(int line);
    void noteLinkLine(int n);
    StoreText buildStoreText(StoreKind kind, bool tail) const;
    void notifyState();

    uint64_t id_;
    DocumentHooks hooks_;
    std::unique_ptr<LineBuffer> documentBuffer_;
    std::unique_ptr<LineBuffer> editBuffer_;
    std::unique_ptr<LineBuffer> ownTransfer_;
    LineBuffer* sharedTransfer_ = nullptr;
    int selector_ = EDIT_BUFFER;
    ItemTable items_;

    int currentItem_ = -1;
    // The item loadNodeText last copied into the edit buffer and the edit buffer's revision after it.
    int loadedItem_ = -1;
    uint64_t loadedRevision_ = 0;
    bool modified_ = false;
    bool textModified_ = false;
    bool treeModified_ = false;
    SelectionState selState_{0, 0, 0, 0, -1, 0};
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

#pragma once
// LineBuffer: the text store of a document (the whole outline), of the edit buffer (one item's text)
// and of the transfer buffer. An ordered array of lines of code page 932 bytes plus the per-buffer state
// the editor needs (tab width, widest line, line-end style of the loaded file, line marks, comment
// ranges, fold data, a copied-range area, the undo ring).
//
// Model and invariants (checkInvariants() verifies them):
// - Lines are length-counted byte strings: any byte may occur, NUL and 26 included. Every line except
//   the last ends with exactly one newline byte (10), its last byte; no line holds a carriage return or
//   any other newline. The last line normally has no newline and may be empty; a last line ending with
//   a newline (as left by reset(true)) is allowed and is written to files as it stands.
// - A line's "length" counts its newline; its "content" is the bytes before the newline.
// - A buffer may hold no line at all (after reset(false) or clear()).
// - Positions are (byte offset, line). A double-byte character is a lead byte (plat::isLeadByte)
//   followed by another byte of the same line content; a lead byte at the end of the content stands
//   alone. Character boundaries are always found by walking forward from the line start.
//
// Storage and cost: line records (where the text is, length, mark: 8 bytes) live in a chunked array of
// small gap arrays, so inserting or deleting a line costs at most one chunk's move anywhere in the buffer
// (O(1) for runs of edits at one place). A loaded file is one block; its lines name their offset in it and
// are copied to their own storage (a slot of the text table) only when edited.
// Display widths, the per-line aux value and the fold fields live in side arrays that are created only
// when first used, so a document buffer that never asks for them pays nothing per line.
//
// Every text change goes through four primitives (insert bytes within a line, erase bytes within a line,
// split a line, join two lines) inside an edit transaction (beginEdit/endEdit, nesting); a composed
// operation records at most one undo record. An observer (setObserver) sees each primitive as it is
// made, and every reset and load. Failures show a message through plat::messageBox and
// return the documented failure value; nothing throws.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/chunked_array.h"
#include "storage/gap_array.h"
#include "storage/line_record.h"
#include "storage/line_primitive.h"
#include "storage/line_record_chunk.h"
#include "storage/text_position.h"
#include "storage/text_slots.h"
#include "storage/undo_ring.h"

namespace pleko {

// Reports progress of a long operation as (work done, work total).
using ProgressCallback = std::function<void(int64_t done, int64_t total)>;
// Receives written bytes in order; returns false to stop the write (which then fails). A sink must not
// read or change the buffer that is writing to it.
using ByteSink = std::function<bool(std::string_view bytes)>;

// The character returned by readers for "no character here" (end of text, out of range, NUL).
constexpr int END_OF_TEXT = 26;
// The text that opens a fold-state trailer line: three spaces and a tab, four times.
constexpr std::string_view FOLD_TRAILER_PREFIX = "   \t   \t   \t   \t";
// The one test of a fold-state trailer line: the prefix, then one or more " " + decimal digits, then
// the newline or nothing. A user line that merely starts like it is no trailer.
bool isFoldTrailer(std::string_view line) noexcept;

// How the lines of the last loaded file ended (the last line end read decides).
enum class LineEndStyle : int { NotLoaded = -1, CrLf = 0, Cr = 1, Lf = 2 };

// One C comment of the comment range table: its first and last byte, both inclusive (the last is the
// "/" of "*/", or the newline of a "//" comment's line).
struct CommentRange {
    int startOffset = 0;
    int startLine = 0;
    int endOffset = 0;
    int endLine = 0;
    friend bool operator==(const CommentRange&, const CommentRange&) = default;
};

class LineBuffer {
public:
    static constexpr int DEFAULT_TAB_WIDTH = 4;
    // A text of this many bytes or more cannot be inserted.
    static constexpr int64_t MAX_INSERT_SIZE = 2147483647;

    LineBuffer();
    ~LineBuffer();
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // ---- lifecycle ----
    // Drops every line, empties the undo history, zeroes the positions, the C-comment flag and the
    // line-end style (NotLoaded); then leaves no line, or one line holding a single newline. The comment
    // range table, the marks, the tab width and the suppress-mark-adjust flag are kept.
    void reset(bool withNewline);
    // Deletes every line (no line remains). Undo is not recorded.
    void clear();

    // ---- line access (out-of-range lines answer -1, empty, nullopt or END_OF_TEXT, quietly) ----
    int lineCount() const noexcept { return static_cast<int>(lines_.size()); }
    // The line's bytes including its newline; empty view when out of range. Valid until the next edit.
    std::string_view lineView(int line) const noexcept;
    // The line's bytes without its newline; empty view when out of range. Valid until the next edit.
    std::string_view lineContent(int line) const noexcept;
    // Copy of the line without its trailing newline; empty when out of range.
    std::string lineText(int line) const;
    // Bytes of the line including its newline, or -1 when out of range.
    int lineLength(int line) const noexcept;
    // The byte at (offset, line) as a character code: END_OF_TEXT when out of range, past the content of
    // the last line, or a NUL; 9 and 10 as they are; other control bytes (1..31, 127) as 64; else the
    // byte (0..255). remember stores the position as the last read position.
    int charAt(int offset, int line, bool remember = false);
    // When offset lies inside the line's content and starts a two-byte character, puts its two bytes
    // and a NUL into out, remembers the position and returns true; otherwise out = {64, 64, 0}, false.
    bool dbcsPairAt(int offset, int line, std::array<char, 3>& out);
    // Bytes [from, to) of the line; the whole line (with newline) when both are 0; empty when out of
    // range or not 0 <= from <= to <= length.
    std::string substring(int line, int from, int to) const;
    // Bytes [from, to) (clamped to the line; none when from < 0) followed by CR LF when asked; nullopt
    // when the line is out of range, or when nothing would be copied and no CR LF is asked.
    std::optional<std::string> linePart(int from, int to, int line, bool withCrLf) const;
    // Bytes between two positions: x2 - x1 on one line, else the rest of line y1 (from x1, newline
    // included), every whole line between, and x2 bytes of line y2. 0 when equal or out of range.
    int64_t rangeLength(int x1, int y1, int x2, int y2) const;
    // Sequential reader. offset/line >= 0 reposition it first. Returns 2 with a two-byte character in
    // out, 1 with a single byte (NUL included), 0 at a newline (and moves to the start of the next line),
    // -1 with END_OF_TEXT at the end of the text or out of range.
    int readNextChar(std::array<char, 2>& out, int offset = -1, int line = -1);
    // 10 when the line's last byte is a newline, else END_OF_TEXT.
    int endsWithNewline(int line) const noexcept;
    // The byte at length - 2 (the byte before the newline of a line that has one), or -1 when the line
    // is out of range or shorter than 2 bytes.
    int lastByte(int line) const noexcept;
    // True when every line has width 0 and there are fewer than two lines (recomputes the widest line).
    bool isEmpty();

    // ---- editing (each call is one edit transaction; undoKind >= 0 records one undo record) ----
    // Inserts text as a new line before line `before` (at the end when append is set or before equals the
    // line count; a last line without newline then gets one first). A newline is added to the text when
    // the new line is not the last one. Returns the bytes inserted, or -1 (out of range, text holding a
    // line break other than a final newline, no memory). Marks at or after the new line move down by 1.
    int insertLine(int before, std::string_view text, bool append = false, int undoKind = -1);
    // Deletes one line; the new last line loses its newline when the last line goes. Nothing happens when
    // the buffer holds no text (no line, or one empty line) or the line is out of range. Marks on the line
    // are dropped, later ones move up.
    void deleteLine(int line);
    // Deletes lines first..last. When last is the last line: first = 0 leaves one empty line, otherwise
    // the new last line loses its newline. Nothing happens for a bad range. Marks renumbered.
    void deleteLines(int first, int last);
    // Inserts text (no line breaks) into the line at offset (-1 = the end of its content); when line is
    // at or past the line count, appends text as a new last line instead. Returns offset + inserted
    // length, or -1.
    int insertString(int line, std::string_view text, int offset = -1);
    // Deletes count bytes at offset (count -1 = to the end of the content); deletes the whole line when
    // offset is 0 and count is -1, or offset is 0 and count is the line's length and the line is not the
    // last. A range reaching over the newline joins the next line. Returns the bytes deleted, or -1.
    int deleteString(int offset, int line, int count);
    // Deletes from (x1, y1) to (x2, y2). With undoKind >= 0 the range is first copied into the
    // copied-range area and one deletion record is stored. Afterwards the last edit position is (x1, y1).
    // Returns false (nothing deleted) when the range could not be copied.
    bool deleteText(int x1, int y1, int x2, int y2, int undoKind = -1);
    // Deletes count bytes walking forward from the position (a newline counts one byte and moves to the
    // next line). No undo.
    void deleteChars(int offset, int line, int count);
    // Removes the newline of line, appends the content and newline of line next, deletes line next.
    void joinLines(int line, int next);
    // Inserts text at (x, y); CR LF, CR and LF in it each make one line break. y may equal the line count
    // (an empty last line is appended first). Returns the position after the text; offset -1 on failure
    // (the history is then cleared when recording was asked). With undoKind >= 0 one insertion record
    // from (x, y) to the result is stored, carrying the text with its line breaks as stored (LF).
    TextPosition insertText(int x, int y, std::string_view text, int undoKind = -1);

    // ---- edit transactions ----
    // Every change happens between beginEdit and endEdit; they nest. Composed operations open their own.
    void beginEdit();
    void endEdit();
    bool isEditing() const noexcept { return editDepth_ > 0; }
    // Increases with every primitive change.
    uint64_t revision() const noexcept { return revision_; }
    // The lines touched by the last finished outermost transaction, in line numbers after it; first > last
    // when it changed nothing.
    struct ChangedLines {
        int first = 0;
        int last = -1;
    };
    ChangedLines lastChangedLines() const noexcept { return lastChanged_; }

    // ---- width and measures ----
    // Display width of the line: tabs to the next multiple of the tab width, every other content byte
    // one column. -1 when out of range. The first call creates the width table (kept current after).
    int width(int line);
    // The widest line (cached maximum of width + 1; 0 when every width is 0); recomputed when recompute
    // is set or the cached value is below 2.
    int maxWidth(bool recompute);
    // Raises the cached widest line over lines first..last and returns it.
    int maxWidthIn(int first, int last);
    // Byte offset of the character covering display column `column`, counting columns from startOffset
    // (negative = 0); the content end when the line is shorter. -1 when out of range.
    int columnToOffset(int line, int startOffset, int column) const;
    // Moves count characters forward (> 0) or backward (< 0) within the line. Forward: -1 when the offset
    // is at or past the newline; stops at the content end. Backward: -1 when the offset is 0; stops at 0.
    // Never lands inside a two-byte character. count 0 returns offset.
    int offsetStep(int offset, int line, int count) const;

    // ---- range copy ----
    // Copies the bytes from (x1, y1) to (x2, y2) (newlines as LF) into the copied-range area. Equal
    // positions copy nothing and keep the area. Reports (lines done, lines total) to the progress callback
    // for ranges above 10000 bytes. False when the copy cannot be allocated (area unchanged).
    bool copyRange(int x1, int y1, int x2, int y2);
    const std::string& copiedText() const noexcept { return copied_; }
    // Hands the copied-range area over to the caller and forgets it.
    std::string takeCopiedText();
    // Releases the copied-range area.
    void releaseCopiedText();

    // ---- line marks (the user's marks; indices in set order) ----
    void toggleMark(int line);
    // True when line is marked; with -1, true when any line is marked.
    bool isMarked(int line) const;
    // Largest marked line below `line`, else (wrapping unless noWrap) the largest above; -1 when none.
    int previousMark(int line, bool noWrap) const;
    // Smallest marked line above `line`, else (wrapping unless noWrap) the smallest below; -1 when none.
    int nextMark(int line, bool noWrap) const;
    // "%d," for every mark in set order ("3,10,25,").
    std::string marksToString() const;
    // Replaces the set with each comma-terminated decimal number n with 0 <= n < line count.
    void marksFromString(std::string_view text);
    int markCount() const noexcept { return static_cast<int>(marks_.size()); }
    int markAt(int i) const noexcept;
    void clearMarks() noexcept { marks_.clear(); }
    // While set, inserting and deleting lines leaves the marks' line numbers alone.
    void setSuppressMarkAdjust(bool on) noexcept { suppressMarkAdjust_ = on; }
    bool suppressMarkAdjust() const noexcept { return suppressMarkAdjust_; }

    // ---- text hygiene ----
    // Copies the line into out without the spaces and tabs before its newline (or end). False, with the
    // unchanged copy in out, when the line is empty, starts with a newline or has nothing to strip. When
    // something was stripped and keepNewline is set, out ends with a newline.
    bool stripTrailingBlanks(int line, std::string& out, bool keepNewline) const;
    // Removes trailing spaces (not tabs) of text in place, keeping a final newline.
    static void stripTrailingSpaces(std::string& text);
    // Number of leading spaces of the line; out (when given) receives those spaces and a newline.
    int indent(int line, std::string* out = nullptr) const;

    // ---- per-line fields (setters ignore out-of-range lines; getters answer -1 for them) ----
    void setLineAux(int line, int value);
    int lineAux(int line) const;
    // Sets the hidden count and fold kind; fold kind 0 also zeroes the back count.
    void setFold(int line, int hidden, int foldKind);
    void setFoldHead(int line, int hidden, int foldStart, int foldKind);
    void setFoldTail(int line, int foldEnd, int backCount, int foldKind);
    void setBackCount(int line, int value);
    int foldKind(int line) const;
    int foldStart(int line) const;
    int foldEnd(int line) const;
    int hiddenCount(int line) const;
    int backCount(int line) const;
    // setFold(line, 0, 0) on every line.
    void clearAllFolds();
    // Replaces the fold-state trailer (the line before the last, when isFoldTrailer) by
    // one listing every line whose hidden count is above 0; no trailer when there is none. Any length.
    void writeFoldTrailer();
    // The one-bit scratch mark of a line, used within single document operations.
    void setLineMark(int line, bool on);
    bool isLineMarked(int line) const;

    // ---- settings and positions ----
    void setTabWidth(int columns);  // widths already measured are measured again
    int tabWidth() const noexcept { return tabWidth_; }
    void setCLang(int flag) noexcept { cLang_ = flag; }
    int cLang() const noexcept { return cLang_; }
    static constexpr char COMMENT_SLASH = '/';
    static constexpr char COMMENT_STAR = '*';
    // The C-comment ranges in text order, kept by the editor's comment index.
    std::vector<CommentRange>& commentRanges() noexcept { return commentRanges_; }
    const std::vector<CommentRange>& commentRanges() const noexcept { return commentRanges_; }
    // Fold regions, six integers each, owned by code folding.
    std::vector<int>& foldData() noexcept { return foldData_; }
    const std::vector<int>& foldData() const noexcept { return foldData_; }

    LineEndStyle lineEndStyle() const noexcept { return lineEndStyle_; }
    // Line where the last insertText ended.
    int lastInsertedLine() const noexcept { return lastInsertedLine_; }
    // Where the last deleteText began or the last undo/redo left the caret.
    TextPosition lastEditPosition() const noexcept { return lastEdit_; }
    void setLastEditPosition(TextPosition p) noexcept { lastEdit_ = p; }
    // First shown display column, kept for the text pane.
    int horizontalDisplayPosition() const noexcept { return horizontalDisplay_; }
    void setHorizontalDisplayPosition(int column) noexcept { horizontalDisplay_ = column; }
    TextPosition lastReadPosition() const noexcept { return lastRead_; }
    // Receives progress of long inserts, range copies and undo/redo; empty = none.
    void setProgress(ProgressCallback progress) { progress_ = std::move(progress); }
    const ProgressCallback& progress() const noexcept { return progress_; }

    // ---- files ----
    // Replaces the lines by the file's: CR LF, CR, LF and byte 26 each end a line, every other byte is
    // kept; the text after the last line end is the last line (empty when the file ends with a line end
    // or is empty). Sets the line-end style. Reports (bytes, file size) to progress; an empty file
    // reports nothing. False (buffer left without lines) when the file cannot be read or no memory.
    bool readFile(const QString& path, const ProgressCallback& progress = {});
    // The same for bytes in memory.
    bool readBytes(std::string_view bytes, const ProgressCallback& progress = {});
    // Writes lines first..last (-1 = 0 / the last line): each line's content then CR LF, except that the
    // buffer's last line is written as it stands. Lines of length 0 write nothing. False when the sink
    // refused bytes.
    bool writeTo(const ByteSink& sink, int first = -1, int last = -1) const;
    std::string toBytes(int first = -1, int last = -1) const;
    // Writes through the safe writer (temporary file, fsync, rename). False on any failure.
    bool writeFile(const QString& path, int first = -1, int last = -1) const;

    // ---- observing ----
    // The observer sees every primitive change, reset and load of the lines from now on (null = none; not
    // owned). With none set each primitive pays one pointer test.
    void setObserver(LineBufferObserver* observer) noexcept { observer_ = observer; }
    LineBufferObserver* observer() const noexcept { return observer_; }

    // ---- undo and checks ----
    UndoRing& undoRing() noexcept { return *undo_; }
    // True when every invariant holds; otherwise false with the first broken one described in why.
    bool checkInvariants(std::string* why = nullptr) const;
    // Loaded lines ending beyond this offset of the block go through the text table. Tests lower it to
    // run the path of files over 2 GB on small ones; it applies from the next read.
    void setBlockOffsetLimitForTesting(uint32_t limit) noexcept { blockOffsetLimit_ = limit; }

private:
    friend bool replayPrimitive(LineBuffer& buffer, const LinePrimitive& primitive);

    // The per-line fields only the edit buffer uses; a new line gets all zeros.
    struct LineDetails {
        int32_t aux = 0;
        int32_t foldKind = 0;
        int32_t foldStart = 0;
        int32_t foldEnd = 0;
        int32_t hidden = 0;
        int32_t backCount = 0;
    };

    // The four primitives. Each requires an open transaction and keeps the side arrays, marks and the
    // changed interval current. They never break the line invariants: insertBytes takes no line break
    // except a single newline appended to a last line that has none; eraseBytes stays inside the
    // content, except that it may remove the newline of the last line. False only when memory ran out
    // (the buffer is then unchanged).
    bool insertBytes(int line, int offset, std::string_view bytes);
    bool eraseBytes(int line, int offset, int count);
    // Splits line at offset: the head keeps offset bytes plus a newline, the tail follows as a new line.
    // newFirst: the new record is the head (the old record and its fields continue as the tail), else
    // the tail. Marks and side arrays follow the records.
    bool splitLine(int line, int offset, bool newFirst);
    // Joins line and line + 1. The surviving record (its fields) is line + 1's when keepSecond is set.
    bool joinWithNext(int line, bool keepSecond);
    // The two changes of a buffer with at most one line: the first (empty) line appears; the only line
    // goes, with whatever it holds.
    bool seedFirstLine();
    void dropOnlyLine();

    // Record slots (text ownership stays with the caller). reserveRecord makes room for one more line
    // in every array, so the following insertRecord cannot fail; it or reserveChange makes sure the
    // records of one primitive can change (setRecord, removeRecord) without failing, though a chunk of
    // loaded lines held compact turns wide.
    bool reserveRecord();
    bool reserveChange();
    void insertRecord(int line, LineRecord record);
    void setRecord(int line, LineRecord record) noexcept;
    void removeRecord(int line);
    // Makes the line's text owned and writable with room for capacity bytes.
    char* makeOwned(int line, size_t capacity);
    // Frees the record's slot (and owned text); the record becomes an empty text, its mark kept.
    void releaseText(LineRecord& record) noexcept;
    // The record's bytes.
    const char* textOf(const LineRecord& r) const noexcept {
        return r.inTable() ? slots_.text(r.slot()) : block_ ? block_ + r.where : line_text::EMPTY;
    }
    bool ownsText(const LineRecord& r) const noexcept { return r.inTable() && slots_.owned(r.slot()); }
    // A record for length bytes of the loaded block at text: its offset, or a slot beyond the offset
    // limit (reserve one first).
    LineRecord blockRecord(const char* text, size_t length) noexcept;
    // Gives the record an owned text, reusing its slot when it has one of its own (reserve one first).
    void setOwnedText(LineRecord& r, char* text) noexcept;
    void releaseAll() noexcept;
    void noteChanged(int line) noexcept;
    void noteInserted(int line) noexcept;
    void noteRemoved(int line) noexcept;
    int measureWidth(std::string_view line) const noexcept;
    TextPosition insertTextRaw(int x, int y, std::string_view text, bool& failed);
    void deleteTextRaw(int x1, int y1, int x2, int y2);
    void deleteLineRaw(int line);
    void deleteLinesRaw(int first, int last);
    int appendLineRaw(std::string_view text);
    void recordUndo(int kind, TextPosition from, std::string_view text, TextPosition to);
    bool adoptBlock(char* block, size_t size, const ProgressCallback& progress);
    bool readFileRaw(const QString& path, const ProgressCallback& progress);
    bool readBytesRaw(std::string_view bytes, const ProgressCallback& progress);
    // Tells the observer how a load ended; returns loaded.
    bool noteLoad(bool loaded);
    LineDetails* detailsFor(int line);
    const LineDetails* detailsAt(int line) const;

    ChunkedArray<LineRecord, 2048, LineRecordChunk> lines_;
    TextSlots slots_;        // texts that records name by slot
    char* block_ = nullptr;  // the loaded file (malloc'ed); loaded lines point into it
    size_t blockSize_ = 0;
    uint32_t blockOffsetLimit_ = LineRecord::LENGTH;
    std::unique_ptr<GapArray<int32_t>> widths_;        // created by the first width() call
    std::unique_ptr<GapArray<LineDetails>> details_;   // created by the first per-line field setter
    std::vector<int> marks_;
    bool suppressMarkAdjust_ = false;

    int tabWidth_ = DEFAULT_TAB_WIDTH;
    int widest_ = 0;
    int cLang_ = 0;
    LineEndStyle lineEndStyle_ = LineEndStyle::NotLoaded;
    int lastInsertedLine_ = 0;
    TextPosition lastEdit_;
    TextPosition lastRead_;
    TextPosition reader_;
    int horizontalDisplay_ = 0;
    std::vector<CommentRange> commentRanges_;
    std::vector<int> foldData_;
    std::string copied_;
    ProgressCallback progress_;

    int editDepth_ = 0;
    uint64_t revision_ = 0;
    ChangedLines changing_;
    ChangedLines lastChanged_;

    std::unique_ptr<UndoRing> undo_;
    LineBufferObserver* observer_ = nullptr;
};

}  // namespace pleko

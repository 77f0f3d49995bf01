#pragma once
// LineMeasureIndex: the width of every line (in layout units) and the display rows it is counted for
// (width / divisor + 1), with the running sums the scroll bar, the gutter and absolute row positions need.
//
// Lines live in blocks of about `blockSize` entries (split at twice that, merged when small); two Fenwick
// trees over the blocks hold the line and row counts. Changing one width costs O(log blocks); inserting or
// erasing k lines costs O(k + blockSize + log blocks), plus O(blocks) when blocks split or merge; a lookup
// by line or by row costs O(log blocks). Changing the divisor recounts every line once.
// The widest line is kept per block and recomputed lazily after the widest entry shrinks.
#include <cstdint>
#include <vector>

namespace pleko {

class LineMeasureIndex {
public:
    static constexpr int DEFAULT_BLOCK_SIZE = 512;

    explicit LineMeasureIndex(int blockSize = DEFAULT_BLOCK_SIZE);

    // Replaces all lines with the given widths.
    void assign(const std::vector<int32_t>& widths);
    // rows(width) = width / divisor + 1; divisor is clamped to at least 1.
    void setDivisor(int divisor);
    int divisor() const noexcept { return divisor_; }

    int lineCount() const noexcept { return lineTotal_; }
    int width(int line) const;
    void setWidth(int line, int width);
    // Inserts count lines before `line` (0 <= line <= lineCount()).
    void insert(int line, const int32_t* widths, int count);
    // Erases count lines from `line` (clamped to the existing lines).
    void erase(int line, int count);

    int64_t totalRows() const noexcept;
    // Rows of all lines before `line` (line clamped to 0 ... lineCount()).
    int64_t rowsBefore(int line) const;
    int rowsOf(int line) const { return rowsFor(width(line)); }

    struct LineAtRow {
        int line = 0;           // line holding the row (the last line when the row lies beyond)
        int64_t rowInLine = 0;  // row index within that line
    };
    LineAtRow lineAtRow(int64_t row) const;

    // Widest line width; 0 without lines.
    int maxWidth() const;

    // True when the block sums and both trees agree with the entries; for tests.
    bool checkInvariants() const;

private:
    struct Block {
        std::vector<int32_t> widths;
        int64_t rows = 0;
        mutable int32_t max = 0;  // refreshed lazily by maxWidth()
        mutable bool maxStale = false;
    };
    struct Locator {
        int block;
        int index;
    };

    // Most lines are shorter than a row: skip the division for them.
    int rowsFor(int32_t w) const noexcept { return w < divisor_ ? 1 : w / divisor_ + 1; }
    Locator locate(int line) const;
    void recountBlock(Block& b) const;
    void rebuildTrees();
    void splitIfLarge(int block);
    void mergeSmall(int block);
    void noteGrow(Block& b, int32_t w);
    void noteShrink(Block& b, int32_t oldWidth);

    int blockSize_;
    int divisor_ = 1;
    int lineTotal_ = 0;
    std::vector<Block> blocks_;
    std::vector<int64_t> lineTree_;  // Fenwick over blocks: line counts
    std::vector<int64_t> rowTree_;   // Fenwick over blocks: row counts
    mutable int32_t max_ = 0;
    mutable bool maxStale_ = false;
};

}  // namespace pleko

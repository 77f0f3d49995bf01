/*
 * Keeps per-line widths in a list of blocks and answers line-to-row and row-to-line questions
 * through two Fenwick trees indexed by block, one counting lines and one counting display rows.
 * setWidth, insert and erase change a block's entries and row sum, then add the same deltas to the
 * trees. Splits, merges and emptied blocks move block boundaries and so rebuild both trees from
 * the blocks. Lookups find the block through a tree, then walk the entries inside it. The widest
 * line is cached per block and overall, with stale flags deferring the rescan to maxWidth().
 */
#include "editor/layout/line_measure_index.h"

#include <algorithm>

namespace pleko {

namespace {

// Fenwick tree helpers over 1-based arrays (tree[0] unused).
void treeAdd(std::vector<int64_t>& t, int i, int64_t d) {
    for (++i; i < static_cast<int>(t.size()); i += i & -i) t[i] += d;
}
int64_t treePrefix(const std::vector<int64_t>& t, int count) {
    int64_t s = 0;
    for (int i = count; i > 0; i -= i & -i) s += t[i];
    return s;
}
// Index of the entry that holds the target-th unit (0-based), and the units before it.
int treeFind(const std::vector<int64_t>& t, int64_t target, int64_t& before) {
    // Descends by powers of two, taking a node whenever its sum still fits under target, so pos
    // ends as the number of blocks wholly before it. With line counts 3, 5, 2 (t[1]=3, t[2]=8,
    // t[3]=2) and target 4, t[2] is refused and t[1] taken, giving block 1 with 3 units before.
    const int n = static_cast<int>(t.size()) - 1;
    int step = 1;
    while (step * 2 <= n) step *= 2;
    int pos = 0;
    before = 0;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && before + t[pos + step] <= target) {
            pos += step;
            before += t[pos];
        }
    }
    return pos;
}

}  // namespace

LineMeasureIndex::LineMeasureIndex(int blockSize) : blockSize_(std::max(1, blockSize)) {}

void LineMeasureIndex::assign(const std::vector<int32_t>& widths) {
    blocks_.clear();
    lineTotal_ = static_cast<int>(widths.size());
    for (size_t i = 0; i < widths.size(); i += blockSize_) {
        Block b;
        b.widths.assign(widths.begin() + i, widths.begin() + std::min(widths.size(), i + blockSize_));
        recountBlock(b);
        blocks_.push_back(std::move(b));
    }
    rebuildTrees();
    // Block maxima are fresh from recountBlock, but the overall maximum is rescanned on the next
    // maxWidth().
    maxStale_ = true;
}

void LineMeasureIndex::setDivisor(int divisor) {
    divisor = std::max(1, divisor);
    if (divisor == divisor_) return;
    divisor_ = divisor;
    // Widths stay and only row counts change, so each block is recounted and the trees rebuilt.
    for (Block& b : blocks_) recountBlock(b);
    rebuildTrees();
}

void LineMeasureIndex::recountBlock(Block& b) const {
    int64_t rows = 0;
    int32_t mx = 0;
    for (int32_t w : b.widths) {
        rows += rowsFor(w);
        mx = std::max(mx, w);
    }
    b.rows = rows;
    b.max = mx;
    b.maxStale = false;
}

void LineMeasureIndex::rebuildTrees() {
    const int n = static_cast<int>(blocks_.size());
    lineTree_.assign(n + 1, 0);
    rowTree_.assign(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        lineTree_[i + 1] += static_cast<int64_t>(blocks_[i].widths.size());
        rowTree_[i + 1] += blocks_[i].rows;
        // Linear Fenwick build: nodes are visited in increasing order, so each node has all its
        // children added before it adds itself into its parent i + lowbit(i).
        const int parent = (i + 1) + ((i + 1) & -(i + 1));
        if (parent <= n) {
            lineTree_[parent] += lineTree_[i + 1];
            rowTree_[parent] += rowTree_[i + 1];
        }
    }
}

LineMeasureIndex::Locator LineMeasureIndex::locate(int line) const {
    // A line at or past the end maps to just after the last entry of the last block, where insert
    // appends; with no blocks the block index is -1.
    if (line >= lineTotal_) {
        const int last = static_cast<int>(blocks_.size()) - 1;
        return {last, last < 0 ? 0 : static_cast<int>(blocks_[last].widths.size())};
    }
    int64_t before = 0;
    const int b = treeFind(lineTree_, line, before);
    return {b, static_cast<int>(line - before)};
}

int LineMeasureIndex::width(int line) const {
    if (line < 0 || line >= lineTotal_) return 0;
    const Locator at = locate(line);
    return blocks_[at.block].widths[at.index];
}

void LineMeasureIndex::noteGrow(Block& b, int32_t w) {
    if (w > b.max) b.max = w;
    // While the overall maximum is stale it is left alone, since maxWidth() rescans it anyway.
    if (!maxStale_ && w > max_) max_ = w;
}

void LineMeasureIndex::noteShrink(Block& b, int32_t oldWidth) {
    // Only an entry at or above the block maximum can lower it when it shrinks or goes, so both
    // flags are raised instead of rescanning now.
    if (oldWidth >= b.max) {
        b.maxStale = true;
        maxStale_ = true;
    }
}

void LineMeasureIndex::setWidth(int line, int width) {
    if (line < 0 || line >= lineTotal_) return;
    const Locator at = locate(line);
    Block& b = blocks_[at.block];
    const int32_t old = b.widths[at.index];
    if (old == width) return;
    b.widths[at.index] = width;
    // Only rows can change, so the line tree is untouched; with divisor 80, going from width 79 to
    // 200 takes the line from 1 row to 3, adding 2.
    const int64_t d = rowsFor(width) - rowsFor(old);
    b.rows += d;
    treeAdd(rowTree_, at.block, d);
    if (width > old) noteGrow(b, width);
    else noteShrink(b, old);
}

void LineMeasureIndex::insert(int line, const int32_t* widths, int count) {
    if (count <= 0) return;
    line = std::clamp(line, 0, lineTotal_);
    // With no blocks, an empty block gives locate a target.
    if (blocks_.empty()) {
        blocks_.emplace_back();
        rebuildTrees();
    }
    const Locator at = locate(line);
    Block& b = blocks_[at.block];
    b.widths.insert(b.widths.begin() + at.index, widths, widths + count);
    int64_t rows = 0;
    for (int i = 0; i < count; ++i) {
        rows += rowsFor(widths[i]);
        noteGrow(b, widths[i]);
    }
    b.rows += rows;
    lineTotal_ += count;
    treeAdd(lineTree_, at.block, count);
    treeAdd(rowTree_, at.block, rows);
    splitIfLarge(at.block);
}

void LineMeasureIndex::splitIfLarge(int block) {
    // Splits only above twice the block size, into blockSize chunks: with blockSize 512, 1100
    // entries become 512, 512 and 76.
    if (static_cast<int>(blocks_[block].widths.size()) <= 2 * blockSize_) return;
    std::vector<int32_t> all = std::move(blocks_[block].widths);
    std::vector<Block> parts;
    for (size_t i = 0; i < all.size(); i += blockSize_) {
        Block p;
        p.widths.assign(all.begin() + i, all.begin() + std::min(all.size(), i + blockSize_));
        recountBlock(p);
        parts.push_back(std::move(p));
    }
    blocks_.erase(blocks_.begin() + block);
    blocks_.insert(blocks_.begin() + block, std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
    rebuildTrees();
}

void LineMeasureIndex::erase(int line, int count) {
    if (line < 0 || line >= lineTotal_) return;
    count = std::min(count, lineTotal_ - line);
    if (count <= 0) return;
    int remaining = count;
    while (remaining > 0) {
        // Located again each round, since the range may cross blocks and removing an emptied block
        // shifts block indices.
        const Locator at = locate(line);
        Block& b = blocks_[at.block];
        const int take = std::min(remaining, static_cast<int>(b.widths.size()) - at.index);
        int64_t rows = 0;
        for (int i = 0; i < take; ++i) {
            const int32_t w = b.widths[at.index + i];
            rows += rowsFor(w);
            noteShrink(b, w);
        }
        b.widths.erase(b.widths.begin() + at.index, b.widths.begin() + at.index + take);
        b.rows -= rows;
        lineTotal_ -= take;
        remaining -= take;
        treeAdd(lineTree_, at.block, -take);
        treeAdd(rowTree_, at.block, -rows);
        // Empty blocks are never kept, as checkInvariants requires; removing one moves every later
        // block's tree position, hence the rebuild.
        if (b.widths.empty()) {
            blocks_.erase(blocks_.begin() + at.block);
            rebuildTrees();
        }
    }
    // Tidies the block where the erased range began, or the last block when the range reached the
    // end.
    if (lineTotal_ > 0) mergeSmall(locate(std::min(line, lineTotal_ - 1)).block);
}

void LineMeasureIndex::mergeSmall(int block) {
    // Joins the block with a neighbour when one of the two is below a quarter of the block size and the
    // pair stays within one block.
    const size_t small = std::max(1, blockSize_ / 4);
    bool changed = false;
    // Tests the pairs (block-1, block) and (block, block+1); with blockSize 512 a side under 128
    // entries merges if the pair fits in 512. After a merge block drops by one, so a left-pair
    // merge is retested against the next block and a right-pair merge ends the loop.
    for (int i = std::max(0, block - 1); i <= block && i + 1 < static_cast<int>(blocks_.size());) {
        Block& a = blocks_[i];
        Block& b = blocks_[i + 1];
        if ((a.widths.size() < small || b.widths.size() < small) &&
            a.widths.size() + b.widths.size() <= static_cast<size_t>(blockSize_)) {
            a.widths.insert(a.widths.end(), b.widths.begin(), b.widths.end());
            recountBlock(a);
            blocks_.erase(blocks_.begin() + i + 1);
            changed = true;
            --block;
        } else {
            ++i;
        }
    }
    if (changed) rebuildTrees();
}

int64_t LineMeasureIndex::totalRows() const noexcept { return treePrefix(rowTree_, static_cast<int>(blocks_.size())); }

int64_t LineMeasureIndex::rowsBefore(int line) const {
    if (line <= 0) return 0;
    if (line >= lineTotal_) return totalRows();
    const Locator at = locate(line);
    // Whole earlier blocks come from the row tree; entries before the line in its own block are
    // summed by a walk.
    int64_t rows = treePrefix(rowTree_, at.block);
    const Block& b = blocks_[at.block];
    for (int i = 0; i < at.index; ++i) rows += rowsFor(b.widths[i]);
    return rows;
}

LineMeasureIndex::LineAtRow LineMeasureIndex::lineAtRow(int64_t row) const {
    if (lineTotal_ == 0) return {};
    if (row < 0) row = 0;
    const int64_t total = totalRows();
    if (row >= total) {
        const int last = lineTotal_ - 1;
        return {last, row - (total - rowsOf(last))};
    }
    int64_t rowsBeforeBlock = 0;
    const int bi = treeFind(rowTree_, row, rowsBeforeBlock);
    int line = static_cast<int>(treePrefix(lineTree_, bi));
    int64_t left = row - rowsBeforeBlock;
    for (int32_t w : blocks_[bi].widths) {
        const int r = rowsFor(w);
        if (left < r) break;
        left -= r;
        ++line;
    }
    return {line, left};
}

int LineMeasureIndex::maxWidth() const {
    // Only blocks flagged stale are rescanned; the others keep their cached maximum.
    if (maxStale_) {
        int32_t mx = 0;
        for (const Block& b : blocks_) {
            if (b.maxStale) {
                int32_t m = 0;
                for (int32_t w : b.widths) m = std::max(m, w);
                b.max = m;
                b.maxStale = false;
            }
            mx = std::max(mx, b.max);
        }
        max_ = mx;
        maxStale_ = false;
    }
    return max_;
}

bool LineMeasureIndex::checkInvariants() const {
    int64_t lines = 0;
    int64_t rows = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        if (b.widths.empty()) return false;
        int64_t r = 0;
        for (int32_t w : b.widths) r += rowsFor(w);
        if (r != b.rows) return false;
        // Each block's start must equal both tree prefixes, which checks the trees against the
        // blocks block by block.
        if (treePrefix(lineTree_, static_cast<int>(i)) != lines) return false;
        if (treePrefix(rowTree_, static_cast<int>(i)) != rows) return false;
        lines += static_cast<int64_t>(b.widths.size());
        rows += b.rows;
    }
    return lines == lineTotal_ && rows == totalRows();
}

}  // namespace pleko

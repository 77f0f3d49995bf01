// The per-line widths and row sums: seeded random edits against a plain vector, for several block sizes.
#include "editor/layout/line_measure_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace pleko {
namespace {

// The model is a plain vector that serves as the reference. A line takes width / divisor + 1 rows,
// so width 0 is one row and width 25 with divisor 10 is 3.
struct Model {
    std::vector<int32_t> widths;
    int divisor = 1;
    int64_t rows(int first, int last) const {
        int64_t r = 0;
        for (int i = first; i < last; ++i) r += widths[i] / divisor + 1;
        return r;
    }
};

// Invariants, counts, the row total and the maximum width (0 when empty) are compared first. Then
// five random lines are probed for their width, the rows before them, and a random row inside the
// line that lineAtRow must map back to it.
void expectSame(const LineMeasureIndex& index, const Model& m, std::mt19937& rng) {
    ASSERT_TRUE(index.checkInvariants());
    ASSERT_EQ(index.lineCount(), static_cast<int>(m.widths.size()));
    ASSERT_EQ(index.totalRows(), m.rows(0, index.lineCount()));
    const int mx = m.widths.empty() ? 0 : *std::max_element(m.widths.begin(), m.widths.end());
    ASSERT_EQ(index.maxWidth(), mx);
    if (m.widths.empty()) return;
    for (int probe = 0; probe < 5; ++probe) {
        const int line = static_cast<int>(rng() % m.widths.size());
        ASSERT_EQ(index.width(line), m.widths[line]);
        ASSERT_EQ(index.rowsBefore(line), m.rows(0, line));
        // The row is picked from rows(0, line) up to rows(0, line) + widths[line] / divisor, which
        // are all rows of that line.
        const int64_t row = m.rows(0, line) + rng() % (m.widths[line] / m.divisor + 1);
        const auto at = index.lineAtRow(row);
        ASSERT_EQ(at.line, line);
        ASSERT_EQ(at.rowInLine, row - m.rows(0, line));
    }
}

// One script of edits, run for every block size: results must not depend on the internal size.
void runScript(int blockSize, unsigned seed) {
    SCOPED_TRACE(testing::Message() << "block size " << blockSize << ", seed " << seed);
    std::mt19937 rng(seed);
    LineMeasureIndex index(blockSize);
    Model m;
    // Roughly one width in seven is drawn below 3000 and the rest below 90, so erasing or
    // resetting a wide line changes maxWidth.
    auto randomWidth = [&] { return static_cast<int32_t>(rng() % 7 == 0 ? rng() % 3000 : rng() % 90); };
    std::vector<int32_t> initial(rng() % 40);
    for (auto& w : initial) w = randomWidth();
    index.assign(initial);
    m.widths = initial;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const int n = static_cast<int>(m.widths.size());
        // Over six draws, setting a width gets two, inserting one, erasing two and a new divisor
        // one; setting and erasing are skipped on an empty list.
        switch (rng() % 6) {
        case 0:
        case 1: {
            if (n == 0) break;
            const int line = static_cast<int>(rng() % n);
            const int32_t w = randomWidth();
            index.setWidth(line, w);
            m.widths[line] = w;
            break;
        }
        case 2: {
            // Position n appends. Batches are 1..3 lines, or 1..30 one time in five, so they can
            // exceed the small block sizes.
            const int line = static_cast<int>(rng() % (n + 1));
            std::vector<int32_t> ws(1 + rng() % (rng() % 5 == 0 ? 30 : 3));
            for (auto& w : ws) w = randomWidth();
            index.insert(line, ws.data(), static_cast<int>(ws.size()));
            m.widths.insert(m.widths.begin() + line, ws.begin(), ws.end());
            break;
        }
        case 3:
        case 4: {
            if (n == 0) break;
            const int line = static_cast<int>(rng() % n);
            // The count is clamped so the erase never passes the last line.
            const int count = std::min(n - line, 1 + static_cast<int>(rng() % 6));
            index.erase(line, count);
            m.widths.erase(m.widths.begin() + line, m.widths.begin() + line + count);
            break;
        }
        case 5: {
            m.divisor = 1 + static_cast<int>(rng() % 100);
            index.setDivisor(m.divisor);
            break;
        }
        }
        expectSame(index, m, rng);
        // ASSERT in expectSame returns only from that helper, so HasFatalFailure stops the
        // remaining steps of the script after a first fatal failure.
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(LineMeasureIndexTest, MatchesAPlainListForEveryBlockSize) {
    // Sizes from 1 up to the default are run with the same seeds, so every size replays the same
    // edits.
    for (int blockSize : {1, 2, 3, 4, 7, LineMeasureIndex::DEFAULT_BLOCK_SIZE})
        for (unsigned seed : {1u, 2u, 3u}) {
            runScript(blockSize, seed);
            if (HasFatalFailure()) return;
        }
}

TEST(LineMeasureIndexTest, EmptyAndOutOfRange) {
    LineMeasureIndex index(4);
    EXPECT_EQ(index.totalRows(), 0);
    EXPECT_EQ(index.maxWidth(), 0);
    EXPECT_EQ(index.lineAtRow(5).line, 0);
    index.setWidth(3, 10);  // ignored
    index.erase(0, 3);      // ignored
    const int32_t ws[] = {10, 0, 25};
    // Position 99 is clamped to the end. With divisor 10 the widths 10, 0 and 25 take 2, 1 and 3
    // rows, 6 in all.
    index.insert(99, ws, 3);  // clamped to the end
    index.setDivisor(10);
    EXPECT_EQ(index.totalRows(), 2 + 1 + 3);
    // rowsBefore clamps its line: -1 gives 0 and 99 gives the total of 6.
    EXPECT_EQ(index.rowsBefore(-1), 0);
    EXPECT_EQ(index.rowsBefore(99), 6);
    const auto beyond = index.lineAtRow(100);
    EXPECT_EQ(beyond.line, 2);
    EXPECT_EQ(beyond.rowInLine, 100 - 3);
    // An overlong count is clamped, so every line goes.
    index.erase(0, 99);
    EXPECT_EQ(index.lineCount(), 0);
    EXPECT_TRUE(index.checkInvariants());
}

}  // namespace
}  // namespace pleko

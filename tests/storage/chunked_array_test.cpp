#include "storage/chunked_array.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "storage/line_record_chunk.h"

namespace pleko {

std::ostream& operator<<(std::ostream& out, const LineRecord& r) {
    return out << "{where " << r.where << ", length " << r.length() << (r.marked() ? ", marked}" : "}");
}

namespace {

template <size_t CHUNK>
using LineRecordArray = ChunkedArray<LineRecord, CHUNK, LineRecordChunk>;

template <class Array, class T>
void expectSame(const Array& a, const std::vector<T>& model) {
    ASSERT_TRUE(a.checkInvariants());
    ASSERT_EQ(a.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(a[i], model[i]) << "at " << i;
    std::vector<T> walked;
    a.forEach(0, a.size(), [&](const T& v) { walked.push_back(v); });
    ASSERT_EQ(walked, model);
}

// Elements for the random runs: ints, every new one different.
struct IntValues {
    using Value = int;
    int next = 0;
    int single(std::mt19937&) { return next++; }
    int changed(int, std::mt19937&) { return next++; }
    std::vector<int> run(size_t n, const std::vector<int>&, std::mt19937&) {
        std::vector<int> out(n);
        for (int& v : out) v = next++;
        return out;
    }
};

// Line records. Runs are what a load makes: lines that follow one another in the block, with or without
// one byte between (the LF of a CR LF), some marked, continuing the last record or starting anywhere; now
// and then a record that cannot be held compact (one of the text table, one ending past the compact
// offsets, a jump) turns the chunk taking it wide. Changes are often a mark alone, which a compact chunk
// takes in place.
struct RecordValues {
    using Value = LineRecord;
    static constexpr uint32_t LIMIT = LineRecordChunk::COMPACT_LIMIT;

    static LineRecord record(uint32_t where, uint32_t length, bool marked) {
        return LineRecord{where, length | (marked ? LineRecord::MARKED : 0)};
    }

    LineRecord single(std::mt19937& rng) {
        switch (rng() % 4) {
        case 0:
            return record(LineRecord::IN_TABLE | (rng() % 100), rng() % 50, rng() % 4 == 0);
        case 1:
            return record(LIMIT - 1 - rng() % 30, rng() % 40, rng() % 4 == 0);  // may end past the limit
        default:
            return record(rng() % 5000, rng() % 60, rng() % 4 == 0);
        }
    }

    LineRecord changed(const LineRecord& old, std::mt19937& rng) {
        if (rng() % 2 == 0) return single(rng);
        LineRecord r = old;
        r.bits ^= LineRecord::MARKED;
        return r;
    }

    std::vector<LineRecord> run(size_t n, const std::vector<LineRecord>& model, std::mt19937& rng) {
        uint32_t at = rng() % 5000;
        if (rng() % 8 == 0) at = LIMIT - 200 - rng() % 100;  // a run that crosses the compact offsets
        if (!model.empty() && !model.back().inTable() && rng() % 4 != 0) {
            at = model.back().where + model.back().length() + rng() % 2;
        }
        std::vector<LineRecord> out;
        for (size_t i = 0; i < n; ++i) {
            if (rng() % 60 == 0) {
                out.push_back(single(rng));
            } else {
                out.push_back(record(at, 1 + rng() % 20, rng() % 8 == 0));
            }
            if (!out.back().inTable()) at = out.back().where + out.back().length() + (rng() % 3 == 0 ? 1 : 0);
        }
        return out;
    }
};

template <class Array>
size_t compactChunksOf(const Array& a) {
    if constexpr (requires { a.compactChunks(); }) {
        return a.compactChunks();
    } else {
        return 0;
    }
}

// Random inserts, erases, sets and bulk appends of runs, clustered and far apart, against a vector. Small
// chunks make every split, merge and chunk removal happen often; with line records also every change of a
// compact chunk (in place, at its ends, turning wide).
template <class Array, class Values>
void runRandomEdits(unsigned seed, int steps, size_t chunk) {
    using T = typename Values::Value;
    std::mt19937 rng(seed);
    Values values;
    Array a;
    std::vector<T> model;
    size_t last = 0;
    for (int step = 0; step < steps; ++step) {
        size_t n = model.size();
        bool nearLast = rng() % 2 == 0;
        size_t pos = nearLast ? std::min(n, last + rng() % 3) : (n ? rng() % (n + 1) : 0);
        int kind = static_cast<int>(rng() % 12);
        const size_t compactBefore = compactChunksOf(a);
        bool one = false;  // a change of one element: it turns at most one chunk wide
        if (kind < 5 || n == 0) {
            size_t count = rng() % 4 == 0 ? rng() % (3 * chunk) : 1 + rng() % 2;
            T v = values.single(rng);
            one = count == 1;
            ASSERT_TRUE(a.insert(pos, count, v));
            model.insert(model.begin() + static_cast<ptrdiff_t>(pos), count, v);
        } else if (kind < 8) {
            if (pos == n) pos = n - 1;
            size_t count = std::min(n - pos, rng() % 4 == 0 ? rng() % (3 * chunk) + 1 : size_t{1});
            one = count == 1;
            ASSERT_TRUE(a.erase(pos, count));
            model.erase(model.begin() + static_cast<ptrdiff_t>(pos),
                        model.begin() + static_cast<ptrdiff_t>(pos + count));
        } else if (kind == 8 && n > 0) {
            size_t i = rng() % n;
            T v = values.changed(model[i], rng);
            one = true;
            ASSERT_TRUE(a.set(i, v));
            model[i] = v;
        } else if (kind < 11) {  // a bulk append, as a load makes
            std::vector<T> run = values.run(rng() % (3 * chunk), model, rng);
            ASSERT_TRUE(a.append(run.data(), run.size()));
            model.insert(model.end(), run.begin(), run.end());
        } else if (n > 0) {  // reads near the last place and anywhere, between edits
            for (size_t i : {std::min(n - 1, last), std::min(n - 1, last + 1), rng() % n, size_t{0}, n - 1})
                ASSERT_EQ(a[i], model[i]) << "step " << step << " at " << i;
        }
        last = pos;
        ASSERT_TRUE(a.checkInvariants()) << "step " << step;
        ASSERT_EQ(a.size(), model.size());
        if (one) {
            ASSERT_LE(compactBefore, compactChunksOf(a) + 1) << "step " << step;
        }
        if (step % 50 == 0) expectSame(a, model);
    }
    expectSame(a, model);
}

TEST(ChunkedArray, RandomEditsMatchAVector) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        runRandomEdits<ChunkedArray<int, 4>, IntValues>(seed, 3000, 4);
        runRandomEdits<ChunkedArray<int, 8>, IntValues>(seed + 100, 3000, 8);
        runRandomEdits<ChunkedArray<int, 64>, IntValues>(seed + 200, 2000, 64);
    }
}

// The same script over line records, whose chunks may be compact.
TEST(ChunkedArray, RandomEditsOfLineRecordsMatchAVector) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        runRandomEdits<LineRecordArray<4>, RecordValues>(seed, 3000, 4);
        runRandomEdits<LineRecordArray<8>, RecordValues>(seed + 100, 3000, 8);
        runRandomEdits<LineRecordArray<64>, RecordValues>(seed + 200, 2000, 64);
    }
}

TEST(ChunkedArray, PartialWalksAndAccessAcrossChunks) {
    ChunkedArray<int, 8> a;
    std::vector<int> model;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(a.pushBack(i));
        model.push_back(i);
    }
    // Thin out the middle so chunks of different sizes follow one another.
    a.erase(30, 25);
    model.erase(model.begin() + 30, model.begin() + 55);
    expectSame(a, model);
    const struct { size_t first, last; } ranges[] = {{0, 0}, {0, 1}, {7, 9}, {29, 31}, {5, 70}, {74, 75}};
    for (auto r : ranges) {
        std::vector<int> walked;
        a.forEach(r.first, r.last, [&](int v) { walked.push_back(v); });
        EXPECT_EQ(walked, std::vector<int>(model.begin() + static_cast<ptrdiff_t>(r.first),
                                           model.begin() + static_cast<ptrdiff_t>(r.last)));
    }
    // Backwards access (the lookup hint must not be trusted blindly).
    for (size_t i = model.size(); i-- > 0;) ASSERT_EQ(a[i], model[i]);
}

TEST(ChunkedArray, EraseEverythingThenReuse) {
    ChunkedArray<int, 4> a;
    ASSERT_TRUE(a.insert(0, 37, 5));
    a.erase(0, 37);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.checkInvariants());
    ASSERT_TRUE(a.insert(0, 3, 7));
    expectSame(a, std::vector<int>{7, 7, 7});
    a.clear();
    ASSERT_TRUE(a.pushBack(1));
    expectSame(a, std::vector<int>{1});
}

TEST(ChunkedArray, MoveLeavesTheSourceEmpty) {
    ChunkedArray<int, 4> a;
    ASSERT_TRUE(a.insert(0, 10, 3));
    ChunkedArray<int, 4> b(std::move(a));
    EXPECT_EQ(b.size(), 10u);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.checkInvariants());
}

// ---- compact chunks of line records ----

// Ten loaded lines as a CR LF file leaves them: each line's bytes, then one byte (the LF) before the next.
std::vector<LineRecord> crLfLines(size_t n, uint32_t from = 0) {
    std::vector<LineRecord> out;
    for (uint32_t i = 0, at = from; i < n; ++i) {
        out.push_back(LineRecord{at, 3 + i % 5});
        at += out.back().length() + 1;
    }
    return out;
}

TEST(LineRecordChunk, LoadsCompactAndChangesAtMostOneChunk) {
    LineRecordArray<4> a;
    std::vector<LineRecord> model = crLfLines(10);
    ASSERT_TRUE(a.append(model.data(), model.size()));
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 3u);  // 4 + 4 + 2

    // Marks stay in place.
    for (size_t i : {0u, 5u, 9u}) {
        model[i].bits |= LineRecord::MARKED;
        ASSERT_TRUE(a.set(i, model[i]));
    }
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 3u);

    // Another length turns that chunk wide, and only that one.
    model[6].setLength(2);
    ASSERT_TRUE(a.set(6, model[6]));
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 2u);

    // Erasing at a compact chunk's ends keeps it compact; inside it, it turns wide.
    ASSERT_TRUE(a.erase(0, 1));
    model.erase(model.begin());
    ASSERT_TRUE(a.erase(2, 1));
    model.erase(model.begin() + 2);
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 2u);

    // Inserting before a compact chunk leaves it as it is.
    ASSERT_TRUE(a.insert(model.size() - 2, LineRecord{7, 1}));
    model.insert(model.end() - 2, LineRecord{7, 1});
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 2u);
    // Inserting inside one turns it wide.
    ASSERT_TRUE(a.insert(1, LineRecord{9, 1}));
    model.insert(model.begin() + 1, LineRecord{9, 1});
    expectSame(a, model);
    EXPECT_EQ(a.compactChunks(), 1u);
}

// What a compact chunk takes without turning wide, and what it refuses, record by record after a
// compact run ending at offset 100 (the last line 95..100).
TEST(LineRecordChunk, AppendsOnlyRecordsThatContinueIt) {
    constexpr uint32_t LIMIT = LineRecordChunk::COMPACT_LIMIT;
    const struct {
        const char* name;
        LineRecord next;
        bool compact;
    } rows[] = {
        {"right after the last line", {100, 4}, true},
        {"after one byte between", {101, 4}, true},
        {"marked", {100, 4 | LineRecord::MARKED}, true},
        {"empty last line", {101, 0}, true},
        {"two bytes further", {102, 4}, false},
        {"overlapping the last line", {99, 4}, false},
        {"in the text table", {LineRecord::IN_TABLE | 3, 4}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LineRecordChunk c;
        ASSERT_TRUE(c.startCompact(8));
        const LineRecord first[] = {{90, 5}, {95, 5}};
        ASSERT_TRUE(c.appendCompact(first, 2));
        EXPECT_EQ(c.appendCompact(&row.next, 1), row.compact);
        ASSERT_TRUE(c.checkInvariants());
        ASSERT_EQ(c.size(), row.compact ? 3u : 2u);
        EXPECT_EQ(c[1], first[1]);
        if (row.compact) {
            EXPECT_EQ(c[2], row.next);
        }
    }
    // Offsets and ends stay below the compact limit.
    LineRecordChunk c;
    ASSERT_TRUE(c.startCompact(8));
    const LineRecord atLimit{LIMIT - 5, 4}, pastLimit{LIMIT - 5, 5};
    EXPECT_FALSE(c.appendCompact(&pastLimit, 1));
    EXPECT_TRUE(c.appendCompact(&atLimit, 1));
    EXPECT_EQ(c[0], atLimit);
    // Not more than the chunk holds.
    std::vector<LineRecord> many = crLfLines(9);
    LineRecordChunk d;
    ASSERT_TRUE(d.startCompact(8));
    EXPECT_FALSE(d.appendCompact(many.data(), 9));
    EXPECT_TRUE(d.appendCompact(many.data(), 8));
}

// A suffix erased after a line followed by one byte leaves the chunk as if the line had been the last one
// loaded, so a line appended right after it is still taken.
TEST(LineRecordChunk, ErasingASuffixKeepsTheLastLineWhole) {
    LineRecordChunk c;
    ASSERT_TRUE(c.startCompact(8));
    std::vector<LineRecord> lines = crLfLines(4, 10);
    ASSERT_TRUE(c.appendCompact(lines.data(), 4));
    c.erase(2, 2);
    ASSERT_TRUE(c.checkInvariants());
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1], lines[1]);
    LineRecord next{lines[1].where + lines[1].length(), 6};
    EXPECT_TRUE(c.appendCompact(&next, 1));
    EXPECT_EQ(c[2], next);
    c.erase(0, 1);
    EXPECT_EQ(c[0], lines[1]);
    EXPECT_EQ(c[1], next);
    EXPECT_TRUE(c.checkInvariants());
}

}  // namespace
}  // namespace pleko

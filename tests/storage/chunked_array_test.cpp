#include "storage/chunked_array.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pleko {
namespace {

template <class Array>
void expectSame(const Array& a, const std::vector<int>& model) {
    ASSERT_TRUE(a.checkInvariants());
    ASSERT_EQ(a.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(a[i], model[i]) << "at " << i;
    std::vector<int> walked;
    a.forEach(0, a.size(), [&](int v) { walked.push_back(v); });
    ASSERT_EQ(walked, model);
}

// Random inserts and erases of runs, clustered and far apart, against a vector. Small chunks make
// every split, merge and chunk removal happen often.
template <size_t CHUNK>
void runRandomEdits(unsigned seed, int steps) {
    std::mt19937 rng(seed);
    ChunkedArray<int, CHUNK> a;
    std::vector<int> model;
    int next = 0;
    size_t last = 0;
    for (int step = 0; step < steps; ++step) {
        size_t n = model.size();
        bool nearLast = rng() % 2 == 0;
        size_t pos = nearLast ? std::min(n, last + rng() % 3) : (n ? rng() % (n + 1) : 0);
        int kind = static_cast<int>(rng() % 12);
        if (kind < 6 || n == 0) {
            size_t count = rng() % 4 == 0 ? rng() % (3 * CHUNK) : 1 + rng() % 2;
            int v = next++;
            ASSERT_TRUE(a.insert(pos, count, v));
            model.insert(model.begin() + static_cast<ptrdiff_t>(pos), count, v);
        } else if (kind < 9) {
            if (pos == n) pos = n - 1;
            size_t count = std::min(n - pos, rng() % 4 == 0 ? rng() % (3 * CHUNK) + 1 : size_t{1});
            a.erase(pos, count);
            model.erase(model.begin() + static_cast<ptrdiff_t>(pos),
                        model.begin() + static_cast<ptrdiff_t>(pos + count));
        } else if (kind == 9 && n > 0) {
            size_t i = rng() % n;
            a[i] = model[i] = next++;
        } else if (kind == 10) {  // a bulk append, as a load makes
            std::vector<int> run(rng() % (3 * CHUNK));
            for (int& v : run) v = next++;
            ASSERT_TRUE(a.append(run.data(), run.size()));
            model.insert(model.end(), run.begin(), run.end());
        } else if (n > 0) {  // reads near the last place and anywhere, between edits
            for (size_t i : {std::min(n - 1, last), std::min(n - 1, last + 1), rng() % n, size_t{0}, n - 1})
                ASSERT_EQ(a[i], model[i]) << "step " << step << " at " << i;
        }
        last = pos;
        ASSERT_TRUE(a.checkInvariants()) << "step " << step;
        ASSERT_EQ(a.size(), model.size());
        if (step % 50 == 0) expectSame(a, model);
    }
    expectSame(a, model);
}

TEST(ChunkedArray, RandomEditsMatchAVector) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        runRandomEdits<4>(seed, 3000);
        runRandomEdits<8>(seed + 100, 3000);
        runRandomEdits<64>(seed + 200, 2000);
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
    expectSame(a, {7, 7, 7});
    a.clear();
    ASSERT_TRUE(a.pushBack(1));
    expectSame(a, {1});
}

TEST(ChunkedArray, MoveLeavesTheSourceEmpty) {
    ChunkedArray<int, 4> a;
    ASSERT_TRUE(a.insert(0, 10, 3));
    ChunkedArray<int, 4> b(std::move(a));
    EXPECT_EQ(b.size(), 10u);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.checkInvariants());
}

}  // namespace
}  // namespace pleko

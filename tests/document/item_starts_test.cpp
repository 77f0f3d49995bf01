/*
 * Checks ItemStarts, which maps item numbers to start lines where no two items share a line,
 * against a std::map model. It runs seeded random inserts, removals, shifts and moves, then a set
 * of hand-picked lookups by line. After each random step the invariant check must pass, the sizes
 * must agree, and every model entry must round-trip through startOf and itemStartingAt.
 */
#include "document/item_starts.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace pleko {
namespace {

// Drives ItemStarts beside a plain map (item -> start) with seeded random operations and compares
// after every step.
TEST(ItemStarts, MatchesAPlainModelUnderRandomEdits) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        ItemStarts starts;
        std::map<int, int> model;  // item -> start
        int nextItem = 0;
        for (int step = 0; step < 400; ++step) {
            // Ops 0 and 1 insert, so inserts are twice as likely as any other op; 2 removes, 3 and
            // 4 shift, and 5 moves an item's start; the line drawn is in 0..299.
            int op = static_cast<int>(rng() % 6);
            int line = static_cast<int>(rng() % 300);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + std::to_string(op));
            if (op <= 1) {
                bool taken = false;
                for (auto& [item, start] : model) taken |= start == line;
                // An insert must fail exactly when another item already starts on that line, and
                // the item number is used up either way.
                EXPECT_EQ(starts.insert(nextItem, line), !taken);
                if (!taken) model[nextItem] = line;
                ++nextItem;
            } else if (op == 2 && !model.empty()) {
                auto it = std::next(model.begin(), static_cast<long>(rng() % model.size()));
                EXPECT_TRUE(starts.remove(it->first));
                model.erase(it);
            } else if (op == 3 || op == 4) {
                int delta = static_cast<int>(rng() % 7) - 3;
                // Drop the members a negative shift would push onto or before line, as callers do.
                if (delta < 0) {
                    for (int item : starts.membersIn(line + 1, line - delta)) {
                        starts.remove(item);
                        model.erase(item);
                    }
                }
                starts.shiftAfter(line, delta);
                // Only starts strictly after line move, so an item starting on line itself stays
                // put.
                for (auto& [item, start] : model)
                    if (start > line) start += delta;
            } else if (!model.empty()) {
                auto it = std::next(model.begin(), static_cast<long>(rng() % model.size()));
                bool taken = false;
                // Moving an item onto its own start is allowed; only another item's start blocks
                // the move.
                for (auto& [item, start] : model) taken |= start == line && item != it->first;
                EXPECT_EQ(starts.setStart(it->first, line), !taken);
                if (!taken) it->second = line;
            }
            std::string why;
            ASSERT_TRUE(starts.checkInvariants(&why)) << why;
            ASSERT_EQ(starts.size(), static_cast<int>(model.size()));
            for (auto& [item, start] : model) {
                ASSERT_EQ(starts.startOf(item), start) << "item " << item;
                ASSERT_EQ(starts.itemStartingAt(start), item);
            }
        }
    }
}

TEST(ItemStarts, LookupsByLine) {
    ItemStarts starts;
    ASSERT_TRUE(starts.insert(0, 0));
    ASSERT_TRUE(starts.insert(1, 3));
    ASSERT_TRUE(starts.insert(7, 10));
    // -1 means no item, so a line before the first start finds nothing.
    EXPECT_EQ(starts.itemAtOrBefore(-1), -1);
    EXPECT_EQ(starts.itemAtOrBefore(2), 0);
    EXPECT_EQ(starts.itemAtOrBefore(3), 1);
    EXPECT_EQ(starts.itemAtOrBefore(99), 7);
    EXPECT_EQ(starts.itemStartingAt(4), -1);
    starts.shiftAfter(3, 5);
    EXPECT_EQ(starts.startOf(1), 3);
    EXPECT_EQ(starts.startOf(7), 15);
    // An item added in the middle of a pending step lands exactly where asked.
    ASSERT_TRUE(starts.insert(9, 12));
    EXPECT_EQ(starts.startOf(9), 12);
    EXPECT_EQ(starts.startOf(7), 15);
    // Both ends count, so item 1 at 3 and item 9 at 12 are members, but item 7 at 15 is not.
    EXPECT_EQ(starts.membersIn(3, 12), (std::vector<int>{1, 9}));
    EXPECT_TRUE(starts.checkInvariants());
}

}  // namespace
}  // namespace pleko

/*
 * Checks that a seeded generator repeats its sequence, and that its bounded draw stays within the
 * bound yet leaves no value out.
 */
#include "base/game_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Draw(uint32_t seed, int n) {
    GameRandom r;
    r.Seed(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next());
    return out;
}

TEST(GameRandomTest, SameSeedSameSequenceOtherSeedOther) {
    EXPECT_EQ(Draw(99, 50), Draw(99, 50));
    EXPECT_NE(Draw(99, 50), Draw(100, 50));
    for (int32_t v : Draw(3, 1000)) EXPECT_GE(v, 0);
}

TEST(GameRandomTest, BelowStaysInRangeAndReachesEveryValue) {
    GameRandom r;
    r.Seed(5);
    struct Case { int32_t n; };
    for (Case c : {Case{1}, Case{4}, Case{10}, Case{40}}) {
        std::vector<int> seen(c.n, 0);
        // With n = 40 each value averages 100 hits, and the fixed seed gives the same outcome on
        // every run.
        for (int i = 0; i < 4000; ++i) {
            const int32_t v = r.Below(c.n);
            // These are asserts because v indexes seen below: a value out of range must end the
            // test first.
            ASSERT_GE(v, 0);
            ASSERT_LT(v, c.n);
            ++seen[v];
        }
        for (int k = 0; k < c.n; ++k) EXPECT_GT(seen[k], 0) << "n=" << c.n << " value " << k;
    }
    // No span: the weapon with equal damage bounds, and nothing to choose from.
    EXPECT_EQ(r.Below(0), 0);
    EXPECT_EQ(r.Below(-3), 0);
}

}  // namespace

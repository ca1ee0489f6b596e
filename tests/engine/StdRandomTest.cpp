/*
 * Checks that StdRandom gives 0 for ranges of 1 or less, and that a range of 4 yields exactly 0 to
 * 3.
 */
#include "engine/StdRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StdRandom, EmptyRangeGivesZeroAndOthersStayWithinIt)
{
    StdRandom rng(99u);
    for (int32_t n : {0, -1, -1000, 1}) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(rng.Random(n), 0) << "N = " << n;
    }
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(rng.Random(4));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3}));
}

}  // namespace

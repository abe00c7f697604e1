/*
 * Checks that SaturatingAdd gives the plain sum of two ints, or the nearer end of the int range
 * where the true sum lies outside it and ordinary addition would be undefined behaviour.
 */
#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Saturating, AddingStopsAtTheEndsOfTheRange) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        int a, b, sum;
    };
    // Max - 1 plus 1 lands on the end without being cut off.
    const Case cases[] = {
        {1, 1, 2},       {Max, 1, Max},       {Max - 1, 1, Max}, {Max, Max, Max}, {Min, -1, Min},
        {Min + 1, -2, Min}, {Max, -1, Max - 1}, {Min, 1, Min + 1}, {0, Min, Min}, {-1, Max, Max - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " + " << c.b);
        EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum);
    }
}

}  // namespace

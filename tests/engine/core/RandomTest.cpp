/*
 * Checks that a seeded generator repeats its draws and that its ranges keep to their ends. The
 * generator is static and shared, so each test calls InitState first and Unseed last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SeededRunsRepeat) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        v.push_back(static_cast<int>(Random::NextSeed() % 1000));
        return v;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::Unseed();
}

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    // With a fixed seed the 2000 draws are the same on each run, so sawLow and sawHigh cannot fail
    // by chance.
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its lower end";
    Random::Unseed();
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-1.0f, 2.0f);
        ASSERT_GE(v, -1.0f);
        // The upper end is allowed here, unlike in the integer range.
        ASSERT_LE(v, 2.0f);
    }
    Random::Unseed();
}

/*
 * Checks that the generator can be repeated from its seed and that its samples keep to their
 * bounds. Seeds are fixed throughout, so even the statistical checks give the same result on each
 * run. The integer tests cover the rule that the second bound is excluded, in either order of
 * bounds, while the float and spatial tests allow values on the boundary.
 */
#include "platform/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

TEST(RandomGeneratorTest, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
    RandomGenerator first(1234);
    RandomGenerator second(1234);
    std::vector<int> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.push_back(first.Range(0, 1000));
        ASSERT_EQ(drawn.back(), second.Range(0, 1000)) << "draw " << i;
    }
    // Seeding must reset the whole state, so that nothing of the 100 draws already made carries
    // over.
    first.Seed(1234);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(drawn[i], first.Range(0, 1000)) << "draw " << i << " after reseeding";
    }
    RandomGenerator other(1235);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        same += other.Range(0, 1000) == drawn[i] ? 1 : 0;
    }
    // Unrelated streams agree about once in 1000 draws, so even a few matches in 100 would be
    // unusual.
    EXPECT_LT(same, 10);
}

// The raw stream is pinned so that a seed plays the same game on every machine and
// compiler; these values come from an independent rendering of xoshiro128** seeded by
// SplitMix64.
TEST(RandomGeneratorTest, RawStreamIsPinned) {
    RandomGenerator random(42);
    // The order of draws matters: each call moves the state on, so an extra or missing step shifts
    // the values that follow.
    EXPECT_EQ(random.NextUInt(), 0x69E85A2Au);
    EXPECT_EQ(random.NextUInt(), 0xF843FAD0u);
    EXPECT_EQ(random.NextUInt(), 0x0105185Fu);
    EXPECT_EQ(random.NextUInt(), 0x8A1F1EA6u);
}

TEST(RandomGeneratorTest, IntRangeFollowsTheEngineRules) {
    struct Case {
        int a, b, low, high;  // every result in [low, high]
    };
    const Case cases[] = {
        {5, 5, 5, 5},                              // empty range gives a
        {0, 1, 0, 0},                              // one value
        {-3, 3, -3, 2},                            // b excluded
        {4, 0, 1, 4},                              // reversed: (b, a]
        {-1, -5, -4, -1},                          // reversed, negative
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},  // widest span must not overflow
    };
    // One generator serves the whole table, so each row starts from a different state.
    RandomGenerator random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const int value = random.Range(c.a, c.b);
            ASSERT_GE(value, c.low) << "Range(" << c.a << ", " << c.b << ")";
            ASSERT_LE(value, c.high) << "Range(" << c.a << ", " << c.b << ")";
        }
    }
}

TEST(RandomGeneratorTest, IntRangeReachesEveryValueButTheUpperBound) {
    RandomGenerator random(99);
    // The fifth slot is for the excluded bound, so a wrong draw of 4 is counted and not written
    // out of range.
    int histogram[5] = {};
    for (int i = 0; i < 4000; ++i) {
        const int value = random.Range(0, 4);
        ASSERT_TRUE(value >= 0 && value <= 4) << value;
        ++histogram[value];
    }
    for (int value = 0; value < 4; ++value) {
        // An even spread gives about 1000 draws per value with a deviation near 27, so 850 leaves
        // wide room for chance.
        EXPECT_GT(histogram[value], 850) << "value " << value << " is under-drawn";
    }
    EXPECT_EQ(histogram[4], 0);

    int reversed[5] = {};
    for (int i = 0; i < 4000; ++i) {
        ++reversed[random.Range(4, 0)];
    }
    // With the bounds reversed the excluded end is 0, still the second argument, and 4 can be
    // drawn.
    EXPECT_EQ(reversed[0], 0);
    for (int value = 1; value <= 4; ++value) {
        EXPECT_GT(reversed[value], 850) << "value " << value;
    }
}

TEST(RandomGeneratorTest, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    RandomGenerator random(3);
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        // The larger bound comes first here; the result must still lie between the two.
        const float ranged = random.Range(2.5f, -1.5f);
        ASSERT_GE(ranged, -1.5f);
        ASSERT_LE(ranged, 2.5f);
    }
    // A range of no width gives back the bound exactly.
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGeneratorTest, SpatialSamplesLieInsideOrOnTheirShape) {
    RandomGenerator random(11);
    bool sawFarFromCentre = false;
    for (int i = 0; i < 1000; ++i) {
        const Vector2 disc = random.InsideUnitCircle();
        ASSERT_LE(disc.SqrMagnitude(), 1.0f);
        const Vector3 ball = random.InsideUnitSphere();
        ASSERT_LE(ball.SqrMagnitude(), 1.0f);
        // Samples huddled near the centre would pass the bound checks, so at least one has to lie
        // far out. In an even spread about 28 percent have a squared length above 0.8.
        sawFarFromCentre = sawFarFromCentre || ball.SqrMagnitude() > 0.8f;
        // Points on the surface are compared with a tolerance, because scaling to unit length
        // rounds.
        ASSERT_NEAR(random.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawFarFromCentre);
}

}  // namespace
}  // namespace engine

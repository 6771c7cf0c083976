/*
 * Checks the shared random generator for repeatability, bounds and spread. Tests that sample many
 * values seed it first, so their draws are the same on each run and the statistical limits cannot
 * fail by chance from one run to the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    // Three kinds of draw are interleaved, so the seed must govern the one sequence they share.
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::value());
            out.push_back(Random::insideUnitCircle().x);
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

struct IntRangeCase {
    int min, max;
};

TEST(Random, IntRangeStaysInHalfOpenBounds) {
    // The upper bound is exclusive, so {3, 4} can give only 3. The widest pair spans 4294967295
    // values, more than an int can hold.
    const IntRangeCase cases[] = {{0, 10}, {-5, 5}, {-10, -7}, {3, 4}, {-2147483647 - 1, 2147483647}, {100, 101}};
    Random::InitState(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Small ranges must reach every value, including both ends.
        if (static_cast<long long>(c.max) - c.min <= 20) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, EmptyIntRangeGivesMin) {
    // Reversed bounds give min and are not swapped, unlike in the float overload.
    const IntRangeCase cases[] = {{5, 5}, {5, 2}, {-1, -3}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Random::Range(c.min, c.max), c.min);
}

TEST(Random, FloatRangeIsInclusiveInEitherOrder) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.f, 1.f}, {-3.5f, -1.25f}, {-1.f, 1.f}, {2.f, 2.f}, {5.f, -5.f}, {0.1f, 0.2f}};
    Random::InitState(11);
    for (const auto& c : cases) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // The trackers start at the opposite ends, so the first draw replaces them.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws spread over the whole range rather than one corner of it.
        EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f + 1e-6f);
        EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f - 1e-6f);
    }
}

TEST(Random, ValueStaysInUnitInterval) {
    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
    }
    // The mean of 10000 uniform draws has a standard deviation near 0.003, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(Random, PointsLieInsideOrOnTheUnitShapes) {
    Random::InitState(5);
    // The flags show that points reach both sides of each shape and do not gather near the centre.
    bool circleLeft = false, circleRight = false, sphereBelow = false, sphereAbove = false;
    for (int i = 0; i < 5000; ++i) {
        Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        circleLeft |= c.x < -0.5f;
        circleRight |= c.x > 0.5f;
        Vector3 s = Random::insideUnitSphere();
        ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
        sphereBelow |= s.z < -0.5f;
        sphereAbove |= s.z > 0.5f;
        Vector3 o = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(o), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(circleLeft && circleRight && sphereBelow && sphereAbove);
}

}  // namespace
}  // namespace engine

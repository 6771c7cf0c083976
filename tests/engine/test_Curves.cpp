/*
 * Checks curve and gradient evaluation against values worked out by hand. The curve tests cover
 * interpolation between keys, clamping outside them, key order and insertion, and the empty,
 * single-key and stepped cases. The gradient tests show colour and alpha keys interpolated as two
 * independent tracks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Curves.h"

namespace engine {
namespace {

struct CurvePoint {
    float t, expected;
};

TEST(AnimationCurve, LinearCurveIsAStraightLineAndClampsOutside) {
    AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5, so t = 1.5 gives 10 + 0.5 * 5 = 12.5.
    const CurvePoint points[] = {{-5, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20}, {100, 20}};
    for (auto p : points) EXPECT_NEAR(c.Evaluate(p.t), p.expected, 1e-4f) << p.t;
}

TEST(AnimationCurve, EaseInOutFollowsSmoothstep) {
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 2, 4);
    // 4 * (3s^2 - 2s^3) with s = t / 2
    const CurvePoint points[] = {{0, 0}, {0.5f, 0.625f}, {1, 2}, {1.5f, 3.375f}, {2, 4}, {-1, 0}, {3, 4}};
    for (auto p : points) EXPECT_NEAR(c.Evaluate(p.t), p.expected, 1e-4f) << p.t;
}

TEST(AnimationCurve, UsesOutTangentOfLeftKeyAndInTangentOfRightKey) {
    // The unused tangents are extreme, so taking the wrong side shows at once.
    AnimationCurve c({Keyframe(0, 0, 99, 1), Keyframe(1, 0, 1, -99)});
    // h10 + h11 = 2s^3 - 3s^2 + s
    EXPECT_NEAR(c.Evaluate(0.25f), 0.09375f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.75f), -0.09375f, 1e-5f);
}

TEST(AnimationCurve, KeysAreSortedAndSegmentsPickedByTime) {
    // From time 1 to 3 the value falls from 1 to -1 with both tangents at -1, which is a straight
    // line crossing 0 at t = 2.
    AnimationCurve c({Keyframe(3, -1, -1, -1), Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, -1)});
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0);
    EXPECT_EQ(c.keys()[2].time, 3);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-5f);

    // AddKey returns the index of the new key. A second key at the same time is refused with -1,
    // and the first value, 5, stays.
    EXPECT_EQ(c.AddKey(2, 5), 2);
    EXPECT_EQ(c.AddKey(2, 7), -1);
    EXPECT_EQ(c.length(), 4);
    EXPECT_NEAR(c.Evaluate(2.0f), 5.0f, 1e-5f);
}

TEST(AnimationCurve, EmptySingleAndStepCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);

    AnimationCurve single({Keyframe(2, 7)});
    for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: the left value holds until the next key's
    // time is reached.
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 3, inf, 0)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);

    AnimationCurve flat = AnimationCurve::Constant(0, 5, 2.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(3), 2.5f);
}

TEST(Gradient, BlendsColourAndAlphaSeparatelyAndClamps) {
    // The colour keys are out of time order, so they have to be sorted. At t = 0.25 alpha lies
    // between its own keys at 0.2 and 0.6: 1 - 0.05 / 0.4 = 0.875.
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}, {Color(0, 1, 0), 0.5f}},
               {{1.0f, 0.2f}, {0.0f, 0.6f}});
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1.0f, Color(1, 0, 0, 1)},      {0.0f, Color(1, 0, 0, 1)},      {0.25f, Color(0.5f, 0.5f, 0, 0.875f)},
        {0.5f, Color(0, 1, 0, 0.25f)},   {0.75f, Color(0, 0.5f, 0.5f, 0)}, {2.0f, Color(0, 0, 1, 0)},
    };
    for (const auto& c : cases) {
        Color v = g.Evaluate(c.t);
        EXPECT_NEAR(v.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(v.g, c.expected.g, 1e-5f) << c.t;
        EXPECT_NEAR(v.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(v.a, c.expected.a, 1e-5f) << c.t;
    }
}

TEST(Gradient, NoKeysReadsAsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    // The colour key's own alpha of 0.1 is ignored.
    Gradient onlyColour({{Color(0.2f, 0.4f, 0.6f, 0.1f), 0.3f}}, {});
    EXPECT_EQ(onlyColour.Evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
}  // namespace engine

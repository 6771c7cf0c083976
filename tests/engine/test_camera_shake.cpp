/*
 * Checks that a shake shows in the pose after a frame but stays hidden from the object's own
 * logic. The fixture puts a rig at a fixed base with a CameraShaker on it. Tests start a shake,
 * step frames and compare localPosition with the base plus positionOffset. Component updates,
 * tweens and direct writes must all work on the unshaken pose, which has to come back exactly once
 * the shake ends or is disabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/CameraShaker.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "tests/engine/EngineFixture.h"

using engine::CameraShaker;
using engine::GameObject;
using engine::Vector3;

namespace {

// Reads the pose its object's logic sees during Update.
class PoseReader : public engine::Component {
public:
    std::vector<Vector3> seen;
    void Update() override { seen.push_back(transform()->localPosition()); }
};

class CameraShakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed seed makes random choices repeat from run to run, so the check for a minimum
        // peak does not depend on luck.
        engine::Random::InitState(7);
        go = GameObject::Create("Rig");
        go->transform()->SetLocalPosition(base);
        shaker = go->AddComponent<CameraShaker>();
    }
    const Vector3 base{1, 2, 3};
    GameObject* go = nullptr;
    CameraShaker* shaker = nullptr;
};

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

}  // namespace

TEST(CameraShakeNoise, IsSmoothBoundedAndRepeatable) {
    float largestStep = 0, largest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = -50.0f + 0.005f * static_cast<float>(i);
        // The samples run from -50 to just under 50 in steps of 0.005, so negative inputs and many
        // whole-number borders are covered.
        const float n = CameraShaker::Noise(x);
        ASSERT_LE(std::fabs(n), 1.0f);
        largest = std::max(largest, std::fabs(n));
        largestStep = std::max(largestStep, std::fabs(CameraShaker::Noise(x + 0.005f) - n));
        ASSERT_EQ(n, CameraShaker::Noise(x));
    }
    EXPECT_LT(largestStep, 0.05f);  // no jumps, also across cell borders
    EXPECT_GT(largest, 0.3f);      // and it does move
    EXPECT_EQ(CameraShaker::Noise(12.0f), 0.0f);
    EXPECT_EQ(CameraShaker::Noise(NAN), 0.0f);
}

TEST_F(CameraShakeTest, RisesOverItsFadeInStaysWithinItsMagnitudeAndEndsOnThePose) {
    shaker->ShakeOnce(4, 4, 0.1f, 1.0f);
    EXPECT_EQ(shaker->ActiveShakes(), 1);
    std::vector<float> offsets;
    for (int f = 0; f < 66; ++f) {  // 1.1 s
        Frames(1);
        const float off = Distance(go->transform()->localPosition(), base);
        offsets.push_back(off);
        // At magnitude 4 an axis may move by 4 * 0.15 = 0.6, so the length of all three is at most
        // 0.6 * sqrt(3), about 1.04. The last term allows for float rounding.
        ASSERT_LE(off, 4 * 0.15f * std::sqrt(3.0f) + 1e-4f);
        ASSERT_NEAR(off, glm::length(shaker->positionOffset()), 1e-4f);
    }
    float peak = 0;
    for (float o : offsets) peak = std::max(peak, o);
    EXPECT_GT(peak, 0.05f);
    // Within the fade-in the strength is still below a full one; late in the fade-out it is small.
    EXPECT_LE(offsets[0], 4 * 0.15f * std::sqrt(3.0f) / 6.0f + 1e-4f);
    // Index 62 is the frame at 1.05 s. The shake lasts 0.1 + 1.0 s, so about 5% of the fade-out is
    // left and the 10% bound holds. Index 0 is one frame into a six-frame fade-in, hence the sixth
    // above.
    EXPECT_LE(offsets[62], 4 * 0.15f * std::sqrt(3.0f) * 0.1f + 1e-4f);
    Frames(2);
    EXPECT_EQ(shaker->ActiveShakes(), 0);
    // Exact equality is intended: adding and subtracting offsets in floats could leave a small
    // error that grows over many shakes.
    EXPECT_EQ(go->transform()->localPosition(), base);
    EXPECT_EQ(go->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(CameraShakeTest, LogicSeesAndWritesItsOwnPoseWhileShaking) {
    auto* reader = go->AddComponent<PoseReader>();
    shaker->ShakeOnce(4, 4, 0.1f, 1.0f);
    Frames(30);
    for (const Vector3& p : reader->seen) EXPECT_EQ(p, base);
    EXPECT_NE(go->transform()->localPosition(), base);  // drawn shaken

    // A tween flying the rig lands exactly on its end once the shake is over.
    engine::DOLocalMove(go->transform(), {5, 5, 5}, 0.5f);
    // The tween needs 30 frames and the shake has about 36 left, so both are over after 60.
    Frames(60);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5, 5, 5));
}

TEST_F(CameraShakeTest, APoseSetBetweenFramesIsKeptAndDisablingTakesTheOffsetBack) {
    shaker->ShakeOnce(4, 4, 0, 2.0f);
    Frames(10);
    go->transform()->SetLocalPosition({9, 9, 9});  // a jump cut while shaking
    Frames(1);
    // The written position becomes the new base, and the shake goes on around it.
    EXPECT_NEAR(Distance(go->transform()->localPosition(), {9, 9, 9}), glm::length(shaker->positionOffset()), 1e-4f);
    shaker->SetEnabled(false);
    // The offset is gone as soon as the component is disabled, with no frame in between.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(9, 9, 9));
    Frames(5);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(9, 9, 9));
}

/*
 * Runs the reward icon effect under a simulated 60 Hz clock and checks how many icons come out,
 * when they turn back, when the callback fires and where they land. Each effect test builds a
 * small screen with an origin, a target and the effect, calls Spawn, then steps frames and reads
 * the effect's children and the template pool. The pool is shared by name, so its idle count is
 * how the tests see that icons have come back. The last test is separate and checks a
 * point-in-rectangle helper.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "metagame/RewardParticles.h"
#include "metagame/Tweeners.h"
#include "tests/metagame/EconomyFixture.h"

namespace {

namespace msn = VorlaGames::Internal::MetaSystems;
using VorlaGames::Internal::Utilities::UI_RewardParticles;

engine::Template StarTemplate() {
    return {"Star", [](engine::GameObject& go) {
                engine::EnsureRectTransform(&go)->SetSizeDelta({64, 64});
                go.AddComponent<engine::Image>();
                auto* move = go.AddComponent<msn::PositionTweener>();
                move->_space = msn::PositionTweener::Space::Local;
                // The two endpoints stay at their defaults here. The flight test still ends at the
                // target, so the effect has to fill them in for each icon.
                move->_animations = {{0.35f, engine::AnimationCurve::Linear(0, 0, 1, 1), {}, {}}};
                auto* scale = go.AddComponent<msn::ScaleTweener>();
                scale->_animations = {{0.2f, engine::AnimationCurve::Linear(0, 0, 1, 1), {0, 0, 0}, {1, 1, 1}}};
            }};
}

class RewardParticlesTest : public metatest::EconomyTest {
protected:
    // Origin, target and effect are siblings under one parent, so their anchored positions can be
    // compared directly. The scope stays open until the return, which means every setting is in
    // place before it closes.
    UI_RewardParticles* Effect(int amount, int perIcon, int max) {
        engine::BuildScope scope;
        engine::GameObject* parent = engine::GameObject::Create("Screen");
        engine::EnsureRectTransform(parent);
        engine::GameObject* origin = engine::GameObject::Create("Origin");
        origin->transform()->SetParent(parent->transform(), false);
        engine::EnsureRectTransform(origin)->SetAnchoredPosition({100, 200});
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->transform()->SetParent(parent->transform(), false);
        engine::EnsureRectTransform(target)->SetAnchoredPosition({400, 800});
        engine::GameObject* fx = engine::GameObject::Create("Effect");
        fx->transform()->SetParent(parent->transform(), false);
        engine::EnsureRectTransform(fx);
        auto* p = fx->AddComponent<UI_RewardParticles>();
        p->iconTemplate = StarTemplate();
        p->_sprite = "icon_star";
        p->_radius = 160;
        p->_amount = amount;
        p->_amountPerParticle = perIcon;
        p->_maxParticlesAmount = max;
        p->SetOrigin(origin->GetComponent<engine::RectTransform>());
        p->SetTarget(target->GetComponent<engine::RectTransform>());
        return p;
    }
    // Counts direct children that are switched on, so an icon that was deactivated or moved out of
    // the effect no longer counts.
    static int ActiveIcons(UI_RewardParticles* p) {
        int n = 0;
        for (engine::Transform* child : p->transform()->children())
            if (child->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(RewardParticlesTest, TheIconCountAndTheCallbackFollowTheAmounts) {
    struct Case {
        int amount, perIcon, max, icons;
        float callbackAt;
    };
    // The icon count is a whole-number division capped by max: 100/10 gives 10, cut to 5, and 7/2
    // gives 3. A zero divisor or a negative amount gives no icons, yet the callback still comes.
    // The expected times fit 0.3 s plus 0.1 s per icon: 0.8 s for five, 0.3 s for none.
    for (const Case& c : {Case{100, 10, 5, 5, 0.8f}, Case{7, 2, 10, 3, 0.6f}, Case{0, 10, 5, 0, 0.3f},
                          Case{10, 0, 5, 0, 0.3f}, Case{-4, 2, 5, 0, 0.3f}}) {
        // The idle count below is compared with this case's icons alone, so the pool has to start
        // empty on each pass.
        publisher::TemplatePool::ClearForTests();
        UI_RewardParticles* p = Effect(c.amount, c.perIcon, c.max);
        const float start = engine::Time::time();
        std::optional<float> calledAt;
        p->Spawn([&] { calledAt = engine::Time::time() - start; });
        Frames(18);  // 0.3 s: every icon is out
        EXPECT_EQ(ActiveIcons(p), c.icons) << c.amount << "/" << c.perIcon << "/" << c.max;
        Frames(90);
        ASSERT_TRUE(calledAt.has_value()) << c.amount << "/" << c.perIcon << "/" << c.max;
        // The tolerance is one and a half frames, 0.025 s, because the callback can only fire on a
        // frame boundary.
        EXPECT_NEAR(*calledAt, c.callbackAt, 1.5f / 60) << c.amount << "/" << c.perIcon << "/" << c.max;
        EXPECT_EQ(publisher::TemplatePool::Idle("Star"), static_cast<std::size_t>(c.icons));
        // Removing the parent takes origin, target and effect with it, so the next case starts
        // without them.
        engine::DestroyImmediate(p->transform()->parent()->gameObject());
    }
}

TEST_F(RewardParticlesTest, FourIconsBurstLeaveCallBackAndReturnOnTime) {
    UI_RewardParticles* p = Effect(4, 1, 10);
    bool called = false;
    p->Spawn([&] { called = true; });
    std::vector<int> counts;
    // Counting comes before stepping, so the first 1 shows that Spawn puts out an icon at once;
    // the others follow 0.05 s apart.
    for (int i = 0; i < 4; ++i) {
        counts.push_back(ActiveIcons(p));
        Frames(3);  // 0.05 s
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    auto* first = p->transform()->GetChild(0)->gameObject()->GetComponent<msn::PositionTweener>();
    Frames(17);  // 0.48 s
    EXPECT_FALSE(first->_reversed);
    Frames(2);  // 0.51 s
    EXPECT_TRUE(first->_reversed);
    EXPECT_TRUE(first->IsPlaying());
    Frames(10);  // 0.68 s
    EXPECT_FALSE(called);
    Frames(2);  // 0.71 s
    EXPECT_TRUE(called);
    // The callback does not wait for the icons: it came near 0.7 s, while they go back to the pool
    // about a second later.
    Frames(58);  // 1.68 s
    EXPECT_EQ(publisher::TemplatePool::Idle("Star"), 0u);
    Frames(2);  // 1.71 s
    EXPECT_EQ(publisher::TemplatePool::Idle("Star"), 4u);
    EXPECT_EQ(ActiveIcons(p), 0);
}

TEST_F(RewardParticlesTest, ASpawnWithAnAmountKeepsItForTheNext) {
    // With an amount of 1 and 10 per icon this effect would show nothing, so the five icons of the
    // second spawn prove that 50 was stored.
    UI_RewardParticles* p = Effect(1, 10, 10);
    p->Spawn(50, nullptr);
    Frames(60);
    EXPECT_EQ(p->_amount, 50);
    p->Spawn(nullptr);
    Frames(1);
    EXPECT_EQ(p->IconCount(), 5);
    // 91 frames have passed since the first spawn, about 1.52 s, so both sets are out together.
    Frames(30);
    EXPECT_EQ(ActiveIcons(p), 5 + 5);  // the first spawn's icons are still out until 1.6 s
}

TEST_F(RewardParticlesTest, IconsFlyFromTheOriginToTheTarget) {
    UI_RewardParticles* p = Effect(1, 1, 1);
    p->Spawn(nullptr);
    Frames(2);
    auto* rect = p->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
    // The burst spot is not fixed, so only its distance from the origin is checked, against the
    // radius of 160.
    const engine::Vector2 burst = rect->anchoredPosition();
    EXPECT_LE(glm::length(burst - engine::Vector2(100, 200)), 160.0f + 0.01f);
    Frames(40);  // sent at 0.35 s, arrives 0.35 s later
    EXPECT_NEAR(rect->anchoredPosition().x, 400, 0.01);
    EXPECT_NEAR(rect->anchoredPosition().y, 800, 0.01);
}

TEST_F(RewardParticlesTest, ContainsPointCountsEdgesAsInside) {
    engine::GameObject* go = engine::GameObject::Create("Rect");
    auto* rt = engine::EnsureRectTransform(go);
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({100, 50});
    struct Case {
        engine::Vector2 point;
        bool inside;
    };
    // The rectangle is centred on its position, so 100 by 50 reaches 50 to each side and 25 up and
    // down. A point 0.01 beyond an edge is already outside.
    for (const Case& c : {Case{{50, 25}, true}, Case{{-50, -25}, true}, Case{{0, 0}, true},
                          Case{{50.01f, 0}, false}, Case{{0, -25.01f}, false}})
        EXPECT_EQ(msn::UIExtensions::ContainsPoint(rt, c.point), c.inside) << c.point.x << "," << c.point.y;
}

}  // namespace

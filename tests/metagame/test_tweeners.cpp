/*
 * Plays each kind of tweener frame by frame and checks the values it writes, the order of its
 * steps and events, and how it ends. A tweener holds a list of steps, each with a duration, a
 * curve, an origin and a target; Play or PlayReversed walks the list and Interpolate turns
 * progress into a written value. Some tests step frames to cover timing, others call Interpolate
 * directly to check one value. Play itself writes the first origin, so tests that count writes
 * clear them after starting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "metagame/IntegerTextTweener.h"
#include "metagame/Tweeners.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using engine::AnimationCurve;
using ms::TweenLoopTypes;

// Has to match the step that Frames advances by, since expected values are computed from it.
constexpr float kFrame = 1.0f / 60.0f;

AnimationCurve Linear() { return AnimationCurve::Linear(0, 0, 1, 1); }

// Records every value it writes, with the step it came from.
class RecordingTweener : public ms::FloatTweener {
public:
    struct Write {
        int step;
        float value;
    };
    std::vector<Write> writes;
    // The base runs first so that Value already holds the new result. The step number is the
    // distance from the start of the list, so tween must be an element of _animations and not a
    // copy.
    void Interpolate(ms::FloatTweenData& tween, float progress) override {
        FloatTweener::Interpolate(tween, progress);
        writes.push_back({static_cast<int>(&tween - _animations.data()), Value});
    }
};

class TweenersTest : public EngineTest {
protected:
    template <class T>
    static T* Make(const char* name = "Tweened") {
        engine::BuildScope scope;
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(TweenersTest, StepShorterThanAFrameEndsOnItsFirstFrameAndTheNextStartsOnTheFollowing) {
    // The first step lasts a quarter of a frame, yet writes once, at its end: 0 + 10 * 2 = 20.
    auto* t = Make<RecordingTweener>();
    // The curve ends at 2: a capped time reads the curve's end value, not its value past the end.
    t->_animations = {{kFrame / 4, AnimationCurve::Linear(0, 0, 1, 2), 0, 10}, {1.0f, Linear(), 100, 200}};
    t->Play();
    t->writes.clear();
    Frames(1);
    ASSERT_EQ(t->writes.size(), 1u);
    EXPECT_EQ(t->writes[0].step, 0);
    EXPECT_FLOAT_EQ(t->writes[0].value, 20);
    EXPECT_EQ(t->_animationIndex, 1);
    Frames(1);
    ASSERT_EQ(t->writes.size(), 2u);
    EXPECT_EQ(t->writes[1].step, 1);
    // The three quarters of a frame left over are not carried on: the second step has run for
    // exactly one frame, giving about 101.67.
    EXPECT_NEAR(t->writes[1].value, 100 + 100 * kFrame, 1e-3);
}

TEST_F(TweenersTest, SetDurationSharesTheTimeAmongTheSteps) {
    auto* t = Make<ms::FloatTweener>();
    t->_animations = {{0.2f, Linear(), 0, 1}, {5, Linear(), 1, 2}, {0.1f, Linear(), 2, 3}};
    // Old durations are replaced, not scaled: 3 s over three steps is 1 s each, although they
    // began at 0.2, 5 and 0.1.
    t->SetDuration(3);
    for (auto& step : t->_animations) EXPECT_FLOAT_EQ(step.Duration(), 1);
}

TEST_F(TweenersTest, ReversedPlayRunsEachStepFromTargetToOriginLastStepFirst) {
    auto* t = Make<RecordingTweener>();
    t->_animations = {{0.1f, Linear(), 0, 10}, {0.1f, Linear(), 100, 200}};
    t->PlayReversed();
    t->writes.clear();
    Frames(30);
    EXPECT_FALSE(t->IsPlaying());
    ASSERT_GE(t->writes.size(), 4u);
    std::size_t i = 0;
    // Walks through the writes of the last step, which must fall strictly from 200 to 100. It
    // stops at the first write from another step, and i marks that border.
    for (; i < t->writes.size() && t->writes[i].step == 1; ++i) {
        EXPECT_LE(t->writes[i].value, 200);
        EXPECT_GE(t->writes[i].value, 100);
        if (i > 0) {
            EXPECT_LT(t->writes[i].value, t->writes[i - 1].value);
        }
    }
    ASSERT_GT(i, 0u);
    EXPECT_FLOAT_EQ(t->writes[i - 1].value, 100);
    // From the border on only step 0 may write, so the play never goes back to step 1.
    for (std::size_t j = i; j < t->writes.size(); ++j) EXPECT_EQ(t->writes[j].step, 0);
    EXPECT_FLOAT_EQ(t->writes.back().value, 0);
    EXPECT_FLOAT_EQ(t->Value, 0);
}

TEST_F(TweenersTest, ReversedProgressCapsAnOvershootBeforeTurningIt) {
    // Forward an overshoot of 1.5 goes past the target; reversed it is 1 - min(1.5, 1) = 0.
    auto* t = Make<ms::FloatTweener>();
    t->_animations = {{1.0f, AnimationCurve::Constant(0, 1, 1.5f), 0, 10}};
    t->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(t->Value, 15);
    // Starts while the forward play is still running, so it also shows that a new play takes over
    // from the current one.
    t->PlayReversed();
    Frames(1);
    EXPECT_FLOAT_EQ(t->Value, 0);
}

TEST_F(TweenersTest, ForwardPlayCallsItsCallbackOnceAfterTheLastStepsEndEvent) {
    auto* t = Make<ms::FloatTweener>();
    t->_animations = {{0.05f, Linear(), 0, 1}, {0.05f, Linear(), 1, 2}};
    std::vector<std::string> order;
    auto s0 = t->_animations[0].OnTweenEnd().Subscribe([&] { order.push_back("end0"); });
    auto s1 = t->_animations[1].OnTweenEnd().Subscribe([&] { order.push_back("end1"); });
    auto st = t->_animations[1].OnTweenStart().Subscribe([&] { order.push_back("start1"); });
    t->Play([&] { order.push_back("done"); }, TweenLoopTypes::None);
    Frames(30);
    // The second step starts only after the first has ended, and the callback follows the last end
    // event, so a callback can rely on every step being finished.
    EXPECT_EQ(order, (std::vector<std::string>{"end0", "start1", "end1", "done"}));
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->Value, 2);
}

TEST_F(TweenersTest, TheConfiguredLoopTypeWinsAndALoopingPlayNeverCallsBack) {
    for (TweenLoopTypes loop : {TweenLoopTypes::Looping, TweenLoopTypes::PingPong}) {
        auto* t = Make<ms::FloatTweener>();
        t->_loopType = loop;
        t->_animations = {{0.05f, Linear(), 0, 1}};
        int starts = 0, calls = 0;
        auto s = t->_animations[0].OnTweenStart().Subscribe([&] { ++starts; });
        // The None passed here loses to the loop type set on the tweener; otherwise the play would
        // end after one pass and call back.
        t->Play([&] { ++calls; }, TweenLoopTypes::None);
        Frames(60);
        EXPECT_TRUE(t->IsPlaying()) << static_cast<int>(loop);
        // A 0.05 s leg is three frames, so 60 frames hold up to twenty legs. Five is a loose bound
        // that still proves repetition.
        EXPECT_GE(starts, 5) << static_cast<int>(loop);
        EXPECT_EQ(calls, 0) << static_cast<int>(loop);
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TweenersTest, PingPongWaitsItsDelayOnlyBeforeForwardLegs) {
    auto* t = Make<ms::FloatTweener>();
    t->_loopType = TweenLoopTypes::PingPong;
    t->delay = 0.1f;
    t->_animations = {{0.1f, Linear(), 0, 1}};
    t->Play();
    std::vector<int> legs;
    // Read after Play, so that the first change seen is the end of the first forward leg.
    bool mark = t->_isPingPongReversed;
    int frames = 0;
    // The frame limit keeps a tweener that never turns round from looping forever; the size check
    // below then reports it.
    while (legs.size() < 3 && frames < 1000) {
        Frames(1);
        ++frames;
        if (t->_isPingPongReversed != mark) {
            mark = t->_isPingPongReversed;
            legs.push_back(frames);
            frames = 0;
        }
    }
    ASSERT_EQ(legs.size(), 3u);
    // The delay is six frames and one is allowed for rounding, hence 5. The first and third legs
    // both run forward, so both include the delay.
    EXPECT_GE(legs[0] - legs[1], 5);  // about 0.1 s of delay fewer on the way back
    EXPECT_EQ(legs[2], legs[0]);
}

TEST_F(TweenersTest, StopAndDisablingReturnToTheFirstOrigin) {
    auto* t = Make<ms::FloatTweener>();
    t->_animations = {{1, Linear(), 3, 9}};
    t->Play();
    Frames(10);
    EXPECT_GT(t->Value, 3);
    // Disabling ends the play and writes the first origin, 3, in the same call; no frame is
    // needed.
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->Value, 3);
}

TEST_F(TweenersTest, IntegersTruncateTowardZero) {
    struct Case {
        int origin, target;
        float progress;
        std::string shown;
    };
    // 5.5 shows as 5 and -5.5 as -5, where rounding down would give -6. The last case doubles the
    // largest int, and the result must stay at that limit rather than overflow.
    for (const Case& c : {Case{0, 10, 0.55f, "5"}, Case{0, -10, 0.55f, "-5"}, Case{0, 10, 1.0f, "10"},
                          Case{0, 2147483647, 2.0f, "2147483647"}}) {
        auto* t = Make<ms::IntegerTextTweener>();
        // The label is added after the tweener, so the tweener cannot have looked for it at
        // creation.
        t->gameObject()->AddComponent<engine::Text>();
        t->_animations = {{1, Linear(), c.origin, c.target}};
        t->Interpolate(t->_animations[0], c.progress);
        EXPECT_EQ(t->Text()->text(), c.shown) << c.origin << "->" << c.target << " at " << c.progress;
        engine::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TweenersTest, IntegerTextFindsALabelBelowItOnce) {
    engine::GameObject* root = engine::GameObject::Create("Counter");
    engine::EnsureRectTransform(root);
    engine::GameObject* child = engine::GameObject::Create("Value");
    child->transform()->SetParent(root->transform(), false);
    auto* label = child->AddComponent<engine::Text>();
    auto* t = root->AddComponent<ms::IntegerTextTweener>();
    t->_animations = {{0.6f, Linear(), 0, 30}};
    // The label sits on a child, so the search has to go below the tweener's own object. The 0.6 s
    // step takes 36 of the 60 frames.
    t->Play();
    Frames(60);
    EXPECT_EQ(label->text(), "30");
}

TEST_F(TweenersTest, ColorTweenerPicksTheFirstComponentInItsOrder) {
    // A canvas group wins over an image and takes the alpha only.
    auto* t = Make<ms::ColorTweener>();
    auto* image = t->gameObject()->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto* group = t->gameObject()->AddComponent<engine::CanvasGroup>();
    t->_animations = {{1, Linear(), engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 0)}};
    // A quarter of the way from alpha 1 to 0 is 0.75. The image keeps its grey, which shows that
    // only one component is written.
    t->Interpolate(t->_animations[0], 0.25f);
    EXPECT_EQ(t->VisualType(), ms::VisualComponentTypes::CanvasGroup);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_EQ(image->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));

    auto* u = Make<ms::ColorTweener>();
    auto* image2 = u->gameObject()->AddComponent<engine::Image>();
    u->_animations = {{1, Linear(), engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 0)}};
    u->Interpolate(u->_animations[0], 0.5f);
    EXPECT_EQ(u->VisualType(), ms::VisualComponentTypes::Image);
    // Without a group the image takes all four channels: halfway from red to transparent blue is
    // half red, half blue and half alpha.
    EXPECT_EQ(image2->color(), engine::Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(TweenersTest, ColorTweenerWithNoColourComponentLogsEachFrameAndWritesNothing) {
    auto* t = Make<ms::ColorTweener>();
    t->_animations = {{1, Linear(), engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)}};
    engine::LogCapture log;
    t->Play();
    Frames(3);
    std::size_t errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        EXPECT_EQ(line.text, "Trying to tween color of an uncolored object.");
        ++errors;
    }
    EXPECT_EQ(errors, 4u);  // the reset to the origin, then each of the three frames
    // Value keeps its default as well, so a failed lookup leaves no trace of a colour that was
    // never shown.
    EXPECT_EQ(t->Value, engine::Color());
}

TEST_F(TweenersTest, PositionTweenerWritesAnchoredPositionOnUiAndLocalPositionElsewhere) {
    engine::GameObject* ui = engine::GameObject::Create("Icon");
    auto* rt = engine::EnsureRectTransform(ui);
    auto* p = ui->AddComponent<ms::PositionTweener>();
    p->_animations = {{1, Linear(), engine::Vector3(0, 0, 0), engine::Vector3(100, 50, 7)}};
    p->Interpolate(p->_animations[0], 0.5f);
    // Halfway to (100, 50, 7) is (50, 25); the anchored position has two axes, so z is dropped.
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(50, 25));

    auto* q = Make<ms::PositionTweener>("Plain");
    q->_animations = {{1, Linear(), engine::Vector3(0, 0, 0), engine::Vector3(100, 50, 8)}};
    q->Interpolate(q->_animations[0], 0.5f);
    // With no rect transform all three axes are written, so z goes halfway to 8.
    EXPECT_EQ(q->transform()->localPosition(), engine::Vector3(50, 25, 4));
}

TEST_F(TweenersTest, AnEmptyStepListEndsThePlayQuietly) {
    auto* t = Make<ms::ScaleTweener>();
    // With no step there is no origin to write, so the scale stays at 1 and the play ends by
    // itself.
    t->Play();
    Frames(2);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(t->transform()->localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace

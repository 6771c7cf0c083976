/*
 * Drives tweens by stepping the engine a known number of frames and comparing values and callback
 * counts at the exact boundaries. Value tweens belong to an owner object created in SetUp, and
 * they write into locals of the test, so the counts show when a callback ran and how often. Tests
 * that need exact timeline positions step in eighths of a second; the others use frames of 1/60 s.
 * The order runs from eases and timing through killing, coroutine waits and sequences to the
 * ready-made transform tweens, with parameterized suites where one check applies to several modes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Ease.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

class Tweens_ : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner_ = GameObject::Create("Owner");
    }
    // What the value tweens and sequences of a test belong to.
    GameObject* Owner() const { return owner_; }
    // Created anew in SetUp and owned by the engine; the fixture only borrows the pointer.
    GameObject* owner_ = nullptr;
    static Transform* NewTransform(const char* name = "T") { return GameObject::Create(name)->transform(); }
    // Frames of an exact binary length, so timeline boundaries are hit without rounding.
    static void Eighths(int n) { Engine::StepFrames(n, 0.125f); }
};

// A component that owns a value some tween writes through a raw pointer.
class Holder : public Component {
public:
    float value = 0;
};

// ---- eases ------------------------------------------------------------------------------------

class EaseEnds : public Tweens_, public ::testing::WithParamInterface<int> {};

TEST_P(EaseEnds, StartsAtStartEndsExactlyOnTimeAndCompletesOnce) {
    // The suite walks the enum as integers from 0 up to kEaseCount, so the Ease values have to
    // stay contiguous and start at 0.
    const Ease ease = static_cast<Ease>(GetParam());
    SCOPED_TRACE(std::string(EaseName(ease)));
    // Compared exactly, without a tolerance: an ease that came out a rounding error short of 1
    // would leave the target beside its end value.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);

    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    h->value = 0.3f;
    int completes = 0;
    int updates = 0;
    Tweens::To<float>(h, [h] { return h->value; }, [h](float v) { h->value = v; }, 0.7f, 0.5f)
        .SetEase(ease)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    EXPECT_EQ(h->value, 0.3f);  // nothing is written before the first frame

    Frames(29);  // 29/60 s: not yet
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(updates, 29);
    Frames(1);  // 30/60 s: the end
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(h->value, 0.7f);
    // A marker value: a late write by the finished tween would replace the 5.
    h->value = 5;
    Frames(5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(h->value, 5.0f);  // a finished tween writes nothing more
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(All, EaseEnds, ::testing::Range(0, static_cast<int>(kEaseCount)));

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseFormulas, MidValuesMatchTheClosedForms) {
    // The expected numbers come from the formulas, not from the code under test. InOutQuad at 0.25
    // is 2 * 0.25 * 0.25 = 0.125, and an In form mirrors its Out form: InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST_F(Tweens_, TheEaseShapesTheValueAlongTheWay) {
    float lin = 0, quad = 0, out = 0;
    Tweens::Value(Owner(), 0, 100, 1, [&](float v) { lin = v; }).SetEase(Ease::Linear);
    Tweens::Value(Owner(), 0, 100, 1, [&](float v) { quad = v; }).SetEase(Ease::InQuad);
    Tweens::Value(Owner(), 0, 100, 1, [&](float v) { out = v; });  // the default: OutQuad
    // Half of the one second: t = 0.5 gives 0.5 linear, 0.25 for InQuad and 0.75 for OutQuad,
    // times 100.
    Eighths(4);
    EXPECT_NEAR(lin, 50, 1e-4);
    EXPECT_NEAR(quad, 25, 1e-4);
    EXPECT_NEAR(out, 75, 1e-4);
}

TEST_F(Tweens_, DefaultEaseIsSettableAndResetWithTheEngine) {
    Tweens::SetDefaultEase(Ease::Linear);
    float v = 0;
    Tweens::Value(Owner(), 0, 100, 1, [&](float x) { v = x; });
    Eighths(2);
    // A quarter of the way is 25 when linear; OutQuad would already be at 43.75, so the value
    // shows which default was used.
    EXPECT_NEAR(v, 25, 1e-4);
    Engine::Reset();
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(Tweens_, CustomEaseFunctionIsUsed) {
    float v = 0;
    Tweens::Value(Owner(), 0, 10, 1, [&](float x) { v = x; }).SetEase([](float t) { return t * t * t; });
    Eighths(4);
    // 0.5 cubed is 0.125, times the range of 10.
    EXPECT_NEAR(v, 1.25f, 1e-4);
    Eighths(4);
    EXPECT_EQ(v, 10.0f);
}

// ---- timing -----------------------------------------------------------------------------------

TEST_F(Tweens_, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    Transform* t = NewTransform();
    int starts = 0, completes = 0;
    DOLocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Frames(10);
    t->SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // 10 + 19 = 29 frames, one short of the 0.5 s delay, so neither OnStart nor a write may have
    // happened.
    Frames(19);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t->localPosition().x, 4.0f);
    Frames(1);
    EXPECT_EQ(starts, 1);
    Frames(15);
    // Half way from 4 to 10 is 7. Had the start been read when the tween was created, this would
    // be 5.
    EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-3f);
    Frames(14);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->localPosition().x, 10.0f);
}

struct LoopCase {
    LoopType type;
    float atFiveEighths;  // 0.625 s into two loops of 0.5 s
    float end;
};
// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter in failure messages, where it would otherwise dump raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << static_cast<int>(c.type); }

class TweenLoops : public Tweens_, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, TwoLoopsOfHalfASecond) {
    const LoopCase c = GetParam();
    float v = -1;
    int steps = 0, completes = 0;
    Tweens::Value(Owner(), 0, 1, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Eighths(4);
    // The first loop ends at 0.5 s. That raises a step but not the completion, which waits for the
    // last loop.
    EXPECT_EQ(steps, 1);
    Eighths(1);
    // 0.125 s into the second loop is a quarter of it: Restart is at 0.25, Yoyo has come back to
    // 0.75, and Incremental stands at 1 + 0.25.
    EXPECT_NEAR(v, c.atFiveEighths, 1e-5f);
    Eighths(2);
    EXPECT_EQ(completes, 0);
    Eighths(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    // The end depends on the loop type: a Yoyo pair finishes back at 0, and Incremental has added
    // its range twice and finishes at 2.
    EXPECT_EQ(v, c.end);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.25f, 1.0f}, LoopCase{LoopType::Yoyo, 0.75f, 0.0f},
                                           LoopCase{LoopType::Incremental, 1.25f, 2.0f}));

TEST_F(Tweens_, InfiniteLoopsKeepGoingAndCompleteEndsTheCurrentLoop) {
    float v = -1;
    int steps = 0, completes = 0;
    Tween tw = Tweens::Value(Owner(), 0, 1, 0.5f, [&](float x) { v = x; })
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnStepComplete([&] { ++steps; })
                   .OnComplete([&] { ++completes; });
    Eighths(80);  // 10 s
    EXPECT_TRUE(tw.IsActive());
    // 10 s in passes of 0.5 s makes 20 steps, while an endless tween never completes by itself.
    EXPECT_EQ(steps, 20);
    Eighths(2);  // into the 21st pass, which runs forward
    tw.Complete();
    EXPECT_EQ(completes, 1);
    // Complete ends the running pass at its own end, here 1, and does not look for a last loop.
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweens_, RelativeAddsTheEndValueToTheStart) {
    Transform* t = NewTransform();
    t->SetLocalPosition({1, 1, 1});
    DOLocalMove(t, {1, 2, 3}, 0.25f).SetRelative();
    int n = 0;
    Tweens::To<int>(Owner(), [] { return 7; }, [&](int x) { n = x; }, 5, 0.25f).SetRelative();
    Eighths(2);
    // The start (1, 1, 1) plus (1, 2, 3); read as an absolute target it would have ended at (1, 2,
    // 3).
    EXPECT_EQ(t->localPosition(), Vector3(2, 3, 4));
    // The getter's 7 plus 5.
    EXPECT_EQ(n, 12);
}

TEST_F(Tweens_, IntTweensRound) {
    std::vector<int> seen;
    // Each written value is recorded, so the rounding can be checked midway and not just at the
    // end.
    Tweens::To<int>(Owner(), [] { return 0; }, [&](int x) { seen.push_back(x); }, 10, 1).SetEase(Ease::Linear);
    Engine::StepFrames(4, 0.0625f);  // 0.25 s: 2.5 rounds half away from zero
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 3);
    Engine::StepFrames(12, 0.0625f);
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(Tweens_, UnscaledTweensRunAtTimeScaleZeroScaledOnesFreeze) {
    // The time scale is global and stops scaled time altogether; SetUpdate(true) is what takes a
    // tween off it.
    Time::SetTimeScale(0);
    float scaled = 0, unscaled = 0;
    int scaledDone = 0, unscaledDone = 0;
    Tweens::Value(Owner(), 0, 1, 0.5f, [&](float x) { scaled = x; }).OnComplete([&] { ++scaledDone; });
    Tweens::Value(Owner(), 0, 1, 0.5f, [&](float x) { unscaled = x; }).SetUpdate(true).OnComplete([&] { ++unscaledDone; });
    Frames(30);
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(scaled, 0.0f);
    Time::SetTimeScale(1);
    // The scaled tween needs its full 30 frames from here, so the frames spent at scale zero did
    // not count towards it.
    Frames(30);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(Tweens_, PauseHoldsTheTweenAndPlayResumes) {
    float v = 0;
    Tween tw = Tweens::Value(Owner(), 0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Eighths(1);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    // A paused tween is left out of the playing count though it still exists and can be resumed.
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    Eighths(8);
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    tw.Play();
    // One eighth before the pause and three after it make up the 0.5 s; the full second spent
    // paused adds nothing.
    Eighths(3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(tw.IsActive());
}

// ---- kill ---------------------------------------------------------------------------------------

TEST_F(Tweens_, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    int aCompletes = 0, aKills = 0;
    DOLocalMove(a, {5, 0, 0}, 1).OnComplete([&] { ++aCompletes; }).OnKill([&] { ++aKills; });
    DOScale(a, 2.0f, 1).OnComplete([&] { ++aCompletes; }).OnKill([&] { ++aKills; });
    DOLocalMove(b, {5, 0, 0}, 0.5f);
    Frames(6);
    EXPECT_TRUE(Tweens::IsTweening(a));
    const Vector3 held = a->localPosition();
    // Returns how many tweens were stopped: the move and the scale on a, but not the move on b.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Frames(60);
    // A plain kill leaves the value where the last frame put it. It raises OnKill and not
    // OnComplete.
    EXPECT_EQ(a->localPosition(), held);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(aKills, 2);
    EXPECT_EQ(b->localPosition(), Vector3(5, 0, 0));
}

TEST_F(Tweens_, KillWithCompleteJumpsToTheEndAndCompletes) {
    Transform* a = NewTransform("A");
    int completes = 0, kills = 0;
    DOLocalMove(a, {5, 6, 7}, 1).SetDelay(2).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    DOScale(a, 3.0f, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Frames(3);
    // At frame 3 the move is still in its 2 s delay and the scale is in its first of three passes.
    // The completing kill has to skip both the delay and the remaining loops.
    EXPECT_EQ(Tweens::Kill(Ref<Object>(a), true), 2);
    EXPECT_EQ(a->localPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(a->localScale(), Vector3(3, 3, 3));  // three yoyo passes end forward
    EXPECT_EQ(completes, 2);
    // Only the move registered OnKill; the callback runs for a completing kill as well.
    EXPECT_EQ(kills, 1);
    // Runs past the 180 frames of delay and duration, when a surviving tween would have completed
    // again.
    Frames(200);
    EXPECT_EQ(completes, 2);
}

TEST_F(Tweens_, KillByIdAndKillAll) {
    float x = 0, y = 0, z = 0;
    Tweens::Value(Owner(), 0, 1, 1, [&](float v) { x = v; }).SetId("hud");
    Tweens::Value(Owner(), 0, 1, 1, [&](float v) { y = v; }).SetId("hud");
    Tweens::Value(Owner(), 0, 1, 1, [&](float v) { z = v; }).SetId("other");
    EXPECT_EQ(Tweens::TweensById("hud").size(), 2u);
    // No frame has run yet, so the 1 in x and y can only come from the completing kill.
    EXPECT_EQ(Tweens::Kill(std::string("hud"), true), 2);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(Tweens::TweensById("hud").empty());
    EXPECT_EQ(Tweens::PlayingCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    Frames(60);
    // KillAll was not asked to complete, so z never received a write.
    EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweens_, DeadHandlesAreHarmless) {
    // An empty handle refers to no tween. The setters must still return a handle so that a chain
    // works, and the callback fails the test if it is ever kept and run.
    Tween none;
    EXPECT_FALSE(none.SetEase(Ease::InQuad).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); }).IsActive());
    none.Kill(true);
    Tween tw = Tweens::Value(Owner(), 0, 1, 0.125f, [](float) {});
    Eighths(1);
    EXPECT_FALSE(tw.IsActive());
    // Its slot is reused by the next tween; the old handle must not reach it.
    int completes = 0;
    Tween next = Tweens::Value(Owner(), 0, 1, 0.25f, [](float) {}).OnComplete([&] { ++completes; });
    tw.Kill();
    tw.Pause();
    // The old handle's Kill and Pause must have missed the new tween, or it would not complete
    // after its 0.25 s.
    Eighths(2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(Tweens_, ATweenOnADestroyedTargetStopsSilently) {
    auto* h = GameObject::Create("H")->AddComponent<Holder>();
    Transform* t = NewTransform("T");
    int updates = 0, completes = 0, kills = 0;
    // The setter writes through a raw pointer: after the destroy it must never run (ASan).
    Tweens::To<float>(h, [h] { return h->value; }, [h](float v) { h->value = v; }, 1, 1)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    // Still inside its 0.5 s delay when its target goes away, so the end of a tween that never
    // started is covered too.
    DOMove(t, {3, 3, 3}, 1).SetDelay(0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(5);
    EXPECT_EQ(updates, 5);
    // One target dies on the spot and the other at the end of the frame; both ways have to stop
    // the tween.
    DestroyImmediate(h->gameObject());
    Destroy(t->gameObject());
    Frames(120);
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completes, 0);
    // A lost target counts as a kill: both OnKill callbacks run, and neither completion does.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweens_, KillFromInsideItsOwnCallbacks) {
    int updates = 0, kills = 0, completes = 0;
    // Declared before the tween so the callback can capture it by reference. The assignment is
    // done before the first frame, which is when the callback can first run.
    Tween self;
    self = Tweens::Value(Owner(), 0, 1, 1, [](float) {}).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    self.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });

    // One tween's update kills another that comes later in the same pass.
    float victim = 0;
    Tween other;
    Tweens::Value(Owner(), 0, 1, 1, [](float) {}).OnUpdate([&] { other.Kill(); });
    // Created after the tween that kills it, and so placed later in the pass. It dies in the first
    // frame before its turn, which leaves victim at 0.
    other = Tweens::Value(Owner(), 0, 1, 1, [&](float v) { victim = v; });

    // Killing with complete from OnComplete of the same tween does not recurse.
    int nested = 0;
    Tween c;
    c = Tweens::Value(Owner(), 0, 1, 0.1f, [](float) {}).OnComplete([&] {
        ++nested;
        // The tween is already completing here, so this must not raise OnComplete a second time;
        // nested would exceed 1.
        c.Kill(true);
    });
    Frames(60);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(victim, 0.0f);
    EXPECT_EQ(nested, 1);
}

TEST_F(Tweens_, TweensCreatedInCallbacksRunFromTheNextFrame) {
    float second = -1;
    int secondDone = 0;
    Tweens::Value(Owner(), 0, 1, 0.25f, [](float) {}).OnComplete([&] {
        // Enough of these to reallocate the pool while the pass runs.
        for (int i = 0; i < 64; ++i) Tweens::Value(Owner(), 0, 1, 5, [](float) {});
        Tweens::Value(Owner(), 0, 1, 0.25f, [&](float v) { second = v; }).OnComplete([&] { ++secondDone; });
    });
    Eighths(2);
    // The callback ran in this frame, but the tweens it created are not advanced by the pass that
    // is under way.
    EXPECT_EQ(second, -1.0f);
    Eighths(1);
    EXPECT_GT(second, 0.0f);
    Eighths(1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(second, 1.0f);
}

// ---- routines -----------------------------------------------------------------------------------

class Awaiter : public Component {
public:
    std::vector<std::string> log;
    // The handle is taken by value, so the coroutine frame holds its own copy while it is
    // suspended. The body runs as far as the co_await inside StartCoroutine, which is why the
    // first log line is there before any frame.
    Routine WaitFor(Tween t) {
        log.push_back("waiting");
        co_await t;
        // By the time the routine resumes the tween must already be inactive; the other text would
        // show that it resumed too early.
        log.push_back(t.IsActive() ? "resumed-active" : "resumed");
    }
};

struct AwaitCase {
    const char* name;
    bool killAtFrame10;
    int resumeFrame;  // the routine tick after the tween ends
};
void PrintTo(const AwaitCase& c, std::ostream* os) { *os << c.name; }

class AwaitTween : public Tweens_, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(AwaitTween, TheRoutineResumesWhenTheTweenEnds) {
    const AwaitCase c = GetParam();
    auto* a = GameObject::Create("A")->AddComponent<Awaiter>();
    Tween tw = Tweens::Value(Owner(), 0, 1, 0.5f, [](float) {});
    a->StartCoroutine(a->WaitFor(tw));
    ASSERT_EQ(a->log, (std::vector<std::string>{"waiting"}));
    for (int frame = 1; frame <= 40; ++frame) {
        // Killed before the frame is stepped, so the routine tick of that same frame can already
        // see the end.
        if (c.killAtFrame10 && frame == 10) tw.Kill();
        Frames(1);
        EXPECT_EQ(a->log.size(), frame < c.resumeFrame ? 1u : 2u) << "frame " << frame;
    }
    EXPECT_EQ(a->log, (std::vector<std::string>{"waiting", "resumed"}));
}

// A 0.5 s tween ends during frame 30, after the routines have ticked, so its waiter resumes in
// frame 31. A kill just before frame 10 is noticed by that frame's own tick.
INSTANTIATE_TEST_SUITE_P(Ends, AwaitTween,
                         ::testing::Values(AwaitCase{"Completed", false, 31}, AwaitCase{"Killed", true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens_, AwaitingAFinishedTweenDoesNotWait) {
    auto* a = GameObject::Create("A")->AddComponent<Awaiter>();
    Tween tw = Tweens::Value(Owner(), 0, 1, 0.5f, [](float) {});
    tw.Kill();
    a->StartCoroutine(a->WaitFor(tw));
    // No frame is stepped: awaiting a dead tween does not suspend, so the routine finishes within
    // StartCoroutine.
    EXPECT_EQ(a->log, (std::vector<std::string>{"waiting", "resumed"}));
}

// ---- sequences ----------------------------------------------------------------------------------

TEST_F(Tweens_, SequencePlacesAppendJoinInsertAndCallbacks) {
    Transform* t = NewTransform();
    std::vector<std::string> log;
    int frame = 0;
    // Makes a callback that logs its label with the frame in which it fires. The label is captured
    // by value because the parameter is gone once mark returns; log and frame are captured by
    // reference to be read at the time of the call.
    auto mark = [&](const char* what) { return [&log, &frame, what] { log.push_back(std::string(what) + "@" + std::to_string(frame)); }; };
    // In seconds: x runs 0 to 0.5 with y joined at 0 to 0.25, the interval reaches 0.75, and cb
    // sits there. The inserted z runs 0.25 to 0.5 and "early" fires at 0.125, both without moving
    // the append point.
    Sequence s = Tweens::NewSequence(Owner())
                     .Append(DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete(mark("x")))
                     .Join(DOLocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete(mark("y")))
                     .AppendInterval(0.25f)
                     .AppendCallback(mark("cb"))
                     .Insert(0.25f, DOLocalMoveZ(t, 1, 0.25f).SetEase(Ease::Linear).OnStart(mark("zStart")))
                     .InsertCallback(0.125f, mark("early"))
                     .OnComplete(mark("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the nested tweens are not tweens of their own

    frame = 1;
    Eighths(1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.5f);
    EXPECT_EQ(t->localPosition().z, 0.0f);
    // Runs two frames past the end at frame 6, so a callback firing twice would show up in the
    // log.
    for (frame = 2; frame <= 8; ++frame) Eighths(1);
    // Entries on the same frame have a fixed order too: y completes before z starts at 0.25 s, and
    // the last callback precedes the sequence's own completion.
    EXPECT_EQ(log, (std::vector<std::string>{"early@1", "y@2", "zStart@2", "x@4", "cb@6", "seq@6"}));
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 1));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens_, PrependIntervalAndSequenceDelayShiftTheTimeline) {
    float v = -1;
    std::vector<int> cbFrames;
    int frame = 0;
    // The callback is inserted at 0 and then pushed to 0.25 by the prepended interval, together
    // with the appended tween. The delay of 0.25 comes on top, so both begin at 0.5 s.
    Tweens::NewSequence(Owner())
        .Append(Tweens::Value(Owner(), 0, 1, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { cbFrames.push_back(frame); })
        .PrependInterval(0.25f)
        .SetDelay(0.25f);
    for (frame = 1; frame <= 3; ++frame) Eighths(1);
    EXPECT_EQ(v, -1.0f);
    EXPECT_TRUE(cbFrames.empty());
    // Carries on from frame 4, where the first loop left the counter.
    for (; frame <= 5; ++frame) Eighths(1);
    EXPECT_EQ(cbFrames, (std::vector<int>{4}));  // delay 0.25 + the prepended 0.25
    // At frame 5 the inner tween has run for 0.125 of its 0.25 s.
    EXPECT_FLOAT_EQ(v, 0.5f);
    Eighths(1);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(Tweens_, SequenceLoopsRewindTheirTweens) {
    std::vector<float> seen;
    int cb = 0, steps = 0;
    Tweens::NewSequence(Owner())
        .Append(Tweens::Value(Owner(), 0, 1, 0.25f, [&](float x) { seen.push_back(x); }).SetEase(Ease::Linear))
        .AppendCallback([&] { ++cb; })
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    // The third step reaches 0.375 s, which is 0.125 s into loop two. The rewind writes the start
    // value 0 before that loop's own 0.5.
    Eighths(3);
    // Loop two starts again from 0: its first step is back at the half way mark.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.5f}));
    Eighths(1);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(cb, 2);
    EXPECT_EQ(steps, 2);
}

TEST_F(Tweens_, YoyoSequencePlaysBackToTheStart) {
    Transform* t = NewTransform();
    Tweens::NewSequence(Owner())
        .Append(DOLocalMoveX(t, 2, 0.25f).SetEase(Ease::Linear))
        .Append(DOLocalMoveX(t, 4, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    Eighths(4);
    EXPECT_EQ(t->localPosition().x, 4.0f);
    // The backward pass first undoes the second tween, which went from 2 to 4; half of it back is
    // 3. The remaining three steps finish that tween and then undo the first.
    Eighths(1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);
    Eighths(3);
    EXPECT_EQ(t->localPosition().x, 0.0f);
}

TEST_F(Tweens_, KillingASequenceKillsItsTweensAndNestedTweensCannotBeKilledAlone) {
    LogCapture logs;
    int kills = 0;
    float v = 0;
    Tween inner = Tweens::Value(Owner(), 0, 1, 1, [&](float x) { v = x; }).OnKill([&] { ++kills; });
    Sequence s = Tweens::NewSequence(Owner()).Append(inner).OnKill([&] { ++kills; });
    Eighths(1);
    // Once appended, the inner tween is run by its sequence, so this call is logged and changes
    // nothing.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(logs.Contains("inside a sequence"));
    s.Kill(true);
    EXPECT_EQ(v, 1.0f);
    // Killing the sequence raises OnKill on the sequence and on the tween inside it.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Tweens_, ARoutineCanAwaitASequence) {
    auto* a = GameObject::Create("A")->AddComponent<Awaiter>();
    Sequence s = Tweens::NewSequence(Owner()).AppendInterval(0.5f);
    a->StartCoroutine(a->WaitFor(s));
    Eighths(4);
    // The sequence ends in the fourth step, after that step's routine tick, so the routine is
    // resumed one step later.
    EXPECT_EQ(a->log.size(), 1u);
    Eighths(1);
    EXPECT_EQ(a->log.back(), "resumed");
}

// ---- transform tweens ---------------------------------------------------------------------------

struct RestCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything.
    Tween (*start)(Transform*);
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class TweenSettlesOnStart : public Tweens_, public ::testing::WithParamInterface<RestCase> {};

TEST_P(TweenSettlesOnStart, MovesAwayAndEndsExactlyWhereItBegan) {
    Transform* t = NewTransform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 2, 2});
    t->SetLocalEulerAngles({0, 30, 0});
    const Vector3 p0 = t->localPosition(), s0 = t->localScale();
    const Quaternion r0 = t->localRotation();
    GetParam().start(t);
    float maxMove = 0;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        // Takes the largest change in position, scale or angle. The units differ, which does no
        // harm because it is only compared with a small threshold.
        maxMove = std::max({maxMove, glm::length(t->localPosition() - p0), glm::length(t->localScale() - s0),
                            Angle(t->localRotation(), r0)});
    }
    // A tween that did nothing would also end where it began, so some movement has to be seen
    // first.
    EXPECT_GT(maxMove, 0.05f);
    Frames(1);
    EXPECT_EQ(t->localPosition(), p0);
    EXPECT_EQ(t->localScale(), s0);
    // Transform re-normalizes every rotation it is given, so the last bit may differ.
    EXPECT_NEAR(glm::dot(t->localRotation(), r0), 1.0f, 1e-6f);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

// The tweens in this table have to last exactly 1 s, because the test steps 59 frames and expects
// the end on the 60th.
INSTANTIATE_TEST_SUITE_P(
    PunchAndShake, TweenSettlesOnStart,
    ::testing::Values(RestCase{"PunchPosition", [](Transform* t) { return DOPunchPosition(t, {1, 0, 0}, 1); }},
                      RestCase{"PunchScale", [](Transform* t) { return DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 5, 0); }},
                      RestCase{"PunchRotation", [](Transform* t) { return DOPunchRotation(t, {0, 0, 30}, 1); }},
                      RestCase{"ShakePosition", [](Transform* t) { return DOShakePosition(t, 1, 0.5f); }},
                      RestCase{"ShakeRotation", [](Transform* t) { return DOShakeRotation(t, 1, 20.0f); }},
                      RestCase{"ShakeScale", [](Transform* t) { return DOShakeScale(t, 1, Vector3(0.3f, 0, 0)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens_, PunchWithoutElasticityNeverSwingsPastTheStart) {
    Transform* t = NewTransform();
    DOPunchPosition(t, {1, 0, 0}, 1, 8, 0);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The last argument of 0 turns off the swing back, so x has to stay on the positive side
        // in all 60 frames, not just at the end.
        ASSERT_GE(t->localPosition().x, 0.0f);
    }
}

TEST_F(Tweens_, JumpArcsAndLandsOnTheEnd) {
    Transform* t = NewTransform();
    // Two arcs of height 2 share the 1 s: the tops are at 0.25 and 0.75 s, with a landing at 0.5
    // s. With the linear ease x covers a quarter of the way to 4 by the first top.
    DOJump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Engine::StepFrames(2, 0.125f);  // the top of the first arc
    EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    Engine::StepFrames(2, 0.125f);  // between the arcs: on the ground
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    Engine::StepFrames(4, 0.125f);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

struct RotateCase {
    const char* name;
    RotateMode mode;
    Vector3 euler;
    float quarterYaw;  // expected yaw after a quarter of the time (linear)
    float endYaw;
};
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class TweenRotateModes : public Tweens_, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateModes, QuarterWayAndEnd) {
    const RotateCase c = GetParam();
    Transform* t = NewTransform();
    DORotate(t, c.euler, 1, c.mode).SetEase(Ease::Linear);
    Eighths(2);
    EXPECT_LT(Angle(t->rotation(), EulerToQuaternion({0, c.quarterYaw, 0})), 0.1f);
    Eighths(6);
    // Comparing rotations and not angles lets a full turn count as yaw 0.
    EXPECT_LT(Angle(t->rotation(), EulerToQuaternion({0, c.endYaw, 0})), 0.1f);
}

// Fast reads 270 as -90, so a quarter of the way is -22.5. The other modes keep full turns: 720 /
// 4 = 180, 360 / 4 = 90 and -360 / 4 = -90.
INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateModes,
    ::testing::Values(RotateCase{"Fast", RotateMode::Fast, {0, 270, 0}, -22.5f, 270},  // the short way round
                      RotateCase{"FastBeyond360", RotateMode::FastBeyond360, {0, 720, 0}, 180, 0},
                      RotateCase{"WorldAxisAdd", RotateMode::WorldAxisAdd, {0, 360, 0}, 90, 0},
                      RotateCase{"LocalAxisAdd", RotateMode::LocalAxisAdd, {0, -360, 0}, -90, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens_, WorldMoveUnderAParentAndScaleByFloat) {
    Transform* parent = NewTransform("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = NewTransform("C");
    child->SetParent(parent, false);
    // The target is in world space: under a parent at x = 10 with scale 2, the child's local
    // position has to become (1, 2, 0). The scale tween is local, so it ends at 3 whatever the
    // parent's scale.
    DOMove(child, {12, 4, 0}, 0.25f);
    DOScale(child, 3.0f, 0.25f);
    Eighths(2);
    EXPECT_NEAR(glm::length(child->position() - Vector3(12, 4, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(child->localScale(), Vector3(3, 3, 3));
}

TEST_F(Tweens_, MissingTransformLogsAndGivesADeadTween) {
    LogCapture logs;
    // With no transform to work on, the call logs its own name and returns an inactive handle,
    // which can be used like other dead handles.
    Tween t = DOMove(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(logs.Contains("DOMove"));
}

}  // namespace

/*
 * Drives animators with frames of chosen length and checks which state they are in and which
 * events fired. A table of cases covers event timing with a single state, and the tests after it
 * cover transitions, starting a state by name, handlers that change state, and speed. In each, the
 * controller gets its states first and is then handed to an animator on a new object.
 */
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/animation/Animator.h"

using namespace engine;

namespace {
// Gets events by sitting on the animator's own game object; no handler is registered for it.
struct Catcher : Component, IAnimationEventReceiver {
    std::vector<std::string> got;
    void OnAnimationEvent(const std::string& name, const AnimationEvent&) override { got.push_back(name); }
};
}  // namespace

// Event times are fractions of one pass, while length and frameSeconds are in seconds. The index
// in an expected name is the event's place in eventTimes, not its order in time.
struct EventCase {
    const char* name;
    float length;
    bool loop;
    float speed;
    std::vector<float> eventTimes;
    std::vector<float> frameSeconds;  // frames stepped one after another
    std::vector<std::string> expected;  // names fired, in order ("e<index>")
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of EventCase.
// Failures then show the case name in place of raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEvents : public EngineTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEvents, FireOncePerPassInTimeOrder) {
    const EventCase& c = GetParam();
    auto ctrl = std::make_shared<AnimatorController>();
    AnimatorState& s = ctrl->AddState("Clip", c.length, c.loop);
    for (std::size_t i = 0; i < c.eventTimes.size(); ++i) s.AddEvent("e" + std::to_string(i), c.eventTimes[i]);
    auto* anim = GameObject::Create("A")->AddComponent<Animator>();
    anim->SetController(ctrl);
    anim->speed = c.speed;
    std::vector<std::string> fired;
    for (std::size_t i = 0; i < c.eventTimes.size(); ++i)
        anim->AddEventHandler("e" + std::to_string(i), [&fired](const AnimationEvent& e) { fired.push_back(e.functionName); });
    for (float dt : c.frameSeconds) Engine::Step(dt);
    EXPECT_EQ(fired, c.expected);
}

// OneBigFrame covers the whole pass, so times 0.2, 0.5 and 0.7 give e1, e2, e0 although they were
// added in another order. Looping runs 1.5 s, three passes of 0.5 s, and fires three times.
// LoopingBigFrame is 0.3 / 0.2 = 1.5 passes in one frame and crosses 0.25, 0.75 and 1.25.
// DoubleSpeed reaches 0.6 of a pass after 0.3 s; HalfSpeed reaches only 0.2 after 0.4 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEvents,
    ::testing::Values(
        // 0.8 s state, event at 0.9: fires at 0.72 s, not before.
        EventCase{"ExplodeBefore", 0.8f, false, 1, {0.9f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {}},
        EventCase{"ExplodeAt", 0.8f, false, 1, {0.9f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {"e0"}},
        EventCase{"OneBigFrame", 0.3f, false, 1, {0.7f, 0.2f, 0.5f}, {0.3f}, {"e1", "e2", "e0"}},
        EventCase{"NonLoopOnce", 1, false, 1, {0.5f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, {"e0"}},
        EventCase{"StartEvent", 1, false, 1, {0.0f}, {0.1f, 0.1f}, {"e0"}},
        EventCase{"Looping", 0.5f, true, 1, {0.5f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, {"e0", "e0", "e0"}},
        EventCase{"LoopingBigFrame", 0.2f, true, 1, {0.25f, 0.75f}, {0.3f}, {"e0", "e1", "e0"}},
        EventCase{"DoubleSpeed", 1, false, 2, {0.5f}, {0.2f, 0.1f}, {"e0"}},
        EventCase{"HalfSpeed", 1, false, 0.5f, {0.5f}, {0.2f, 0.2f}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AnimatorTransitionsOnTriggerBoolAndExitTime) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Show", AnimatorParameterType::Trigger)
        .AddParameter("Run", AnimatorParameterType::Bool)
        .AddParameter("State", AnimatorParameterType::Int);
    ctrl->AddState("Idle", 1, true);
    ctrl->AddState("Shown", 0.5f);
    ctrl->AddState("Hold", 1, true);
    ctrl->AddState("Running", 1, true);
    ctrl->AddState("Pattern2", 1, true);
    ctrl->AddTransition("Idle", "Shown").If("Show");
    ctrl->AddTransition("Shown", "Hold").ExitTime(1);
    ctrl->AddTransition("Hold", "Running").If("Run");
    ctrl->AddTransition("Running", "Hold").IfNot("Run");
    // Leaves from whichever state is current, so Hold needs no transition of its own to Pattern2.
    ctrl->AddAnyStateTransition("Pattern2").Equals("State", 2);
    auto* anim = GameObject::Create("A")->AddComponent<Animator>();
    anim->SetController(ctrl);
    auto state = [&] { return anim->GetCurrentAnimatorStateInfo(0).name; };

    Frames(10);
    EXPECT_EQ(state(), "Idle");
    anim->SetTrigger("Show");
    Frames(1);
    EXPECT_EQ(state(), "Shown");
    EXPECT_FALSE(anim->GetBool("Show"));  // the trigger was used up
    // Shown lasts 0.5 s, or 30 frames. The frame that took the trigger adds no time to it, so 29
    // more reach 29/30 of the pass and the next one meets the exit time of 1.
    Frames(29);
    EXPECT_EQ(state(), "Shown");
    Frames(1);
    EXPECT_EQ(state(), "Hold");
    anim->SetBool("Run", true);
    Frames(1);
    EXPECT_EQ(state(), "Running");
    Frames(5);
    EXPECT_EQ(state(), "Running");
    anim->SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(state(), "Hold");
    anim->SetInteger("State", 2);
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Pattern2"));
    {
        // An undeclared parameter is reported by name in the log.
        LogCapture log;
        anim->SetBool("Nope", true);
        EXPECT_TRUE(log.Contains("Nope"));
    }
}

TEST_F(EngineTest, AnimatorPlayByNameAndReceivers) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("Idle", 1, true);
    ctrl->AddState("Explode", 0.8f).AddEvent("FinalAction", 0.9f);
    auto* go = GameObject::Create("Box");
    auto* catcher = go->AddComponent<Catcher>();
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(ctrl);
    anim->Play("Explode", -1, 0.5f);
    // Read without a frame in between: Play has to take effect at once, from half of the pass.
    AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Explode"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Explode"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    Engine::Step(0.3f);  // 0.5 + 0.375 of a pass: not yet at 0.9
    EXPECT_TRUE(catcher->got.empty());
    // Another 0.1 / 0.8 = 0.125 of a pass moves from 0.875 to 1.0 and crosses the event at 0.9.
    Engine::Step(0.1f);
    EXPECT_EQ(catcher->got, std::vector<std::string>{"FinalAction"});
    {
        LogCapture log;
        anim->Play("Missing");
        EXPECT_TRUE(log.Contains("Missing"));
    }
    // Disabling and enabling returns to the default state.
    anim->SetEnabled(false);
    Frames(1);
    anim->SetEnabled(true);
    // No frame runs after enabling, so the return to Idle cannot wait for the next update.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(EngineTest, AnimatorHandlerThatPlaysAnotherStateEndsThePass) {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddState("A", 1).AddEvent("Jump", 0.2f).AddEvent("Late", 0.6f);
    ctrl->AddState("B", 1);
    auto* anim = GameObject::Create("A")->AddComponent<Animator>();
    anim->SetController(ctrl);
    int late = 0;
    // Calls back into the animator while it is still handing out events, so the state changes
    // under the running pass.
    anim->AddEventHandler("Jump", [anim](const AnimationEvent&) { anim->Play("B"); });
    anim->AddEventHandler("Late", [&late](const AnimationEvent&) { ++late; });
    Engine::Step(0.3f);
    Engine::Step(0.3f);
    // After three steps 0.9 s have gone by, beyond the 0.6 of the Late event, so late stays 0 only
    // if the first state was really left.
    Engine::Step(0.3f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "B");
    EXPECT_EQ(late, 0);
}

TEST_F(EngineTest, AnimatorSpeedParameterAndTimeScale) {
    auto ctrl = std::make_shared<AnimatorController>();
    // The default of 2 doubles the state's speed: 0.25 s moves a pass of 1 s to 0.5.
    ctrl->AddParameter("Mult", AnimatorParameterType::Float, 2);
    ctrl->AddState("S", 1, true).SetSpeedParameter("Mult");
    auto* anim = GameObject::Create("A")->AddComponent<Animator>();
    anim->SetController(ctrl);
    Engine::Step(0.25f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Scaled time stands still, so the next step must leave the position at 0.5.
    Time::SetTimeScale(0);
    Engine::Step(0.25f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
}

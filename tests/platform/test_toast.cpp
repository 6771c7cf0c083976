/*
 * Checks a toast's life by advancing the engine by hand: it runs on real time, a later message
 * replaces the earlier one, and its canvas outlives a scene load without catching taps. Each test
 * begins in a freshly loaded empty scene after an engine reset.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "platform/toast/Toast.h"

namespace {
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Engine::Reset();
        engine::SceneManager::ClearBuildList();
        engine::SceneManager::AddToBuildList("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Empty");
    }
    void TearDown() override {
        // The first test stops time, and a scale of 0 must not carry over into later tests.
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
    }
};
}  // namespace

TEST_F(ToastTest, ShowsOverTheGameThenHidesAfterItsRealTime) {
    platform::Toast::Show("Saved", 1.0f);
    EXPECT_EQ(platform::Toast::Current(), "Saved");
    engine::Time::SetTimeScale(0);  // a paused game still sees its toasts go
    engine::Engine::Advance(0.5);
    platform::Toast::Show("Again", 1.0f);  // replaces, and starts its own second
    // 1.3 s after the first message but 0.8 s into the second, so the toast is still up only if
    // its timer restarted. The next 0.3 s brings it to 1.1 s, past its one second.
    engine::Engine::Advance(0.8);
    EXPECT_EQ(platform::Toast::Current(), "Again");
    engine::Engine::Advance(0.3);
    EXPECT_EQ(platform::Toast::Current(), "");
}

TEST_F(ToastTest, TakesNoTapsAndSurvivesSceneLoads) {
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    // Without this the scene load would destroy the event system and leave `es` dangling.
    engine::DontDestroyOnLoad(events);
    auto* es = events->AddComponent<engine::EventSystem>();
    platform::Toast::Show("Hello");
    engine::SceneManager::LoadScene("Empty");
    engine::Engine::StepFrames(2);
    EXPECT_EQ(platform::Toast::Current(), "Hello");
    engine::GameObject* toast = engine::GameObject::Find("ToastCanvas/Toast");
    ASSERT_NE(toast, nullptr);
    auto rect = toast->GetComponent<engine::RectTransform>()->GetScreenRect();
    // An empty rect would let the Pick check pass without proving anything.
    EXPECT_GT(rect.width, 0.0f);
    EXPECT_EQ(es->Pick(rect.center()), nullptr);
}

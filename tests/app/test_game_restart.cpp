// A restart of the game keeps what was set on the native side, as a phone keeps its build's
// configuration across launches, and starts its records afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "platform/native/DesktopNative.h"
#include "platform/native/JavaInterop.h"

namespace {

// Holds one game and one data folder for the whole test; the restarts run on that same game object
// and so find the same folder.
class GameRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        dir = std::filesystem::temp_directory_path() /
              ("ironvale-restart-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (game) game->Stop(false);
        game.reset();
        // The installed runtime is shared by the whole process, so it is cleared once the game is
        // gone and before another test starts.
        native::JavaRuntime::Install(nullptr);
        engine::Prefs::UseStore(nullptr);
        engine::Application::ResetForTests();
        engine::SceneManager::ClearBuildList();
        std::filesystem::remove_all(dir);
    }
    void Launch() {
        app::Options options;
        options.headless = true;
        options.quiet = true;
        options.dataDir = dir.string();
        game = std::make_unique<app::Game>(options, [] {
            engine::SceneManager::ClearBuildList();
            engine::SceneManager::AddToBuildList("First", [](engine::Scene&) {
                engine::BuildScope scope;
                // Finding this object after a restart shows that the first scene was built again.
                engine::GameObject::Create("Marker");
            });
        });
        std::string error;
        ASSERT_TRUE(game->Start(&error)) << error;
    }
    // A function that returns a value cannot use the ASSERT macros, so a lacking runtime is
    // reported by EXPECT and answered with an empty value instead of a call through null.
    static native::JavaValue Ask(const char* method, native::JavaResult kind) {
        native::IJavaRuntime* runtime = native::JavaRuntime::Current();
        EXPECT_NE(runtime, nullptr);
        return runtime ? runtime->CallActivity(method, {}, kind) : native::JavaValue{};
    }

    std::filesystem::path dir;
    std::unique_ptr<app::Game> game;
};

TEST_F(GameRestartTest, AnswersSetOnTheNativeSideSurviveBothKindsOfRestart) {
    Launch();
    native::DesktopNative* first = game->nativeSide();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->SetAnswer("ISDEBGMENU", "true"));
    // This answer is tied to the argument cp, while the one before holds for the method as a
    // whole; both forms have to survive.
    ASSERT_TRUE(first->SetAnswer("getConfigValue", "cp", "0"));
    // Both restarts act on the same game in turn, so the second round also shows that the answers
    // outlast two of them.
    for (bool graceful : {true, false}) {
        // Leaves at least one recorded call, and the reply queued below leaves one pending.
        // Without them the lists would be empty before the restart and the checks after it would
        // prove nothing.
        Ask("IsPingCe", native::JavaResult::Boolean);
        ASSERT_FALSE(first->Calls().empty());
        first->QueueReply("Zq.CoreManager", "OnInitGameConfig", "0");
        std::string error;
        ASSERT_TRUE(game->Restart(graceful, &error)) << error;
        EXPECT_EQ(game->nativeSide(), first) << "graceful " << graceful;
        // Looked at before the answers are asked for again, since asking is itself a call that
        // gets recorded.
        EXPECT_TRUE(first->Calls().empty()) << "the records start afresh";
        EXPECT_TRUE(first->PendingReplies().empty());
        // The answer was set as text and comes back in the kind that was asked for, here a
        // boolean.
        EXPECT_EQ(Ask("ISDEBGMENU", native::JavaResult::Boolean), native::JavaValue::Boolean(true));
        native::IJavaRuntime* runtime = native::JavaRuntime::Current();
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(runtime->CallStatic(native::DesktopNative::kBridgeClass, "getConfigValue",
                                      {native::JavaValue::String("cp")}, native::JavaResult::String),
                  native::JavaValue::String("0"));
        EXPECT_NE(engine::GameObject::Find("Marker"), nullptr);
    }
}

}  // namespace

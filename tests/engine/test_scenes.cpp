/*
 * Registers three scenes with builder lambdas that create one root object apiece, so a test can
 * tell what was built by looking up the roots. Recorder components note their lifecycle calls in
 * the static Journal, which SetUp clears so that no test sees another's lines. Load requests wait
 * for a frame to be stepped, so the tests look at the state before and after Frames. The held
 * async load is driven by a coroutine on a persistent object, because its owner has to outlive the
 * scene switch it triggers.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Routine.h"

using namespace engine;

class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal::Clear();
        SceneManager::AddToBuildList("Menu", [](Scene&) { GameObject::Create("MenuRoot")->AddComponent<Recorder>("menu"); });
        // Captures the fixture to count builds, which tells a rebuilt scene from one that was
        // merely kept.
        SceneManager::AddToBuildList("Level", [this](Scene&) {
            ++builds;
            GameObject::Create("LevelRoot")->AddComponent<Recorder>("level");
        });
        SceneManager::AddToBuildList("Overlay", [](Scene&) { GameObject::Create("OverlayRoot"); });
    }
    int builds = 0;
};

TEST_F(Scenes, SingleLoadReplacesAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // Refs turn false once their object is destroyed, so they can be tested after the load where a
    // raw pointer would dangle.
    Ref<GameObject> rk(keeper);
    Ref<GameObject> menu(GameObject::Find("MenuRoot"));
    ASSERT_TRUE(menu);

    std::vector<std::string> loaded;
    auto sub = SceneManager::sceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    SceneManager::LoadScene("Level");
    EXPECT_TRUE(menu);  // takes effect at the end of the frame
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(rk);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    EXPECT_EQ(Journal::Lines().back(), "level.OnEnable");  // woken before sceneLoaded; Start comes next frame
    Frames(1);
    EXPECT_EQ(Journal::Lines().back(), "level.Start");
}

TEST_F(Scenes, ReloadBuildsAfreshAndAdditiveKeepsBoth) {
    SceneManager::LoadScene("Level");
    Frames(1);
    Ref<GameObject> first(GameObject::Find("LevelRoot"));
    // Loading the active scene by its own index must still rebuild it: builds goes from 1 to 2 and
    // the first root dies.
    SceneManager::LoadScene(SceneManager::GetActiveScene()->buildIndex());
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);

    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    GameObject* overlay = GameObject::Find("OverlayRoot");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->scene()->name(), "Overlay");  // built into its own scene, not the active one

    auto op = SceneManager::UnloadSceneAsync("Overlay");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

class AsyncLoader : public Component {
public:
    std::shared_ptr<AsyncOperation> op;
    std::vector<float> progress;
    bool resumed = false;
    Routine Load() {
        op = SceneManager::LoadSceneAsync("Level");
        // Has to be cleared before the first co_await, or the scene could activate while the loop
        // is still sampling.
        op->allowSceneActivation = false;
        // Progress stops at 0.9 while activation is held, so waiting for isDone here would never
        // end.
        while (op->progress() < 0.9f) {
            progress.push_back(op->progress());
            co_await NextFrame();
        }
        co_await WaitForSeconds(0.5f);  // held at 0.9
        op->allowSceneActivation = true;
        co_await WaitUntil([this] { return op->isDone(); });
        resumed = true;
    }
};

TEST_F(Scenes, AsyncLoadWithHeldActivation) {
    SceneManager::SetAsyncLoadFrames(4);
    GameObject* go = GameObject::Create("Loader");
    DontDestroyOnLoad(go);
    auto* loader = go->AddComponent<AsyncLoader>();
    loader->StartCoroutine(loader->Load());
    // More than the 4 load frames, but at 1/60 s a frame well short of the 0.5 s hold.
    Frames(10);
    EXPECT_FALSE(loader->op->isDone());
    EXPECT_FLOAT_EQ(loader->op->progress(), 0.9f);
    EXPECT_EQ(builds, 0);
    Engine::Advance(1.0);
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_FLOAT_EQ(loader->op->progress(), 1.0f);
    EXPECT_TRUE(loader->resumed);
    EXPECT_EQ(builds, 1);
    ASSERT_GE(loader->progress.size(), 3u);
    for (std::size_t i = 1; i < loader->progress.size(); ++i) EXPECT_GE(loader->progress[i], loader->progress[i - 1]);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    LogCapture log;
    SceneManager::LoadScene("Nope");
    EXPECT_EQ(SceneManager::LoadSceneAsync(99), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
    // One line from the load by name and one from the load by index.
    EXPECT_EQ(log.Count("not in the build list"), 2u);
}

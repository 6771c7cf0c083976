#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metagame/PlayerAFKManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

class PlayerAfkTest : public EngineTest {
protected:
    static PlayerAFKManager* Add(const char* name) {
        engine::BuildScope scope;
        return engine::GameObject::Create(name)->AddComponent<PlayerAFKManager>();
    }
};

TEST_F(PlayerAfkTest, FirstCopyIsKeptAcrossSceneLoadsAndLaterCopiesGo) {
    PlayerAFKManager* first = Add("AFK");
    EXPECT_EQ(PlayerAFKManager::Instance.get(), first);
    engine::Ref<PlayerAFKManager> second(Add("AFK2"));
    Frames(1);
    EXPECT_FALSE(second);
    engine::SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(PlayerAFKManager::Instance.get(), first);
}

TEST_F(PlayerAfkTest, InitializeKeepsItsArgumentsAndALaterCallReplacesThem) {
    PlayerAFKManager* afk = Add("AFK");
    EXPECT_FALSE(afk->IsInitialized());
    EXPECT_FALSE(afk->CanCount());
    EXPECT_FALSE(afk->ShowInterstitial("x"));

    bool running = false;
    std::vector<std::string> shown;
    afk->Initialize({true, 30, 5}, [] { return false; }, [&] { return !running; },
                    [&](const std::string& p) { shown.push_back("a:" + p); });
    EXPECT_TRUE(afk->IsInitialized());
    EXPECT_TRUE(afk->Parameters().enabled);
    EXPECT_FLOAT_EQ(afk->Parameters().afkTimer, 30);
    EXPECT_FLOAT_EQ(afk->Parameters().isTimer, 5);
    EXPECT_FALSE(afk->CanShowInterstitial());
    EXPECT_TRUE(afk->CanCount());
    running = true;
    EXPECT_FALSE(afk->CanCount());
    EXPECT_TRUE(afk->ShowInterstitial("afk"));

    // The next load of the main scene hands over its own tests.
    afk->Initialize({false, 1, 2}, [] { return true; }, [] { return true; },
                    [&](const std::string& p) { shown.push_back("b:" + p); });
    EXPECT_EQ(afk->InitializeCount(), 2);
    EXPECT_FALSE(afk->Parameters().enabled);
    EXPECT_TRUE(afk->CanShowInterstitial());
    afk->ShowInterstitial("afk");
    EXPECT_EQ(shown, (std::vector<std::string>{"a:afk", "b:afk"}));
}

}  // namespace

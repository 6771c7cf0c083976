// The charms in the real "BaseLevel": the holder under the weapon, the reveal on the charm page,
// the merge-screen offer and the progress the win page adds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/ParticleSystem.h"
#include "frame/DirectorLightt.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "runner/CoinExplotion.h"
#include "runner/PlayerController.h"
#include "scenes/CharmModels.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"
#include "weapons/CharmController.h"
#include "weapons/CharmManager.h"
#include "weapons/MergeCharm.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponProgressUIPage.h"

namespace {

// Takes Cat out of the default list and puts it back at the front with the given steps, so the
// list still holds every charm once.
std::string CatFirst(int catSteps) {
    auto root = *engine::ParseJson(Kelmo::DefaultCharmsConfig());
    nlohmann::json cat;
    nlohmann::json rest = nlohmann::json::array();
    for (auto& c : root["charms"]) {
        if (c["name"] == "Cat") cat = c;
        else rest.push_back(c);
    }
    cat["stepsToUnlock"] = catSteps;
    rest.insert(rest.begin(), cat);
    return nlohmann::json{{"charms", rest}}.dump();
}

// Entry 0 is Flag, the charm worked towards at progress level 0, so its steps decide what a win
// adds there.
std::string FlagSteps(int steps) {
    auto root = *engine::ParseJson(Kelmo::DefaultCharmsConfig());
    root["charms"][0]["stepsToUnlock"] = steps;
    return root.dump();
}

// Runs each test in the loaded scene. Prefs and remote values go in first, then Load builds the
// scene and sets `hub`, `wm` and `holder`, which point into that scene and are set again by every
// further Load.
class CharmScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        CharmCatalog::Reload();
        publisher::AdCard::ResetForTests();
        native_ = native::DesktopNative::Install();
        publisher::Analytics::TakeEvents();
    }
    void TearDown() override {
        // The engine goes down first, while the native runtime is still installed; the runtime is
        // then uninstalled before the fixture drops its own reference.
        EngineTest::TearDown();
        publisher::AdCard::ResetForTests();
        native::JavaRuntime::Install(nullptr);
        native_.reset();
        testsupport::TearDownGameScenes();
        CharmCatalog::Reload();
    }
    // The remote charm order, ready at once.
    static void Remote(const std::string& charmsConfig) {
        // The value is set before readiness is announced, so whoever waits for it finds this
        // order. Call it before Load.
        publisher::Config::Set("S_CHARMS_CONFIG", charmsConfig);
        publisher::Config::MakeReady();
    }
    void Load() {
        {
            engine::BuildScope scope;
            // Both managers outlive scene loads, so a test that calls Load twice must not create
            // them again.
            if (!EventsManager::Instance)
                engine::DontDestroyOnLoad(engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->gameObject());
            if (!AdManager::Instance)
                engine::DontDestroyOnLoad(engine::GameObject::Create("AdManager")->AddComponent<AdManager>()->gameObject());
        }
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
        hub = UIManager::Instance.get();
        wm = WeaponManager::Instance.get();
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(hub && wm && wm->GetCurrentWeapon());
        holder = wm->GetCurrentWeapon()->charmController.get();
        ASSERT_TRUE(holder);
    }
    // Returns model indexes, one below the charm number. It asks for activity in the hierarchy, so
    // a hidden holder gives an empty list even if one of its models is switched on.
    std::vector<int> Shown(CharmController* h = nullptr) const {
        if (!h) h = holder;
        std::vector<int> shown;
        for (std::size_t i = 0; i < h->_charmsArray.size(); ++i)
            if (h->_charmsArray[i] && h->_charmsArray[i]->activeInHierarchy()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The ad card answers the pending video.
    static void FinishVideo() {
        // Each round ticks the card and then runs frames, so what the answer sets off, even a
        // further card, gets its turn as well.
        for (int i = 0; i < 3; ++i) {
            publisher::AdCard::Tick(0);
            Frames(3);
        }
    }
    // Counts over all recorded events, so a test that opens the page twice expects 1 and then 2.
    static int Checkpoints(const std::string& id) {
        int n = 0;
        for (const auto& e : publisher::Analytics::AllEvents()) n += e.type == "checkpoint" && e.name == id ? 1 : 0;
        return n;
    }
    WeaponProgressUIPage* Page() const { return hub->_waeponProgressUI->GetComponent<WeaponProgressUIPage>(); }
    void OpenWinPage() {
        hub->OpenWinUi();
        Frames(60);
        ASSERT_TRUE(hub->_winUI->activeSelf());
    }

    UIManager* hub = nullptr;
    WeaponManager* wm = nullptr;
    CharmController* holder = nullptr;
    std::shared_ptr<native::DesktopNative> native_;
};

// ---- the holder -------------------------------------------------------------------------------

TEST_F(CharmScene, TheHolderShowsOnlyTheSelectedCharm) {
    // Charm 3 is model index 2, "Ghost". After a later change of the pref RefreshCharm reads it
    // again, and 0 hides the whole holder and not just its models.
    engine::Prefs::SetInt("SelectedCharm", 3);
    Load();
    EXPECT_TRUE(holder->gameObject()->activeSelf());
    EXPECT_TRUE(holder->_upObject->gameObject()->activeInHierarchy());
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_EQ(holder->_charmsArray.size(), 20u);
    EXPECT_EQ(holder->_charmsArray[2]->name(), "Ghost");
    EXPECT_EQ(wm->currentCharm.get(), holder);

    engine::Prefs::SetInt("SelectedCharm", 6);
    holder->RefreshCharm();
    EXPECT_EQ(Shown(), std::vector<int>{5});
    engine::Prefs::SetInt("SelectedCharm", 0);
    holder->RefreshCharm();
    EXPECT_FALSE(holder->gameObject()->activeSelf());
}

// A holder that hid itself with no charm chosen shows the chosen one when its weapon shows again.
TEST_F(CharmScene, ASwitchedToWeaponShowsTheCharmChosenMeanwhile) {
    Load();
    ASSERT_FALSE(holder->gameObject()->activeSelf());
    engine::Prefs::SetInt("SelectedCharm", 4);
    engine::GameObject* weapon = wm->GetCurrentWeapon()->gameObject();
    // The holder is switched off itself, so bringing its weapon back is not enough to show it; the
    // selection has to be read again at that moment.
    weapon->SetActive(false);
    weapon->SetActive(true);
    EXPECT_TRUE(holder->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), std::vector<int>{3});
}

TEST_F(CharmScene, ASelectionOutsideTheCatalogueShowsNoModelAndLogs) {
    engine::Prefs::SetInt("SelectedCharm", 25);
    // Capturing starts before Load because the holder looks for its model while the scene comes
    // up. Charm 25 asks for index 24, past the twenty models, and the message may come more than
    // once.
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(Shown().empty());
    EXPECT_GE(log.Count("no charm model 24"), 1u);
}

// The hidden holder must stay registered, because a later claim or reveal reaches it through
// currentCharm.
TEST_F(CharmScene, NoSelectionHidesTheHolder) {
    Load();
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    EXPECT_EQ(wm->currentCharm.get(), holder);
}

class CharmWakeRows : public CharmScene, public ::testing::WithParamInterface<bool> {};

// Woken in a run, a holder registers nowhere and leaves the shown holder alone; at home it takes
// over and hides the previous one's anchor.
TEST_P(CharmWakeRows, AHolderWokenDuringARunDoesNotRegister) {
    const bool inRun = GetParam();
    engine::Prefs::SetInt("SelectedCharm", 2);
    Load();
    // Has to be set before the new holder is built, since the holder decides on waking whether to
    // register.
    PlayerController::Instance->gameOn = inRun;
    CharmController* late = nullptr;
    {
        engine::BuildScope scope;
        late = scenes::BuildCharmHolder(*engine::GameObject::Create("Copy"), 1, 0.3f);
    }
    Frames(1);
    EXPECT_EQ(wm->currentCharm.get(), inRun ? holder : late);
    // In a run the old anchor stays on; at home the newcomer has taken its place and switched it
    // off.
    EXPECT_EQ(holder->_upObject->gameObject()->activeSelf(), inRun);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharmWakeRows, ::testing::Bool());

// ---- the reveal -------------------------------------------------------------------------------

TEST_F(CharmScene, TheRevealLightsSpinsShakesOnceAndPutsTheAnchorBack) {
    Load();
    // Chosen after Load, so the scene's holder stays hidden with no charm while the second one
    // wakes with charm 5, model index 4.
    engine::Prefs::SetInt("SelectedCharm", 5);
    CharmController* other = nullptr;
    {
        engine::BuildScope scope;
        other = scenes::BuildCharmHolder(*engine::GameObject::Create("Other"), 1, 0.3f);
    }
    Frames(1);
    ASSERT_EQ(Shown(other), std::vector<int>{4});
    engine::Prefs::SetInt("SelectedCharm", 0);
    // The second holder registered itself on waking, so the scene's own is put back as the current
    // one before the reveal.
    wm->currentCharm = holder;
    WeaponController* weapon = wm->GetCurrentWeapon();
    engine::Transform* up = holder->_upObject.get();
    const engine::Vector3 upPos = up->localPosition();
    const engine::Quaternion upRot = up->localRotation();
    PlayerController* player = PlayerController::Instance.get();
    ASSERT_TRUE(player && player->hitRotate);
    EXPECT_FALSE(player->hitRotate->enabled());
    DirectorLightt* light = DirectorLightt::Instance.get();
    ASSERT_TRUE(light);

    // Takes the model index, so 2 shows the third charm although the selection is 0.
    holder->ForceOpenCharm(2, Page());
    Frames(7);  // 0.117 s
    EXPECT_NEAR(glm::length(light->transform()->localPosition() - engine::Vector3(8.28f, 22.73f, -14.34f)), 0, 1e-3);
    const engine::Quaternion want = engine::EulerToQuaternion({50, -23.313f, 0});
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(light->transform()->localRotation(), want)), 1, 1e-4);
    EXPECT_TRUE(holder->gameObject()->activeSelf());

    // A holder enabled while the reveal runs keeps its model: the selection is not read then.
    Frames(40);
    // Switching the other holder off and on would normally make it read the selection, and 7 would
    // show index 6. It must stay at 4 while the reveal runs.
    other->gameObject()->SetActive(false);
    engine::Prefs::SetInt("SelectedCharm", 7);
    other->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(other), std::vector<int>{4});
    EXPECT_EQ(Shown(), std::vector<int>{2});

    // 47 frames have run by now, so 73 more make 120.
    Frames(60 * 2 - 47);  // 2.0 s
    EXPECT_TRUE(player->hitRotate->enabled());

    // The shake starts at 3.2 s and runs once.
    const engine::Vector3 scale = weapon->transform()->localScale();
    Frames(60 + 9);  // 3.15 s
    EXPECT_EQ(weapon->transform()->localScale(), scale);
    int shakes = 0;
    bool wasShrunk = false;
    // Counts each time the scale falls below its resting value, not each frame it stays there, so
    // a second shake within the four seconds would raise the count to 2. The small margin keeps
    // rounding from counting as a shake.
    for (int f = 0; f < 60 * 4; ++f) {
        Frames(1);
        const bool shrunk = weapon->transform()->localScale().x < scale.x - 1e-4f;
        if (shrunk && !wasShrunk) ++shakes;
        wasShrunk = shrunk;
        if (f == 9) {
            EXPECT_TRUE(shrunk) << "the shake has begun by 3.3 s";
        }
    }
    EXPECT_EQ(shakes, 1);
    // The anchor must be back under the holder in its recorded pose, and the joints under the
    // holder too, or the charm would stay where the reveal left it.
    EXPECT_EQ(up->parent(), holder->transform());
    EXPECT_NEAR(glm::length(up->localPosition() - upPos), 0, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(up->localRotation(), upRot)), 1, 1e-4);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    for (auto& j : holder->joints) EXPECT_EQ(j->transform()->parent(), holder->transform());
}

// The dot product is the cosine of half the angle turned. After 45 frames, 180 degrees, it is near
// 0; after 90 frames, 360 degrees, it is near -1, hence the absolute value. Switching the spin off
// must then restore the rest rotation exactly, so the last tolerance is much tighter.
TEST_F(CharmScene, TheSpinTurnsTheWeaponOnceInOneAndAHalfSeconds) {
    Load();
    PlayerController* player = PlayerController::Instance.get();
    engine::Transform* spin = player->_weaponHitAndRotateParent.get();
    const engine::Quaternion rest = spin->localRotation();
    player->hitRotate->SetEnabled(true);
    Frames(45);  // a half turn
    EXPECT_NEAR(std::abs(glm::dot(spin->localRotation(), rest)), 0, 0.1);
    Frames(45);  // the full turn
    EXPECT_NEAR(std::abs(glm::dot(spin->localRotation(), rest)), 1, 0.01);
    player->hitRotate->SetEnabled(false);
    Frames(2);
    EXPECT_NEAR(std::abs(glm::dot(spin->localRotation(), rest)), 1, 1e-5);
}

TEST_F(CharmScene, TheLightFollowsTheModes) {
    Load();
    DirectorLightt* light = DirectorLightt::Instance.get();
    ASSERT_TRUE(light);
    // The dot limit accepts a rotation within about 1.6 degrees of the wanted one.
    auto at = [&](engine::Vector3 e) {
        return std::abs(glm::dot(light->transform()->localRotation(), engine::EulerToQuaternion(e))) > 1 - 1e-4;
    };
    EXPECT_NEAR(glm::length(light->transform()->localPosition() - engine::Vector3(8.28f, 22.73f, -14.34f)), 0, 1e-3);
    light->GoShop();
    // The turn is still under way after 15 frames and done after 31, just over half a second.
    // GoIdleFast is checked with no frame in between, so it has to jump.
    Frames(15);
    EXPECT_FALSE(at({35, -60, 0}));
    Frames(16);
    EXPECT_TRUE(at({35, -60, 0}));
    light->GoIdleFast();
    EXPECT_TRUE(at({50, -30, 0}));
    // From here the light is moved through the game manager's mode changes, not by direct calls.
    GameManager::Instance->OnGoRun();
    Frames(31);
    EXPECT_TRUE(at({45, 20, 0}));
    GameManager::Instance->OnGoInventory();
    Frames(31);
    EXPECT_TRUE(at({50, -30, 0}));
}

// ---- the merge-screen offer -------------------------------------------------------------------

MergeCharm* Offer(UIManager* hub) {
    // The path is made of object names in the scene, so renaming one makes this return null;
    // callers assert on the result.
    engine::Transform* t = hub->transform()->Find("Home/RightColumn/CharmOffer/ClaimButton");
    return t ? t->GetComponent<MergeCharm>() : nullptr;
}

struct OfferShownCase {
    int level;
    bool owned;
    bool shown;
};

class CharmOfferShown : public CharmScene, public ::testing::WithParamInterface<OfferShownCase> {};

// The offer is for the charm revealed last. Level 2 means charm 2 in the default order, so owning
// that one hides it, and at level 0 nothing has been revealed yet.
TEST_P(CharmOfferShown, TheOfferIsHiddenAtLevelZeroAndOnceOwned) {
    engine::Prefs::SetInt("CurrentProgressLevel", GetParam().level);
    if (GetParam().owned) engine::Prefs::SetInt("charm2openned", 1);
    Load();
    engine::Transform* offer = hub->transform()->Find("Home/RightColumn/CharmOffer");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->gameObject()->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharmOfferShown,
                         ::testing::Values(OfferShownCase{0, false, false}, OfferShownCase{2, true, false},
                                           OfferShownCase{2, false, true}));

// The charm comes from the sorted position level - 1. Level 3 in the default order is position 2,
// charm 3; level 1 with Cat first is position 0, project index 8, charm 9.
struct OfferCase {
    const char* label;
    int level;
    bool catFirst;
    publisher::RewardedOutcome outcome;
    int charm;  // the number owned and selected, 0 for none
};

class CharmOfferRows : public CharmScene, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(CharmOfferRows, TheVideoGivesTheRevealedCharm) {
    const OfferCase& c = GetParam();
    if (c.catFirst) Remote(CatFirst(10));
    engine::Prefs::SetInt("CurrentProgressLevel", c.level);
    Load();
    MergeCharm* offer = Offer(hub);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(offer->tParent->activeSelf());
    // The outcome must be chosen before the click opens the card.
    publisher::AdCard::SetRewardedOutcome(c.outcome);
    offer->ClickClaimWithRewarded();
    FinishVideo();
    // Looks at all twenty keys, so granting a wrong or an extra charm fails as well.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(engine::Prefs::GetInt(CharmManager::OwnedKey(n)), n == c.charm ? 1 : 0) << n;
    EXPECT_EQ(engine::Prefs::GetInt("SelectedCharm"), c.charm);
    // The offer goes away once the charm is given and stays up after a failed video, so it can be
    // tried again.
    EXPECT_EQ(offer->tParent->activeSelf(), c.charm == 0);
    if (c.charm > 0) {
        EXPECT_TRUE(holder->gameObject()->activeSelf());
        EXPECT_EQ(Shown(), std::vector<int>{c.charm - 1});
    } else {
        EXPECT_FALSE(holder->gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CharmOfferRows,
                         ::testing::Values(OfferCase{"LevelThree", 3, false, publisher::RewardedOutcome::Succeed, 3},
                                           OfferCase{"FailedVideo", 3, false, publisher::RewardedOutcome::Fail, 0},
                                           OfferCase{"CatFirst", 1, true, publisher::RewardedOutcome::Succeed, 9}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- the progress page ------------------------------------------------------------------------

struct StepCase {
    const char* label;
    std::string remote;  // empty: the default order
    int before;
    int after;
    bool due;
};

class CharmStepRows : public CharmScene, public ::testing::WithParamInterface<StepCase> {};

// One win adds 100 divided by the steps, rounded up: 4 steps give 25, 3 steps give 34. Rounding
// down would leave three wins at 99, short of the reveal. The reveal is due once the progress is
// at 100, as in the row that starts from 75.
TEST_P(CharmStepRows, AWinAddsOneStep) {
    const StepCase& c = GetParam();
    if (!c.remote.empty()) Remote(c.remote);
    engine::Prefs::SetInt("CurrentProgress", c.before);
    Load();
    OpenWinPage();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgress"), c.after);
    EXPECT_EQ(CoinExplotion::Instance->OpenSkinUI, c.due);
    // A second showing of the page in the same scene adds nothing.
    hub->_winUI->SetActive(false);
    hub->_winUI->SetActive(true);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgress"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharmStepRows,
                         ::testing::Values(StepCase{"FourSteps", "", 0, 25, false}, StepCase{"FourStepsFull", "", 75, 100, true},
                                           StepCase{"ThreeSteps", FlagSteps(3), 0, 34, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// With the 18 key stored at progress level 19 there is nothing left to work towards. A counted win
// would have added 10, for ten steps, and made 50 out of 40.
TEST_F(CharmScene, WithEveryPageCharmGivenAWinChangesNothing) {
    engine::Prefs::SetInt("CurrentProgressLevel", 19);
    engine::Prefs::SetInt("CurrentProgress", 40);
    engine::Prefs::SetInt("18CharmUnlocked", 1);
    Load();
    OpenWinPage();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgress"), 40);
    EXPECT_FALSE(CoinExplotion::Instance->OpenSkinUI);
}

TEST_F(CharmScene, OpeningUnlocksAdvancesAndReportsEveryTime) {
    engine::Prefs::SetInt("Level", 4);
    engine::Prefs::SetInt("CurrentProgressLevel", 2);
    engine::Prefs::SetInt("CurrentProgress", 100);
    Load();
    hub->OpenWeaponProgress();
    Frames(2);
    EXPECT_TRUE(hub->_waeponProgressUI->activeSelf());
    EXPECT_FALSE(hub->_winUI->activeSelf());
    // The unlock key takes the progress level from before the step, 2, while the stored level
    // moves on to 3 and the progress starts again at 0. The checkpoint name carries the stored
    // Level plus one.
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgressLevel"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgress"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("2CharmUnlocked"), 1);
    EXPECT_EQ(Checkpoints("Level5CharmPassed"), 1);
    EXPECT_EQ(Page()->confetti->isPlaying(), true);

    // The next level's page reports again (never the once-per-install checkpoint).
    engine::Prefs::SetInt("Level", 4);
    Load();
    hub->OpenWeaponProgress();
    Frames(2);
    EXPECT_EQ(Checkpoints("Level5CharmPassed"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("3CharmUnlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentProgressLevel"), 4);
}

TEST_F(CharmScene, ClaimAndDeclineBothGoToTheNextLevel) {
    for (bool claim : {true, false}) {
        SCOPED_TRACE(claim);
        engine::Prefs::SetInt("Level", 3);
        engine::Prefs::SetInt("CurrentProgressLevel", 0);
        // Both passes share one store, so what the claim saved has to go before the decline is
        // tried.
        engine::Prefs::DeleteKey("charm1openned");
        engine::Prefs::DeleteKey("SelectedCharm");
        Load();
        hub->OpenWeaponProgress();
        Frames(2);
        publisher::AdCard::SetRewardedOutcome(publisher::RewardedOutcome::Succeed);
        if (claim) Page()->ClickClaim();
        else Page()->ClickNoThanks();
        // Run for the decline too, so that both passes take the same route.
        FinishVideo();
        Frames(60);
        // The next level may have replaced the scene by now, so only prefs are read and not the
        // page or the hub. At progress level 0 the claimed charm is number 1; the decline must
        // leave both keys unset.
        EXPECT_EQ(engine::Prefs::GetInt("Level"), 4);
        EXPECT_EQ(engine::Prefs::GetInt("charm1openned"), claim ? 1 : 0);
        EXPECT_EQ(engine::Prefs::GetInt("SelectedCharm"), claim ? 1 : 0);
    }
}

}  // namespace

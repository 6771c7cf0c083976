// The camera rig: its run view by the remote camera type, the mode views, the follow, the fail view,
// the shake with haptics, the weapon camera of the new-weapon reveal and the reveal flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/GameScenes.h"
#include "engine/CameraShaker.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Layers.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/UIManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/publisher/Config.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"
#include "scenes/BuildList.h"
#include "scenes/LevelObjects.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/WeaponManager.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// kPlayer and kIdle are world positions; kRun and kViews are offsets from the player. With the
// player at y -8.3 the run view stands at (0, -2.3, -8) in the world. View 0 equals kRun.
const Vector3 kPlayer{0, -8.3f, 0};
const Vector3 kIdle{0, -1.8f, -16.2f};
const Vector3 kRun{0, 6, -8};
const Vector3 kViews[3] = {{0, 6, -8}, {0, 8, -6}, {0, 4.5f, -9}};

GameObject* Child(Transform* parent, const std::string& name, const Vector3& localPos, const Vector3& euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    // False drops the world pose, and the local pose is then set outright, so the child sits at
    // the given offset whatever the parent's place.
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPos);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

// A hand-built main scene: game manager, the board view under a weapon stand, the player with the
// run views, and the rig on the main camera with its weapon camera and listener.
class CameraRigTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        // Without remote values the rig keeps the scene's run view; tests that want a camera type
        // call CameraType before Build.
        publisher::Config::SetReadyMode(publisher::RemoteReady::Never);
        platform::Haptics::ResetForTests();
    }
    void TearDown() override {
        // The scene is taken down while the stores and config are still the tests' own; what is
        // static is reset afterwards so it cannot reach the next test.
        EngineTest::TearDown();
        platform::Haptics::ResetForTests();
        engine::QualitySettings::Reset();
        publisher::Config::Reset();
        engine::Prefs::UseStore(nullptr);
    }
    // A hub with only its home page, which the reveal flight hides.
    static GameObject* HubHome() {
        // The first level starts its tutorial run at once; the flight is a later level's.
        engine::Prefs::SetInt("Level", 1);
        auto* hub = GameObject::Create("Canvas")->AddComponent<UIManager>();
        hub->_idlePage = GameObject::Create("Home");
        return hub->_idlePage.get();
    }
    static void CameraType(int type) {
        publisher::Config::Set("I_CAMERA_TYPE", type);
        publisher::Config::MakeReady();
    }

    void Build() {
        // The rig and the others wake when the scope ends, by which time the references between
        // them are set.
        engine::BuildScope scope;
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();

        GameObject* stand = GameObject::Create("WeaponManager");
        stand->transform()->SetPosition({0, -7.6f, -4.6f});
        auto* weapons = stand->AddComponent<WeaponManager>();
        GameObject* idle = GameObject::Create("IdleCameraPos");
        idle->transform()->SetParent(stand->transform(), false);
        // A world position set after parenting, so kIdle holds as written; relative to the stand
        // it is (0, 5.8, -11.6).
        idle->transform()->SetPosition(kIdle);
        idle->transform()->SetEulerAngles({40, 0, 0});
        weapons->IdleCameraPos = idle->transform();

        GameObject* playerGo = GameObject::Create("Player");
        playerGo->transform()->SetPosition(kPlayer);
        player = playerGo->AddComponent<PlayerController>();
        runnerPos = Child(player->transform(), "RunnerCameraPos", kRun, {25, 0, 0})->transform();

        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        // Not the board view, so a rig found at kIdle has moved there itself.
        camGo->transform()->SetPosition({0, 6, -9});
        mainCamera = camGo->AddComponent<engine::Camera>();
        listener = camGo->AddComponent<engine::AudioListener>();
        rig = camGo->AddComponent<CameraController>();
        // The first child of the main camera: tests reach it through GetChild(0), so anything
        // added must come after it.
        GameObject* weaponCam = Child(camGo->transform(), "WeaponCamera", {0, 0, 0});
        weaponCam->AddComponent<engine::Camera>();
        weaponCam->SetActive(false);
        rig->weaponCamera = weaponCam;
        rig->audioListener = listener;
        rig->runnerPos = runnerPos;
        rig->endWeaponLayerMask = 1 << FinalManager::FinalWeaponLayer();
        // The index in this array is what the remote camera type selects, so the order counts.
        for (int i = 0; i < 3; ++i)
            rig->cameraPosArray.push_back(Child(player->transform(), "CameraPos" + std::to_string(i), kViews[i])->transform());
    }
    Transform* RigT() const { return rig->transform(); }

    GameManager* gm = nullptr;
    PlayerController* player = nullptr;
    Transform* runnerPos = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::AudioListener* listener = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(CameraRigTest, StartsOnTheBoardViewWithItsWeaponCameraAndShake) {
    Build();
    Frames(1);
    EXPECT_EQ(CameraController::Instance.get(), rig);
    EXPECT_LT(Distance(RigT()->position(), kIdle), 1e-4f);
    EXPECT_EQ(rig->cameraMain.get(), mainCamera);
    ASSERT_TRUE(rig->weaponCamera);
    EXPECT_EQ(rig->weaponCamera->name(), "WeaponCamera");
    EXPECT_FALSE(rig->weaponCamera->activeSelf());
    // Build adds no shaker, so the rig has added it.
    EXPECT_NE(rig->GetComponent<engine::CameraShaker>(), nullptr);
    EXPECT_TRUE(rig->active);
    rig->SetEnabled(false);
    EXPECT_FALSE(rig->active);
    rig->SetEnabled(true);
    EXPECT_TRUE(rig->active);

    rig->SetCameraState(false);
    EXPECT_FALSE(mainCamera->enabled());
    rig->SetCameraState(true);
    EXPECT_TRUE(mainCamera->enabled());
    rig->SetAudioListenerState(false);
    EXPECT_FALSE(listener->enabled());
    rig->audioListener = nullptr;
    // The real listener was switched off through the rig above and must stay off, since the rig no
    // longer knows it.
    rig->SetAudioListenerState(true);  // no listener: nothing to do
    EXPECT_FALSE(listener->enabled());
}

// One remote camera type and what the rig makes of it. Type 2 picks the view at index 2, (0, 4.5,
// -9). Type 0 keeps the scene's view and logs nothing; 7 and -1 lie outside the array of three, so
// the scene's view stays and one guard line is logged.
struct TypeCase {
    const char* name;
    int type;
    int view;  // -1: the scene's runnerPos
    const char* logged;  // "" when nothing is logged
    std::size_t guards;
};

class CameraTypeTest : public CameraRigTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CameraTypeTest, PicksTheRunViewAndStillFollowsTheModes) {
    const TypeCase& c = GetParam();
    // The type has to be in place before the rig wakes, and the log must be open to catch what
    // waking writes.
    CameraType(c.type);
    engine::LogCapture log;
    Build();
    Frames(1);
    Transform* expected = c.view < 0 ? runnerPos : rig->cameraPosArray[static_cast<std::size_t>(c.view)].get();
    EXPECT_EQ(rig->runnerPos.get(), expected);
    EXPECT_EQ(log.Count("aaaaaaaa"), *c.logged ? 1u : 0u);
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(log.Count("CameraController: no camera view"), c.guards);

    // The mode events arrive: the run view is followed, then the board view taken again.
    gm->GoRunner();
    engine::Engine::Advance(3.0);
    EXPECT_EQ(RigT()->parent(), player->transform());
    // The follow stops once it is within 0.1 of the view, so that much is allowed on position; the
    // rotation has to arrive fully.
    EXPECT_LE(Distance(RigT()->position(), expected->position()), 0.1f + 1e-4f);
    EXPECT_LT(engine::Angle(RigT()->rotation(), expected->rotation()), 0.01f);
    gm->GoIdle();
    // Going back takes about half a second and must end on the board view itself, hence the tight
    // bounds.
    engine::Engine::Advance(0.55);
    EXPECT_LT(Distance(RigT()->position(), kIdle), 1e-3f);
    EXPECT_LT(engine::Angle(RigT()->rotation(), engine::EulerToQuaternion({40, 0, 0})), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Types, CameraTypeTest,
                         ::testing::Values(TypeCase{"Zero", 0, -1, "", 0}, TypeCase{"Two", 2, 2, "aaaaaaaa2", 0},
                                           TypeCase{"BeyondTheViews", 7, -1, "aaaaaaaa7", 1},
                                           TypeCase{"Negative", -1, -1, "aaaaaaaa-1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, TheFollowEndsAtOnceWithinATenthOfTheRunView) {
    Build();
    Frames(1);
    // 0.05 is inside the 0.1 at which the follow stops. A rig that snapped to the view would end
    // with a local x of 0 instead.
    RigT()->SetPosition(runnerPos->position() + Vector3(0.05f, 0, 0));
    gm->GoRunner();
    engine::Engine::Advance(1.0);
    EXPECT_EQ(RigT()->parent(), player->transform());
    // Nothing pulled it the last 0.05 in.
    EXPECT_NEAR(RigT()->localPosition().x, 0.05f, 1e-4f);
}

// Power save off leads to level 1, on to level 0.
struct QualityCase {
    int powerSave;
    int quality;
};
class RunQualityTest : public CameraRigTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(RunQualityTest, TheRunSetsTheSettingsQualityAfterTwoTenths) {
    engine::Prefs::SetInt("PowerSaveOn", GetParam().powerSave);
    Build();
    Frames(1);
    // A level that neither case expects, so the change shows in both. It must hold at 0.15 s and
    // be gone at 0.25 s, either side of the 0.2 s delay.
    engine::QualitySettings::SetQualityLevel(2);
    gm->GoRunner();
    engine::Engine::Advance(0.15);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    engine::Engine::Advance(0.1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), GetParam().quality);
}

INSTANTIATE_TEST_SUITE_P(PowerSave, RunQualityTest, ::testing::Values(QualityCase{0, 1}, QualityCase{1, 0}));

TEST_F(CameraRigTest, TheFailViewIsTakenInItsTimesOrSkippedWithoutAMarker) {
    Build();
    Frames(1);
    gm->GoRunner();
    engine::Engine::Advance(3.0);
    const Vector3 before = RigT()->localPosition();
    engine::LogCapture log;
    // No marker is set yet, so the call logs once and leaves the view as it was.
    rig->FailAction();
    engine::Engine::Advance(0.7);
    EXPECT_EQ(RigT()->localPosition(), before);
    EXPECT_EQ(log.Count("no fail view"), 1u);

    player->failCamPos = Child(player->transform(), "FailCamPos", {0, 10, -12}, {50, 0, 0})->transform();
    rig->FailAction();
    engine::Engine::Advance(0.2);  // linear: a third of the move
    // Linear over 0.6 s, so 0.2 s covers a third: from (0, 6, -8) towards (0, 10, -12) that is
    // about (0, 7.33, -9.33). The bound of 0.2 leaves room for the frame steps.
    const Vector3 third = before + (Vector3(0, 10, -12) - before) / 3.0f;
    EXPECT_LT(Distance(RigT()->localPosition(), third), 0.2f);
    // At 0.45 s the turn is complete while the move goes on to 0.6 s, so the position is checked
    // after 0.65 s.
    engine::Engine::Advance(0.25);
    EXPECT_LT(engine::Angle(RigT()->localRotation(), engine::EulerToQuaternion({50, 0, 0})), 0.01f);
    engine::Engine::Advance(0.2);
    EXPECT_LT(Distance(RigT()->localPosition(), {0, 10, -12}), 1e-4f);
}

struct ShakeCase {
    const char* name;
    bool haptics;
    std::size_t pulses;
};
class ShakeTest : public CameraRigTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, AMediumPulseWhenHapticsAreOnThenTheShake) {
    platform::Haptics::SetEnabled(GetParam().haptics);
    Build();
    Frames(1);
    auto* shaker = rig->GetComponent<engine::CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    // The pulse is sent within the call, before a frame runs, and the shake starts whether haptics
    // are on or off.
    rig->Shake();
    EXPECT_EQ(platform::Haptics::Pulses().size(), GetParam().pulses);
    if (GetParam().pulses) {
        EXPECT_EQ(platform::Haptics::Pulses()[0], platform::HapticPulse::Medium);
    }
    EXPECT_EQ(shaker->ActiveShakes(), 1);
    // At 60 frames a second this is 0.2 s, past the fade-in, so the offset is clearly there. With
    // the 1.2 s below, 1.4 s have passed, more than the 1.1 s of both fades.
    Frames(12);
    EXPECT_GT(glm::length(shaker->rotationOffset()), 0.0f);
    engine::Engine::Advance(1.2);  // fade-in 0.1 s and fade-out 1 s
    EXPECT_EQ(shaker->ActiveShakes(), 0);
    // The shake must leave no offset behind.
    EXPECT_LT(Distance(RigT()->position(), kIdle), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Haptics, ShakeTest,
                         ::testing::Values(ShakeCase{"On", true, 1}, ShakeCase{"Off", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Display weapons as the final stage holds them: a holder, one parent per weapon, the model inside.
FinalManager* AddFinalStage() {
    engine::BuildScope scope;
    GameObject* go = GameObject::Create("FinalManager");
    auto* stage = go->AddComponent<FinalManager>();
    GameObject* holder = Child(go->transform(), "FinalWeapons", {0, 0, 300});
    // Weapon 0 finds the holder two parents up, through its WeaponParent, and the layer change
    // works down from there. Flattening this tree would take the holder away.
    for (int i = 0; i < 3; ++i) {
        GameObject* parent = Child(holder->transform(), "WeaponParent" + std::to_string(i), {0, 0, 0});
        GameObject* weapon = Child(parent->transform(), "Weapon" + std::to_string(i), {0, 0, 0});
        // The meshes of weapons 1 and 2 are inactive, so the tests see whether the layer change
        // reaches hidden objects.
        Child(weapon->transform(), "Mesh", {0, 0, 0})->SetActive(i == 0);
        stage->_weapons.push_back(weapon);
    }
    // Hangs beside the holder, not under it, so the layer change must pass it by.
    stage->finalCameraPos = Child(go->transform(), "FinalCameraPos", {0, 5, 280}, {20, 0, 0})->transform();
    return stage;
}

TEST_F(CameraRigTest, TheNewWeaponClaimDrawsTheDisplayWeaponsOverTheScene) {
    Build();
    FinalManager* stage = AddFinalStage();
    Frames(1);
    rig->AdjustCameraForNewWeaponClaim();
    const int layer = engine::LayerMask::NameToLayer("Test");
    // A negative index would make the layer checks below meaningless, so the test stops here.
    ASSERT_GE(layer, 0);
    auto* cam = RigT()->GetChild(0)->GetComponent<engine::Camera>();
    EXPECT_TRUE(rig->weaponCamera->activeSelf());
    // Clearing depth alone keeps the picture already drawn, so the weapons appear on top of the
    // scene. The depth of -0.75 is exact in binary, hence the plain equality below.
    EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(cam->depth, -0.75f);
    EXPECT_TRUE(engine::LayerMask::Contains(cam->cullingMask, layer));
    // Every display weapon, also the hidden ones, is on the layer the camera draws.
    Transform* holder = stage->transform()->Find("FinalWeapons");
    EXPECT_EQ(holder->gameObject()->layer(), layer);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(holder->Find("WeaponParent" + std::to_string(i) + "/Weapon" + std::to_string(i) + "/Mesh")->gameObject()->layer(),
                  layer);
    }
    EXPECT_EQ(stage->finalCameraPos->gameObject()->layer(), 0);  // outside the holder
}

TEST_F(CameraRigTest, WithoutTheFinalStageTheWeaponCameraIsStillSet) {
    Build();
    Frames(1);
    engine::LogCapture log;
    rig->AdjustCameraForNewWeaponClaim();
    EXPECT_EQ(log.Count("no FinalManager"), 1u);
    EXPECT_TRUE(rig->weaponCamera->activeSelf());
    EXPECT_EQ(RigT()->GetChild(0)->GetComponent<engine::Camera>()->depth, -0.75f);
}

TEST_F(CameraRigTest, TheFinalWeaponRenderOpensTheWeaponCameraAndMovesTheLayer) {
    Build();
    FinalManager* stage = AddFinalStage();
    Frames(1);
    rig->OpenFinalWeaponRender();
    EXPECT_TRUE(rig->weaponCamera->activeSelf());
    EXPECT_EQ(stage->transform()->Find("FinalWeapons/WeaponParent1/Weapon1")->gameObject()->layer(),
              FinalManager::FinalWeaponLayer());
}

// A stage without display weapons, or with weapon 0 at the root, has no holder to move.
TEST_F(CameraRigTest, TheLayerMoveWithoutAHolderChangesNothing) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("FinalManager");
    auto* stage = go->AddComponent<FinalManager>();
    // First with an empty list, then with a weapon right under the stage, whose parent is the
    // stage and whose grandparent does not exist. Each call logs one line, 2 in all, and no layer
    // moves.
    stage->ChangeFinalWeaponLayer();
    GameObject* loose = Child(go->transform(), "Weapon0", {0, 0, 0});
    stage->_weapons.push_back(loose);
    stage->ChangeFinalWeaponLayer();  // its grandparent would be the scene root
    EXPECT_EQ(log.Count("FinalManager: no display weapon 0 with a holder"), 2u);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(loose->layer(), 0);
}

TEST_F(CameraRigTest, TheRevealFlightDoesNothingWhileNoWeaponWaits) {
    Build();
    GameObject* home = HubHome();
    Frames(1);
    engine::LogCapture log;
    rig->StartCoroutine(rig->ShowNextWeapon());
    // Longer than the whole flight, which is over within 5.5 s in the next test, so a late move
    // would be seen too.
    engine::Engine::Advance(6.0);
    EXPECT_LT(Distance(RigT()->position(), kIdle), 1e-4f);
    EXPECT_EQ(RigT()->parent(), nullptr);
    EXPECT_EQ(log.Count("idlePage"), 0u);
    EXPECT_TRUE(home->activeSelf());
}

TEST_F(CameraRigTest, TheRevealFlightPassesTheFinalStageAndEndsOnTheRunView) {
    Build();
    FinalManager* stage = AddFinalStage();
    GameObject* home = HubHome();
    Frames(1);
    engine::Prefs::SetInt("showNewWeaponOnStart", 1);
    rig->StartCoroutine(rig->ShowNextWeapon());
    // Time since the flight began: the home is hidden at 0.15 s, the pref cleared at 0.3 s, the
    // rig at the stage at 2.9 s, still there at 3.5 s and on the run view at 5.5 s.
    engine::Engine::Advance(0.15);
    EXPECT_FALSE(home->activeSelf());
    engine::Engine::Advance(0.15);
    // The default of -1 tells a value written as 0 from one that is not there.
    EXPECT_EQ(engine::Prefs::GetInt("showNewWeaponOnStart", -1), 0);
    engine::Engine::Advance(2.6);  // 0.2 s of waits, 0.5 s out, 2 s to the stage
    EXPECT_EQ(RigT()->parent(), nullptr);
    // World poses are compared while the rig has no parent, local ones once it is back under the
    // player.
    EXPECT_LT(Distance(RigT()->position(), stage->finalCameraPos->position()), 1e-3f);
    EXPECT_LT(engine::Angle(RigT()->rotation(), stage->finalCameraPos->rotation()), 0.01f);
    engine::Engine::Advance(0.6);  // still held there for a second
    EXPECT_LT(Distance(RigT()->position(), stage->finalCameraPos->position()), 1e-3f);
    engine::Engine::Advance(2.0);  // back under the player, then turned
    EXPECT_EQ(RigT()->parent(), player->transform());
    // The flight ends on the view itself, within 0.001, where the plain follow stops up to 0.1
    // short.
    EXPECT_LT(Distance(RigT()->localPosition(), kRun), 1e-3f);
    EXPECT_LT(engine::Angle(RigT()->localRotation(), runnerPos->localRotation()), 0.01f);
}

// The rig as "BaseLevel" authors it.
class CameraRigScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        testsupport::TearDownGameScenes();
    }
};

TEST_F(CameraRigScene, TheMainCameraCarriesTheRigOnTheBoardView) {
    // Set before the load, since the hub reads the level as it starts. Level 2 is past the first
    // one, which would go into a run by itself and take the rig off the board view.
    engine::Prefs::SetInt("Level", 2);
    engine::Prefs::SetInt("sname", 2);
    engine::SceneManager::LoadSceneNow("BaseLevel");
    Frames(6);
    CameraController* rig = CameraController::Instance.get();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->gameObject()->name(), "Main Camera");
    EXPECT_EQ(rig->cameraMain.get(), engine::Camera::main());
    EXPECT_EQ(rig->cameraMain->fieldOfView, 60.0f);
    Transform* t = rig->transform();
    EXPECT_LT(Distance(t->position(), kIdle), 1e-4f);
    EXPECT_LT(engine::Angle(t->rotation(), engine::EulerToQuaternion({40, 0, 0})), 0.01f);
    ASSERT_GE(t->childCount(), 1);
    EXPECT_EQ(t->GetChild(0)->gameObject()->name(), "WeaponCamera");
    EXPECT_EQ(rig->weaponCamera.get(), t->GetChild(0)->gameObject());
    EXPECT_FALSE(rig->weaponCamera->activeSelf());
    EXPECT_NE(rig->weaponCamera->GetComponent<engine::Camera>(), nullptr);
    EXPECT_EQ(rig->audioListener.get(), rig->GetComponent<engine::AudioListener>());
    EXPECT_EQ(rig->endWeaponLayerMask, 1 << engine::LayerMask::NameToLayer("Test"));

    PlayerController* player = PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(rig->runnerPos);
    EXPECT_EQ(rig->runnerPos->parent(), player->transform());
    EXPECT_LT(Distance(rig->runnerPos->localPosition(), kRun), 1e-5f);
    EXPECT_LT(engine::Angle(rig->runnerPos->localRotation(), engine::EulerToQuaternion({25, 0, 0})), 0.01f);
    // Pitch of each view, index for index with kViews; a swapped pair would give a remote type the
    // wrong view. View 0 has the 25 degrees of the run view.
    const float pitches[3] = {25, 40, 15};
    ASSERT_EQ(rig->cameraPosArray.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Transform* v = rig->cameraPosArray[static_cast<std::size_t>(i)].get();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->parent(), player->transform());
        EXPECT_LT(Distance(v->localPosition(), kViews[i]), 1e-5f);
        EXPECT_LT(engine::Angle(v->localRotation(), engine::EulerToQuaternion({pitches[i], 0, 0})), 0.01f);
    }
}

}  // namespace

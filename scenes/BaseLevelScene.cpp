/*
 * Assembles the main level scene in code, from cameras and light through the board, hub canvas and
 * game manager to the player, weapon stand and pages. Objects made early are passed to later
 * steps: the canvas carries most pages, the end line leads to the final stage, and the stand goes
 * to the camera rig. The order of the calls therefore matters, both for these handovers and for
 * steps that search the scene for something built before.
 */
#include "scenes/BaseLevelScene.h"
#include "scenes/FlatMaterials.h"

#include "engine/render/Light.h"

#include "engine/DataAsset.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "frame/GameManager.h"
#include "runner/LevelSceneData.h"
#include "scenes/CharmContent.h"
#include "scenes/CameraRig.h"
#include "scenes/EndPages.h"
#include "scenes/PreRunPage.h"
#include "scenes/FinalStage.h"
#include "scenes/HomeScreen.h"
#include "scenes/LeaderboardContent.h"
#include "scenes/LevelObjects.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/ObstacleTemplates.h"
#include "scenes/OfferPages.h"
#include "scenes/PassContent.h"
#include "scenes/RunContacts.h"
#include "scenes/RewardWidgets.h"
#include "scenes/ShopScreen.h"
#include "scenes/SkinShop.h"
#include "scenes/RunHud.h"
#include "scenes/RunnerContent.h"
#include "scenes/SceneUi.h"
#include "scenes/ServiceObjects.h"
#include "scenes/SettingsTutorials.h"
#include "scenes/WeaponStand.h"
#include "weapons/WeaponManager.h"

namespace scenes {

using engine::GameObject;

namespace {

// Reuses a layer that already has the name, whatever its index, and claims the fallback slot only
// when the lookup gives a negative result.
int EnvironmentLayer() {
    int layer = engine::LayerMask::NameToLayer(kEnvironmentLayerName);
    if (layer < 0) {
        engine::LayerMask::SetLayerName(kEnvironmentLayer, kEnvironmentLayerName);
        layer = kEnvironmentLayer;
    }
    return layer;
}

}  // namespace

void RegisterBaseLevelTemplates() {
    const int layer = EnvironmentLayer();
    // The layer is captured by value, because the lambda can run after this function has returned.
    engine::Resources::RegisterTemplate(kEnvironmentCameraTemplate, [layer](GameObject& go) {
        go.SetName(kEnvironmentCameraTemplate);
        auto* cam = go.AddComponent<engine::Camera>();
        // A mask with a single bit limits this camera to the environment layer; layer 8 gives 256.
        cam->cullingMask = 1 << layer;
        // Before the main camera, which draws over it.
        cam->depth = -2;
        cam->clearFlags = engine::CameraClearFlags::Skybox;
    });
}

void BuildBaseLevelScene(engine::Scene&) {
    // Has to come before the load of the environment camera template further down, which would
    // otherwise leave cameraCopy unset.
    RegisterBaseLevelTemplates();
    // Lives until the function returns, so every object created below is built while it is held.
    engine::BuildScope scope;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // The home view (the weapon manager's idle camera pose), where the board and weapon are framed.
    camGo->transform()->SetPosition({0, -1.8f, -16.2f});
    camGo->transform()->SetLocalEulerAngles({40, 0, 0});
    // Below the rig's weapon camera in every mode: the new-weapon claim puts that one at -0.75 to
    // draw the claimed weapon over the scene and the hub canvas.
    camGo->AddComponent<engine::Camera>()->depth = -1;
    camGo->AddComponent<engine::AudioListener>();

    // The scene's sun: without it the 3D reads only by the ambient term.
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.96f, 0.9f, 1.0f);
    light->intensity = 1.0f;

    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    RegisterHomeTemplates();
    GameObject* board = AddBoard();
    // The hub's object holds the pools' screen-space rings; its page texts are filled below.
    GameObject* canvas = AddHubCanvas(board);
    // Registration stays ahead of the guarded loads below, which skip their field when the lookup
    // gives null.
    RegisterRunnerTemplates();
    RegisterContactTemplates();
    AddPools(canvas->transform());
    AddAudio();
    // The game manager takes its levels from the same function below, so the two must keep using
    // one source.
    AddLevelObjects(DefaultAbIntLevels());
    AddDoorManager();

    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->abIntLevels = DefaultAbIntLevels();
    // Stored first, because the next call takes the end line's transform from this field.
    gm->endLine = AddEndLine()->gameObject();
    AddFinalStage(gm->endLine->transform(), camGo->GetComponent<engine::Camera>());
    AddCoffeeBreakTrigger();
    // If the template is missing, the field keeps its default and the build goes on without a
    // message; the other guarded loads behave the same way.
    if (const engine::Template* tpl = engine::Resources::Load(kEnvironmentCameraTemplate)) gm->cameraCopy = *tpl;
    gm->environmentCameraClipDistance = kEnvironmentCameraClipDistance;
    // Pushed in theme order, so the position in the list matches the theme number as long as the
    // list starts empty.
    for (int t = 0; t < LevelSceneData::kThemeCount; ++t) gm->LevelSceneDatas.push_back(LevelSceneData::Get(t));
    if (const engine::Template* tpl = engine::Resources::Load(kSinglePlatformTemplate)) gm->singlePlatform = *tpl;
    if (const engine::Template* tpl = engine::Resources::Load(kSingleSideBandTemplate)) gm->singleSideBand = *tpl;
    gm->glassMaterial = FlatMaterial(engine::Color(0.75f, 0.9f, 1.0f, 0.35f), true);
    gm->noFogShader = "NoFog";
    gm->noFogCatShader = "NoFogCat";
    gm->weaponNormalShader = "WeaponNormal";
    gm->weaponOutlineShader = "WeaponOutline";
    gm->noFogFinalWeaponCamera = "NoFogFinalWeaponCamera";
    gm->kuculmesure = 0.15f;
    gm->kuculmeEase = engine::Ease::OutQuad;
    gm->buyumesure = 0.3f;
    gm->buyumeEase = engine::Ease::OutBack;
    gm->maxPieceLevel = 9;
    SetGateHitEffects(*gm);
    gm->bulletExplodePool = engine::Assets::Get<PoolObject>("BulletExplodePool");
    if (const engine::Template* tpl = engine::Resources::Load(kBulletHitTargetTemplate)) gm->bulletHitTarget = *tpl;
    if (const engine::Template* tpl = engine::Resources::Load(kBulletVfxTargetTemplate)) gm->bulletVFXTarget = *tpl;
    if (const engine::Template* tpl = engine::Resources::Load(kBulletHitDoorTemplate)) gm->bulletHitDoor = *tpl;

    // The player has to exist before AddCameraRig, which searches for one and hangs the run views
    // under it.
    AddFailCameraPose(AddPlayer());
    // Kept for two later calls; the camera rig reads the idle camera pose from it, so the stand
    // must be built first.
    auto* stand = AddWeaponStand()->GetComponent<WeaponManager>();
    // The main camera already has its Camera and AudioListener here, so the rig sets the first
    // one's field of view and reuses the second.
    AddCameraRig(camGo, stand);
    GameObject* newItem = AddNewItemController();
    BindRevealTexts(canvas, newItem);
    AddWeaponPanels(canvas);
    AddRunHud(canvas, gm);
    AddBoosters(canvas);
    AddEndPages(canvas);
    // Needs earlier work in place: it looks up the offer slot under the canvas, reads the charm
    // page from the hub and searches for the player to build confetti on. It also moves the sun,
    // while the angles set above stay.
    AddCharmContent(canvas, sun);
    AddPreRunPage(canvas);
    AddRewardWidgets(canvas);
    AddPassAndBoosts(canvas);
    AddShopScreen(canvas);
    AddShopPreview();
    AddSkinShop(canvas);
    AddOffers(canvas);
    // Last, so the settings popup covers the run HUD and its evolve texts.
    AddSettingsAndTutorials(canvas, stand);
    AddForceInternetPopup();
    AddLeaderboard();
    AddLeaderboardPage(canvas);
}

}  // namespace scenes

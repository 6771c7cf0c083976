/*
 * Runs the main scene: sets up the cameras and pools, builds the level, announces the modes and
 * moves on to other levels. Enabling starts a short delay, after which LoadLevel builds the track
 * for the saved sname index and announces it. Level and sname are separate saved numbers: Level is
 * the player's progress, sname picks the level data. Changing level means writing these values and
 * loading the scene again, so the next manager reads them afresh. Missing pools, registries and
 * themes are logged and only their own steps are skipped.
 */
#include "frame/GameManager.h"
#include "runner/DoorManager.h"

#include <charconv>
#include <string>

#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/AnalyticsService.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frame/Kelmo.h"
#include "frame/KelmoValuesManager.h"
#include "frame/Kontrol.h"
#include "metagame/PlayerAFKManager.h"
#include "platform/publisher/Config.h"
#include "runner/DontDestroyPooller.h"
#include "runner/LevelSceneData.h"
#include "runner/LevelsDataInGameManager.h"

engine::Ref<GameManager> GameManager::Instance;

namespace {
// A NaN or a broken finish must not reach the int conversion nor ask for an endless track.
int TrackPieces(float n, const char* what) {
    // Written as a negation because any comparison with NaN is false: NaN, zero and negative
    // lengths all give 0 here. Infinity is caught by the cap below, before the conversion to int.
    if (!(n > 0)) return 0;
    if (n > static_cast<float>(GameManager::MaxTrackPieces)) {
        engine::Debug::LogWarning(engine::Format("GameManager: a track of {0} {1} capped at {2}", n, what,
                                                 GameManager::MaxTrackPieces));
        return GameManager::MaxTrackPieces;
    }
    return static_cast<int>(n);
}

// The environment pool of the first scene, for one level build; a missing pool skips the
// environment steps, logged once.
engine::Ref<DontDestroyPooller> EnvironmentPool() {
    engine::Ref<DontDestroyPooller> pool = DontDestroyPooller::Instance;
    if (!pool) engine::Debug::LogWarning("No DontDestroyPooller; the environment steps are skipped");
    return pool;
}
}  // namespace

void GameManager::Awake() {
    engine::ClaimNewest(Instance, this);
    engine::Application::SetTargetFrameRate(60);
    engine::AnalyticsService::Initialize();
    GameLevel = engine::Prefs::GetInt("Level", 0);
    engine::Debug::Log("Game Level = " + std::to_string(GameLevel));
    Kontrol::FinishedLoading.Add(this, &GameManager::OnFinishedLoading);
}

// Covers a manager destroyed before loading finished; otherwise the signal would still hold a
// listener that is gone.
void GameManager::OnDestroy() { Kontrol::FinishedLoading.Remove(this, &GameManager::OnFinishedLoading); }

void GameManager::OnFinishedLoading() {
    // Only the first signal counts, so the checkpoint can't be logged twice by this manager.
    Kontrol::FinishedLoading.Remove(this, &GameManager::OnFinishedLoading);
    if (GameLevel == 0) EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(1, "Loaded"));
}

void GameManager::OnEnable() {
    // The build starts 0.05 s later, so the pools and cameras below are set up before LoadLevel
    // runs.
    engine::Routines::Start(this, DelayLoadLevel());
    engine::Input::multiTouchEnabled = false;
    if (bulletExplodePool) bulletExplodePool->SpawnPool();
    if (droppedPiecePool) droppedPiecePool->SpawnPool();
    SetupCameras();
}

void GameManager::SetupCameras() {
    cam = engine::Camera::main();
    if (!cam) {
        engine::Debug::LogWarning("GameManager: no main camera; the cameras are left as they are");
        return;
    }
    const int environmentLayer = engine::LayerMask::NameToLayer("Environment");
    // Takes the environment layer out of the main camera's mask: layer 8 would clear bit 256. An
    // unknown layer is negative, and shifting by it would be undefined.
    if (environmentLayer >= 0) cam->cullingMask &= ~(1 << environmentLayer);

    // Enabling can happen more than once; the copy is made only while there is none.
    if (!environmentCameraObject && cameraCopy) {
        engine::GameObject* copy = engine::Instantiate(cameraCopy);
        environmentCameraObject = copy;
        environmentCamera = copy->GetComponent<engine::Camera>();
        if (environmentCamera) environmentCamera->farClipPlane = environmentCameraClipDistance;
        copy->transform()->SetParent(cam->transform(), false);
        copy->transform()->SetLocalPosition({0, 0, 0});
        copy->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        // The environment camera only serves the very first level.
        if (engine::Prefs::GetInt("Level", 0) != 0) copy->SetActive(false);
    }

    // Without the environment camera nothing else clears the colour buffer (undefined on a phone)
    // or shows the sky: the main camera clears to the theme's sky colour then; the fog stays.
    engine::GameObject* environment = environmentCameraObject.get();
    cam->clearFlags = environment && environment->activeSelf() ? engine::CameraClearFlags::Depth
                                                                 : engine::CameraClearFlags::Skybox;

    cam->farClipPlane = 130;
    cam->farClipPlane = ClipDistanceFor(CheckAndroidVersion());
    normalCameraClipDistance = cam->farClipPlane;
}

void GameManager::Start() { engine::Routines::Start(this, StartRoutine()); }

engine::Routine GameManager::DelayLoadLevel() {
    co_await engine::WaitForSeconds(0.05f);
    LoadLevel();
}

engine::Routine GameManager::StartRoutine() {
    // Without a network the configuration may not arrive, so being offline also ends the wait and
    // the idle timer still starts.
    co_await engine::WaitUntil([] {
        return publisher::Config::initialized() ||
               engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
    });
    PlayerAFKManager* afk = PlayerAFKManager::Instance.get();
    if (!afk) {
        engine::Debug::LogWarning("GameManager: no PlayerAFKManager; the idle timer is not started");
        co_return;
    }
    // The callbacks may be called after this manager is gone, so they hold a reference they can
    // test instead of using this directly.
    engine::Ref<GameManager> self(this);
    afk->Initialize(
        KelmoValuesManager::AfkIsParameters(),
        [] {
            AdManager* ads = AdManager::Instance.get();
            return ads && ads->CanShowInterstitial();
        },
        // A manager of an unloaded scene no longer lets idle time count.
        [self] { return self && !self->Running; },
        [](const std::string& placement) {
            if (AdManager* ads = AdManager::Instance.get()) ads->TryShowInterstitial(placement);
        });
}

// The order matters: the index is settled first, the asset gives the theme, the theme is set
// before the environment is created, and the end position must be known before platforms and side
// bands are counted.
void GameManager::LoadLevel() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // Only scenes with "Base" in their name get a level; in others this returns without touching
    // anything.
    if (!active || active->name().find("Base") == std::string::npos) return;

    engine::Ref<DontDestroyPooller> pool = EnvironmentPool();
    engine::Ref<LevelsDataInGameManager> registry = LevelsDataInGameManager::Instance;
    if (!registry) engine::Debug::LogWarning("No LevelsDataInGameManager; the level steps are skipped");
    if (pool) pool->CloseAll();
    if (currentLevel) currentLevel->SetActive(false);

    // The wrap is saved before levelIndex is read, so the saved index and the one built from
    // agree.
    if (SnameNeedsWrap(engine::Prefs::GetInt("sname", 0))) engine::Prefs::SetInt("sname", SnameRestart);
    levelIndex = engine::Prefs::GetInt("sname", 0);

    // Both are needed: the remote switch at 1 and this level in abIntLevels.
    const bool abVariant = Kelmo::NewLevels().value() == 1 && CheckAbLevel(levelIndex);
    // Stays empty when there is no registry or it gives no environment index; the theme step is
    // then left out, but the rest of the build goes on.
    std::optional<int> environmentIndex;
    if (registry) environmentIndex = registry->LoadLevelAsset(levelIndex, abVariant);
    if (!environmentIndex)
        engine::Debug::LogWarning("GameManager: no level asset for level data " + std::to_string(levelIndex));

    if (environmentIndex) {
        const int e = *environmentIndex;
        LevelSceneData* theme = e >= 0 && e < static_cast<int>(LevelSceneDatas.size())
                                    ? LevelSceneDatas[static_cast<std::size_t>(e)].get()
                                    : nullptr;
        if (theme) theme->SetEnvironment();
        else engine::Debug::LogWarning(engine::Format("No environment theme {0}", e));
    }
    if (pool) pool->CreateEnvoirment();

    // The extra length pushes the end line back and lengthens the track: a finish at z 200 with 20
    // extra puts the line at 220. Without a finish position the line is not moved and the track is
    // counted from the extra length alone.
    const float extra = registry ? registry->AddRvGateIfConfigured(levelIndex) : 0.0f;

    // The end line follows the normal level asset, also when an A/B variant was built.
    float end = extra;
    std::optional<engine::Vector3> finish = registry ? registry->FinalPosition(levelIndex) : std::nullopt;
    if (finish) {
        end = finish->z + extra;
        if (endLine) endLine->transform()->SetPosition({finish->x, finish->y, end});
    } else {
        engine::Debug::LogWarning("GameManager: no finish position for level data " + std::to_string(levelIndex));
    }

    if (pool) {
        const int platforms = PlatformCount(end);
        // Pieces are laid from z 0 onwards, one length apart. If the pool returns none for a slot,
        // that slot stays empty and the later ones keep their places.
        for (int i = 0; i < platforms && pool; ++i)
            if (engine::GameObject* p = pool->GetPlatform())
                p->transform()->SetPosition({0, PlatformY, static_cast<float>(i) * PlatformLength});
    }
    if (pool) {
        const int bands = SideBandCount(end);
        for (int i = 0; i < bands && pool; ++i)
            if (engine::GameObject* b = pool->GetSingleSideBand())
                b->transform()->SetPosition({SideBandX, SideBandY, static_cast<float>(i) * SideBandLength});
    }

    if (DoorManager* doors = DoorManager::Instance.get()) doors->StartCoroutine(doors->DelayDoor());
    else engine::Debug::Log("GameManager: no DoorManager; the gates keep their authored amounts");
    // Announced after the track is placed; the gates' delayed coroutine may still be running.
    LevelLoaded(levelIndex);
}

// Raises Level by one; sname is only wrapped here, not advanced. Tweens are ended first because
// their targets go away with the scene.
void GameManager::NextLevel() {
    engine::Tweens::KillAll();
    engine::Prefs::SetInt("Level", engine::Prefs::GetInt("Level", 0) + 1);
    if (SnameNeedsWrap(engine::Prefs::GetInt("sname", 0))) engine::Prefs::SetInt("sname", SnameRestart);
    if (engine::Ref<DontDestroyPooller> pool = EnvironmentPool()) pool->CreateEnvoirment();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(active->name());
}

// Sets progress and level data to the same zero-based index. An index past the end is accepted
// here and wrapped by LoadLevel after the scene is loaded.
void GameManager::SetLevel(int index) {
    if (index < 0) {
        engine::Debug::LogWarning("GameManager.SetLevel: level index " + std::to_string(index) + " ignored");
        return;
    }
    engine::Prefs::SetInt("sname", index);
    engine::Prefs::SetInt("Level", index);
    engine::Tweens::KillAll();
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(active->buildIndex());
}

void GameManager::GoRunner() {
    // Set before the event, so listeners already see a running game; it also stops idle time from
    // counting.
    Running = true;
    OnGoRun();
    if (AdManager* ads = AdManager::Instance.get()) ads->OnRunStarted();
}

void GameManager::GoIdle() { OnGoIdle(); }

void GameManager::GoInventory() { OnGoInventory(); }

bool GameManager::CheckAbLevel(int level) const {
    for (int l : abIntLevels)
        if (l == level) return true;
    return false;
}

// Takes the number between "Android " and the next dot: "Android 8.1.0" gives 8. Text without the
// marker, without a dot after it, or with anything but a number between them gives 20, which
// ClipDistanceFor treats like other versions without a case of their own.
int GameManager::AndroidVersionOf(std::string_view os) {
    constexpr std::string_view marker = "Android ";
    const std::size_t at = os.find(marker);
    if (at == std::string_view::npos) return 20;
    const std::size_t from = at + marker.size();
    const std::size_t dot = os.find('.', from);
    if (dot == std::string_view::npos) return 20;
    std::string_view text = os.substr(from, dot - from);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "8 beta" is refused instead of read as 8; a number too
    // large for int is refused through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 20;
    return value;
}

int GameManager::CheckAndroidVersion() { return AndroidVersionOf(engine::Application::operatingSystem()); }

// Version 14 sees 150 far and 13 sees 130; 8 gets 105, while 10 to 12, 15 and the fallback 20 get
// 115.
float GameManager::ClipDistanceFor(int v) {
    if (v == 14) return 150;
    if (v == 13) return 130;
    if (v < 10) return 105;
    return 115;
}

// The 15 units carry the floor past the end line before the count is rounded down. With a length
// of 10, an end at 200 would give 21 platforms.
int GameManager::PlatformCount(float end) { return TrackPieces((end + 15.0f) / PlatformLength, "platforms"); }

// Rounded down without a margin, so a last partial band is not laid.
int GameManager::SideBandCount(float end) { return TrackPieces(end / SideBandLength, "side bands"); }

engine::Routine GameManager::ReviewGooglePlay() { co_await engine::WaitForSeconds(0.5f); }

engine::Routine GameManager::Delay60Fps() { co_await engine::WaitForSeconds(0.9f); }

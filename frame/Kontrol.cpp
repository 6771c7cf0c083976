/*
 * Runs the start-up sequence behind the loading screen, from the first wake to the finished main
 * scene. Awake picks one surviving controller and its screen variant; Start then launches a
 * routine that plays the opening, waits for the remote configuration, initialises the tuned
 * values, loads the scene and fills the bar. Setting the locale runs as a separate routine, so it
 * does not hold up loading. The variant chosen remotely is stored in a preference for the next
 * launch.
 */
#include "frame/Kontrol.h"

#include "frame/UIManager.h"

#include <memory>

#include "ads/EventsManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "frame/GameManager.h"
#include "frame/KelmoValuesManager.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "platform/publisher/Config.h"
#include "runner/DontDestroyPooller.h"

engine::Ref<Kontrol> Kontrol::Instance;

// Any index that does not fit falls back to variant 0: with 3 variants, 2 stays 2, while 3 and -1
// become 0. With no variants the result is also 0, so the caller must check the count before
// indexing.
int Kontrol::ClampVariant(int stored, int count) { return stored < 0 || stored >= count ? 0 : stored; }

void Kontrol::Awake() {
    // The event is static and can outlive this object, so OnDestroy has to take the handler out
    // again.
    KelmoValuesManager::Initialized.Add(this, &Kontrol::OnTunedValuesInitialized);

    const int count = static_cast<int>(loadingScreenVariants.size());
    const int variant = ClampVariant(engine::Prefs::GetInt("LoadingScreenVariant", 0), count);
    if (!Instance && count > 0) LoadingScreen = loadingScreenVariants[static_cast<std::size_t>(variant)];

    engine::Application::SetTargetFrameRate(60);
    for (auto& v : loadingScreenVariants)
        if (v) v->gameObject()->SetActive(false);

    // Only the first launch resets the weapon choice; later launches find the mark and keep the
    // player's selection.
    if (engine::Prefs::GetInt("FirstStarted", 0) == 0) {
        engine::Prefs::SetInt("FirstStarted", 1);
        engine::Prefs::SetInt("CurrentWeapon", 0);
    }

    // Detached so that it does not hang from an object of the first scene when StartRoutine keeps
    // it across scene loads.
    transform()->SetParent(nullptr);

    if (!Instance) {
        Instance = this;
        live_ = true;
        engine::Debug::Log("Girdi");
    } else {
        // Kept, switched off: its start routine never runs.
        gameObject()->SetActive(false);
    }
}

void Kontrol::Start() {
    if (live_) engine::Routines::Start(this, StartRoutine());
}

void Kontrol::OnDestroy() { KelmoValuesManager::Initialized.Remove(this, &Kontrol::OnTunedValuesInitialized); }

void Kontrol::OnTunedValuesInitialized() {
    // Shows from the next launch on: this launch chose its variant at wake.
    engine::Prefs::SetInt("LoadingScreenVariant", KelmoValuesManager::LoadingScreenVariant());
}

void Kontrol::NextLevel() {
    // Tweens are stopped before the level changes, and also when no game manager is found.
    engine::Tweens::KillAll();
    if (GameManager* gm = GameManager::Instance.get())
        gm->NextLevel();
    else
        engine::Debug::LogWarning("Kontrol.NextLevel: no GameManager in the loaded scenes");
}

void Kontrol::StartLocaleRoutine() { engine::Routines::Start(this, SetLocaleAfterOxbrin()); }

engine::Routine Kontrol::StartRoutine() {
    // The locale waits for the localization package (which answers at once when ready).
    {
        // Initialization may complete after this object is gone, so the callback holds a checked
        // reference instead of a bare pointer.
        engine::Ref<Kontrol> self(this);
        engine::LocalizationSettings::InitializationOperation().OnCompleted([self] {
            if (self) self->StartLocaleRoutine();
        });
    }
    engine::DontDestroyOnLoad(gameObject());
    if (barParentCanvas) engine::DontDestroyOnLoad(barParentCanvas->gameObject());
    co_await engine::NextFrame();

    // The chosen variant's opening animation.
    if (engine::Ref<UI::UILoadingScreenVariant> screen = LoadingScreen) {
        screen->SetLoadingProgress(0);
        screen->gameObject()->SetActive(true);
        co_await screen->Play();
    }

    if (DontDestroyPooller* pool = DontDestroyPooller::Instance.get())
        pool->CreateEnvoirment();
    else
        engine::Debug::LogWarning("Kontrol: no DontDestroyPooller; the environment is not built");
    progress_ = 0;
    EventsManager::LogCheckpoint("ConsentAccepted");
    EventsManager::LogCheckpoint("LoadingScreenStarted");

    // Without this flag the routine ends after the opening and the environment, and no scene is
    // loaded from here.
    if (!nextLevel) co_return;

    BeginLoading();
    if (engine::Prefs::GetInt("sname", 0) > SnameStartupLimit) engine::Prefs::SetInt("sname", SnameRestart);
    IsLoading = true;
    const double noted = engine::Time::timeAsDouble();

    // The remote configuration, or 5 s of game time.
    co_await engine::WaitUntil([noted] {
        return publisher::Config::initialized() || engine::Time::timeAsDouble() - noted > RemoteConfigWait;
    });

    // Done before the scene load begins, so the main scene's components can find the tables ready.
    // If the holder's own wait ended first, the call returns at once.
    if (KelmoValuesManager* values = KelmoValuesManager::Instance.get())
        values->Initialize();
    else
        engine::Debug::LogWarning("Kontrol: no KelmoValuesManager; the tuned values stay at their defaults");
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(MainSceneName);
    if (!load) engine::Debug::LogWarning(std::string("Kontrol: the build list has no scene ") + MainSceneName);

    // The first stage of the bar, then one tween towards 0.85.
    if (engine::Ref<UI::UILoadingScreenVariant> screen = LoadingScreen) {
        // About 30 steps of 0.005, one per frame. The reference is tested again after each frame
        // because the screen may be destroyed in between.
        while (screen && screen->LoadingProgress() < 0.15f) {
            progress_ += 0.005f;
            screen->SetLoadingProgress(progress_);
            co_await engine::NextFrame();
        }
        if (UI::UILoadingScreenVariant* s = screen.get()) {
            // The screen owns the tween: it is never called once the screen is gone.
            engine::Tweens::To<float>(
                s, [s] { return s->LoadingProgress(); }, [s](float v) { s->SetLoadingProgress(v); }, 0.85f, 2.5f)
                .SetEase(engine::Ease::InQuint);
        }
    }

    while (load && !load->isDone()) co_await engine::NextFrame();

    UIManager::RefreshMainCanvas();

    while (GameManager::Instance && GameManager::Instance->LevelLoading) co_await engine::WaitForSeconds(0.5f);

    // The last stage; the bar's tween may still be writing its own values.
    if (engine::Ref<UI::UILoadingScreenVariant> screen = LoadingScreen) {
        // The tween wrote to the screen and not to this field, which is still near 0.15. Without
        // this line a bar at 0.85 would jump back to about 0.16.
        progress_ = screen->LoadingProgress();
        while (screen && screen->LoadingProgress() < 1.0f) {
            progress_ += 0.01f;
            screen->SetLoadingProgress(progress_);
            co_await engine::NextFrame();
        }
    }

    IsLoading = false;
    OnLoadingFinished();

    if (barParentCanvas) {
        if (engine::CanvasGroup* group = barParentCanvas->gameObject()->GetComponent<engine::CanvasGroup>()) {
            engine::Tween fade = engine::DOFade(group, 0.0f, 0.5f);
            co_await fade;
        }
    }

    // Tested again because the canvas may have been destroyed while the fade was running.
    if (barParentCanvas) engine::Destroy(barParentCanvas->gameObject());
    FinishedLoading();
}

engine::Routine Kontrol::SetLocaleAfterOxbrin() {
    engine::Debug::Log("Waiting for Oxbrin to finish before setting locale");
    const double noted = engine::Time::timeAsDouble();
    co_await engine::WaitUntil([noted] {
        return publisher::Config::initialized() || engine::Time::timeAsDouble() - noted > RemoteConfigWait;
    });
    // Running out of time ends the routine with the locale unchanged, unlike the loading sequence,
    // which carries on. The configuration is tested first, so the localization setting is not read
    // before it is ready.
    if (!publisher::Config::initialized() || !KelmoValuesManager::UseLocalization()) co_return;
    if (std::optional<engine::Locale> locale = LocalizationManager::SystemLocale()) {
        engine::Debug::Log("Use localization is true, setting locale to " + locale->code);
        LocalizationManager::SetSelectedLocale(locale->code);
    }
}

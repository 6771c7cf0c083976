// The hub's end-of-level pages: the revive page, the rank step, the win and fail sequences, the
// charm progress step and the hand-over to the next level.
#include <algorithm>
#include <climits>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "frame/AudioManager.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "platform/publisher/Analytics.h"
#include "rewards/BoostController.h"
#include "rewards/MultishootController.h"
#include "rewards/leaderboard/Leaderboard.h"
#include "runner/FinalManager.h"

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// "EndLevelInterstitial" at the win page: placement 2, and not past level 34 while coffee breaks run.
bool WinPageInterstitialDue() {
    // Level 34 passes with any CoffeeBreak value, level 35 only with 0. The battle button asks on
    // placement 3, so one placement value never allows both ads.
    return Kelmo::IsPlacement() == 2 && (Kelmo::CoffeeBreak() == 0 || engine::Prefs::GetInt("Level", 0) <= 34);
}

}  // namespace

void UIManager::SlideIn(engine::GameObject* page, std::function<void()> onSlideEnd) {
    if (!page) return;
    engine::Transform* t = page->transform();
    // Running tweens are completed, not just stopped, so the scale and position read below are the
    // page's resting values and not a point halfway through an earlier slide.
    engine::Tweens::Kill(t, true);
    // A page stored at scale 0 would otherwise grow from 0 to 0 and stay invisible, so it gets 1
    // as its target.
    const engine::Vector3 scale = t->localScale() == engine::Vector3(0) ? engine::Vector3(1) : t->localScale();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, scale, 0.8f).SetEase(engine::Ease::InOutBack);
    auto* rt = page->GetComponent<engine::RectTransform>();
    if (!rt) {
        // Without a RectTransform there is no slide to wait for; the callback runs at once while
        // the scale still grows.
        if (onSlideEnd) onSlideEnd();
        return;
    }
    engine::Tweens::Kill(rt, true);
    const engine::Vector2 to = rt->anchoredPosition();
    // With a resting y of 0 and a screen height of 1920 the page starts at -1920. The slide takes
    // 0.6 s and the growth 0.8 s, so onSlideEnd comes about 0.2 s before full size.
    rt->SetAnchoredPosition({to.x, to.y - static_cast<float>(engine::Screen::height())});
    engine::Tween slide = engine::DOAnchorPosY(rt, to.y, 0.6f).SetEase(engine::Ease::InOutBack);
    if (onSlideEnd) slide.OnComplete(std::move(onSlideEnd));
}

void UIManager::OpenRevievObject() {
    if (!_revievObject) {
        engine::Debug::LogWarning("UIManager: no revive page; the revive offer is skipped");
        return;
    }
    _revievObject->SetActive(true);
}

// Leaves the claim page for the rank step, passing the new-weapon flag, which selects the 10 to 20
// range for the climb.
void UIManager::CloseNewWeaponUIInRun() {
    if (FinalManager* stage = FinalManager::Instance.get()) stage->WeaponScaleZero();
    else engine::Debug::Log("UIManager: no final stage; WeaponScaleZero skipped");
    OpenLeaderBoardUi(false, true);
}

void UIManager::ChangeRenderCanvasForNewWeapon() {
    CameraController* rig = CameraController::Instance.get();
    engine::Camera* cam = rig ? rig->GetComponent<engine::Camera>() : nullptr;
    // The camera on the rig itself comes first, and cameraMain is used only when the rig has none.
    if (!cam && rig) cam = rig->cameraMain.get();
    auto* canvas = GetComponent<engine::Canvas>();
    if (canvas && cam) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        canvas->planeDistance = kNewWeaponPlaneDistance;
    } else {
        engine::Debug::Log(canvas ? "UIManager: no camera rig camera; the hub canvas keeps its render mode"
                                  : "UIManager: the hub has no canvas; its render mode is not changed");
    }
    if (rig) rig->AdjustCameraForNewWeaponClaim();
    else engine::Debug::Log("UIManager: no camera rig; the weapon camera is not set for the claim");
}

// A smaller rank is better, so d is subtracted, in 64 bits so that extreme values cannot overflow.
// 4000 with d = 12 gives 3988; 5 with d = 9 gives -4, which becomes 1.
int UIManager::NextRank(int oldRank, int d) {
    long long next = std::min<long long>(static_cast<long long>(oldRank) - d, 999999);
    if (next < 2) next = 1;
    return static_cast<int>(next);
}

void UIManager::OpenLeaderBoardUi(bool isBestScore, bool isNewWeaponUnlocked) {
    ShowObject(_gameUI, false);
    // With the leaderboard off, the win sequence starts directly: the rank and BestScore stay as
    // they were, and ToWinUi's half second is skipped.
    if (Kelmo::LeaderboardOpen() == 0) {
        OpenWinUi();
        return;
    }
    BestScore = isBestScore;
    const int old = engine::Prefs::GetInt("Rank", 4000);
    // A new weapon takes precedence over a best score when both are set.
    const int d = isNewWeaponUnlocked ? engine::Random::Range(10, 20) : isBestScore ? engine::Random::Range(10, 15) : engine::Random::Range(5, 10);
    const int next = NextRank(old, d);
    // Saved before the popup opens, so the new rank does not depend on the climb being played to
    // its end.
    engine::Prefs::SetInt("Rank", next);
    if (Merivane::FakeLeaderboard::Src::Leaderboard* board = Merivane::FakeLeaderboard::Src::Leaderboard::Instance.get()) {
        engine::Ref<UIManager> self(this);
        board->Show(old, next, [self] {
            if (UIManager* hub = self.get()) hub->ToWinUi();
        });
        return;
    }
    // Without the fake leaderboard the step goes on at once.
    engine::Debug::Log("UIManager: no leaderboard popup; the rank climb is skipped");
    ToWinUi();
}

// Both the popup's callback and the path without a popup end here. The board is looked up again
// after the delay, because it may be missing or gone by then.
void UIManager::ToWinUi() {
    Invoke("ToWinUi", [this] {
        if (Merivane::FakeLeaderboard::Src::Leaderboard* board = Merivane::FakeLeaderboard::Src::Leaderboard::Instance.get()) board->Hide(nullptr);
        OpenWinUi();
    }, 0.5f);
}

void UIManager::OpenWinUi() {
    if (MultishootController* boosters = MultishootController::Instance.get()) {
        engine::Transform* t = boosters->transform();
        engine::DOLocalMoveX(t, t->position().x + 500, 1.0f);
    } else {
        engine::Debug::Log("UIManager: no run-start boosters; their slide is skipped");
    }
    if (winUI) return;
    // Set here and not inside the coroutine, which shows its page only after a frame and half a
    // second. A second call in that time would count the win twice, and OpenFailUI reads the same
    // flag, so the first outcome asked for is the one shown.
    winUI = true;
    StartCoroutine(WinLater());
}

engine::Routine UIManager::WinLater() {
    if (AdManager* ads = AdManager::Instance.get()) ads->InRunner = false;
    co_await engine::NextFrame();
    if (BoostController* boosts = BoostController::Instance.get()) boosts->gameObject()->SetActive(false);
    else engine::Debug::Log("UIManager: no run-boost controller; its hide is skipped");
    publisher::DefaultAnalytics::LevelCompleted();
    engine::Prefs::SetInt("PlayCountAfterLastWeapon", engine::Prefs::GetInt("PlayCountAfterLastWeapon", 0) + 1);
    engine::Prefs::SetInt("sname", engine::Prefs::GetInt("sname", 0) + 1);
    engine::Prefs::SetInt("OpenedOffer", 0);
    // The offer is handed over once: openable turns into open and is cleared, so the next win does
    // not open it again unless something sets it anew.
    if (engine::Prefs::GetInt("NewTankOfferOpenable", 0) == 1) {
        engine::Prefs::SetInt("NewTankOfferOpen", 1);
        engine::Prefs::SetInt("NewTankOfferOpenable", 0);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (WinPageInterstitialDue()) {
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("EndLevelInterstitial");
        else engine::Debug::Log("UIManager: no ad manager; EndLevelInterstitial skipped");
    }
    if (!_winUI) {
        // The counters, the offer flags and the ad request are already done at this point; only
        // the page and its sound are left out.
        engine::Debug::LogWarning("UIManager: no win page; the win sequence ends here");
        co_return;
    }
    _winUI->SetActive(true);
    ShowObject(_gameUI, false);
    SlideIn(_winUI.get(), [] {
        if (AudioManager* a = AudioManager::Instance.get()) a->PlaySound("WinUi_SFX");
    });
}

void UIManager::OpenFailUI() {
    if (winUI) return;
    winUI = true;
    StartCoroutine(FailLater());
}

// Unlike the win sequence, this one changes no saved counters and asks for no interstitial.
engine::Routine UIManager::FailLater() {
    co_await engine::NextFrame();
    publisher::DefaultAnalytics::LevelFailed();
    co_await engine::WaitForSeconds(0.5f);
    if (!_failUI) {
        engine::Debug::LogWarning("UIManager: no fail page; the fail sequence ends here");
        co_return;
    }
    _failUI->SetActive(true);
    SlideIn(_failUI.get());
}

void UIManager::NextLevel() {
    if (GameManager* gm = GameManager::Instance.get()) gm->NextLevel();
    else engine::Debug::LogWarning("UIManager: no game manager; NextLevel skipped");
}

void UIManager::OpenWeaponProgress() {
    ShowObject(_winUI, false);
    ShowObject(_waeponProgressUI, true);
}

void UIManager::CloseUpgradePage() {
    if (engine::GameObject* page = _upgradeSystem.get()) {
        engine::Ref<engine::GameObject> ref(page);
        if (auto* rt = page->GetComponent<engine::RectTransform>())
            engine::DOAnchorPosY(rt, -static_cast<float>(engine::Screen::height()), 0.6f).SetEase(engine::Ease::OutBack);
        // The page is switched off at the end of the scale tween, the longer of the two at 0.8 s
        // against 0.6 s, so the slide is not cut short.
        engine::DOScale(page->transform(), 0.0f, 0.8f).SetEase(engine::Ease::OutBack).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    // The win page comes back while the upgrade page is still leaving. It is shown directly and
    // not through OpenWinUi, which would return early as winUI is already set, and the win is not
    // counted again.
    if (_winUI) {
        _winUI->SetActive(true);
        SlideIn(_winUI.get());
    }
}

void UIManager::ClickGoBonusLevel() {
    const std::string scene = "End" + std::to_string(engine::Prefs::GetInt("CurrentBonusLevel", 0));
    // The scene name is built from a saved number, for example 2 gives "End2". A negative index
    // means the build has no such scene, and the player then stays on the current page.
    if (engine::SceneManager::BuildIndexOf(scene) < 0) {
        engine::Debug::LogWarning("UIManager: no scene " + scene + "; the bonus level is not loaded");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

void UIManager::ClickTryAgain() {
    // Every tween is stopped before the load, so none goes on driving objects of the scene being
    // left. No saved level is touched here, which is why the same level comes up again.
    engine::Tweens::KillAll();
    engine::SceneManager::LoadScene("BaseLevel");
}

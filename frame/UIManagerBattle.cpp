// The hub's way into a run: the battle button and its go-to-battle sequence, the first level's
// tap-to-play start, and what the run shows on the hub (red flash, crosshair, coin fly-in).
#include "ads/AdManager.h"
#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "runner/MiniGameController.h"
#include "runner/PlayerController.h"

namespace {

// Page references are optional scene data, so an empty one is skipped and the sequences below run
// on without a check at each call.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The level counts from 0, so callers add 1 for the checkpoint number. The saved "Level" stands in
// when there is no game manager.
int GameLevelOf() {
    GameManager* gm = GameManager::Instance.get();
    return gm ? gm->GameLevel : engine::Prefs::GetInt("Level", 0);
}

void StartRun() {
    if (PlayerController* p = PlayerController::Instance.get()) p->StartGame();
    else engine::Debug::Log("Battle: no player; the run does not start");
}

}  // namespace

void UIManager::ClickGoBattle() {
    // isBattlePressed comes only after a possible 3.2 s wait and the weapon's pulse turns the
    // button back on, so this flag, set at the press, is what keeps a run from starting twice.
    if (battleStartPressed) return;
    battleStartPressed = true;
    const int n = GameLevelOf() + 1;
    // Only the first four levels are logged from this button: level index 3 gives n = 4 and is
    // logged, index 4 gives 5 and is not. CloseTapToPlay has no such limit.
    if (n <= 4) EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(n, "Started"));
    StartCoroutine(GoToBattle());
}

// Runs over several frames: one frame, then 3.2 s or one more frame, then the ad request, and only
// then the page switch and the run. Whatever has to happen at the press itself belongs in
// ClickGoBattle, before this coroutine starts.
engine::Routine UIManager::GoToBattle() {
    co_await engine::NextFrame();
    Show(rewardedParent, false);
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->environmentCamera)
        gm->environmentCamera->gameObject()->SetActive(true);

    const int level = engine::Prefs::GetInt("Level", 0);
    if (engine::Prefs::GetInt("showNewWeaponOnStart", 0) == 1) {
        if (level > 2) Show(battlePassButton, false);
        // The flight runs on the rig, so it cannot outlive the object it moves.
        if (CameraController* rig = CameraController::Instance.get()) rig->StartCoroutine(rig->ShowNextWeapon());
        else engine::Debug::Log("Battle: no camera rig; the new-weapon flight is skipped");
        // A fixed wait, not tied to the end of ShowNextWeapon, and it also runs without a rig. If
        // the flight's length changes, this number has to follow.
        co_await engine::WaitForSeconds(3.2f);
    } else {
        co_await engine::NextFrame();
    }

    // Up to level 34 the CoffeeBreak value does not matter; from 35 on it must be 0. The ad also
    // needs a level above SessionLevel: with SessionLevel 5, level 5 asks for none and level 6
    // does. The call is not awaited, so the page switch below follows at once.
    const bool coffee = Kelmo::CoffeeBreak().value() == 0 || level <= 34;
    if (coffee && engine::Prefs::GetInt("SessionLevel", 0) < level && Kelmo::IsPlacement().value() == 3) {
        if (AdManager* ads = AdManager::Instance.get()) ads->CallInterstitial("BattleButtonInter");
    }

    CloseAllTutorial();
    isBattlePressed = true;
    Show(equipTut, false);
    Show(battleTut, false);

    // Moved under the run HUD before the home pages are hidden, so that its visibility follows
    // _gameUI, which RestartAction turns on further down.
    if (_settingsButton && _gameUI) _settingsButton->transform()->SetParent(_gameUI->transform(), true);

    if (level > 2) Show(battlePassButton, false);
    Show(_idlePage, false);
    Show(bottomBarButtons, false);

    // Both flags are written before CloseTutorial and GoRunner, so code reached from either
    // already reads them as 1.
    engine::Prefs::SetInt("tutEnded", 1);
    engine::Prefs::SetInt("battleTutEnded", 1);
    CloseTutorial();

    if (GameManager* gm = GameManager::Instance.get()) gm->GoRunner();
    RestartAction();
    StartRun();
    // Hidden a second time because the first hide came before the waits, and the group may have
    // been turned on since.
    Show(rewardedParent, false);
}

// The same page switch in a single call, with no wait, ad request or checkpoint. It neither calls
// StartRun nor sets battleStartPressed, so the tap on the overlay can still start the run through
// CloseTapToPlay.
void UIManager::ClickGoBattleWithTutorial() {
    CloseAllTutorial();
    isBattlePressed = true;
    Show(equipTut, false);
    Show(battleTut, false);
    if (engine::Prefs::GetInt("Level", 0) > 2) Show(battlePassButton, false);
    Show(_idlePage, false);
    Show(bottomBarButtons, false);
    engine::Prefs::SetInt("tutEnded", 1);
    CloseTutorial();
    if (GameManager* gm = GameManager::Instance.get()) gm->GoRunner();
    RestartAction();
    Show(rewardedParent, false);
}

void UIManager::OpenTapToPlay() { Show(_tapToPlay, true); }

void UIManager::RestartAction() { Show(_gameUI, true); }

void UIManager::CloseTapToPlay() {
    // The overlay's one tap starts the run once.
    if (battleStartPressed) return;
    // The flag is shared with ClickGoBattle: whichever of the two comes first starts the run, and
    // the other then returns early.
    battleStartPressed = true;
    Show(_tapToPlay, false);
    EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(GameLevelOf() + 1, "Started"));
    StartRun();
}

void UIManager::StartRedScreen() {
    engine::Image* red = _redScreen.get();
    if (!red) return;
    red->gameObject()->SetActive(true);
    engine::Ref<engine::Image> ref(red);
    // A flash may still be running from an earlier hit. Without the kill, the older fade's end
    // could switch the image off in the middle of the new flash. One flash lasts 0.4 s: 0.2 s
    // towards red at alpha 0.15, then 0.2 s back to 0.
    engine::Tweens::Kill(red);
    engine::DOColor(red, engine::Color(1, 0, 0, 0.15f), 0.2f).SetEase(engine::Ease::Linear).OnComplete([ref] {
        engine::Image* img = ref.get();
        if (!img) return;
        engine::DOFade(img, 0, 0.2f).SetEase(engine::Ease::Linear).OnComplete([ref] {
            if (engine::Image* i = ref.get()) i->gameObject()->SetActive(false);
        });
    });
}

void UIManager::OpenCrosshair(bool scaleEffect) {
    engine::Transform* c = Crosshair.get();
    if (!c) return;
    c->gameObject()->SetActive(true);
    if (scaleEffect) {
        // Stops a closing shrink that is still running, since its completion would deactivate the
        // crosshair just opened.
        engine::Tweens::Kill(c);
        c->SetLocalScale({0, 0, 0});
        engine::DOScale(c, 1.0f, 0.1f);
    }
}

void UIManager::CloseCrosshair(bool scaleEffect) {
    engine::Transform* c = Crosshair.get();
    if (!c) return;
    engine::Tweens::Kill(c);
    if (!scaleEffect) {
        c->gameObject()->SetActive(false);
        return;
    }
    c->SetLocalScale({1, 1, 1});
    // The tween's end checks a reference instead of using the raw pointer, because the crosshair
    // may be gone by then.
    engine::Ref<engine::Transform> ref(c);
    engine::DOScale(c, 0.0f, 0.1f).OnComplete([ref] {
        if (engine::Transform* t = ref.get()) t->gameObject()->SetActive(false);
    });
}

void UIManager::ToogleTapToShot(bool on) {
    if (engine::Transform* t = TapToShotUI.get()) t->gameObject()->SetActive(on);
}

// An inactive icon counts as free, and the one returned is still inactive. The caller must
// activate it before the next call, or the same icon is handed out twice. Returns null when all
// are busy and there is no template.
engine::GameObject* UIManager::TakeMoneyIcon() {
    for (auto& icon : moneyPool)
        if (icon && !icon->activeSelf()) return icon.get();
    // Every icon busy: the pool grows by one, as the evolve texts do.
    if (!moneyIconTemplate) return nullptr;
    engine::Transform* parent = nullptr;
    // A new icon goes under the same parent as the first existing one, so local positions mean the
    // same for both; with an empty pool it goes under _gameUI.
    for (auto& icon : moneyPool)
        if (icon) {
            parent = icon->transform()->parent();
            break;
        }
    if (!parent && _gameUI) parent = _gameUI->transform();
    engine::GameObject* made = engine::Instantiate(moneyIconTemplate, parent, false);
    made->SetActive(false);
    moneyPool.emplace_back(made);
    return made;
}

void UIManager::MoveMoneyToCoinPanel() {
    engine::GameObject* icon = TakeMoneyIcon();
    if (!icon) {
        engine::Debug::Log("MoveMoneyToCoinPanel: no coin icon; the prize is paid at once");
    } else {
        // A random start within 40 units of the parent's origin, so that several icons do not fly
        // as one.
        const engine::Vector2 r = engine::Random::insideUnitCircle() * 40.0f;
        icon->transform()->SetLocalPosition({r.x, r.y, 0});
        icon->SetActive(true);
    }
    const engine::Vector3 to = moneyImage ? moneyImage->transform()->position() : engine::Vector3(0, 0, 0);
    engine::Ref<UIManager> self(this);
    engine::Ref<engine::GameObject> ref(icon);
    // The prize is paid on landing, and claimed lets only the first landing pay. If three icons
    // are in flight, the first adds currentCoint and the other two are just hidden.
    auto arrive = [self, ref] {
        if (engine::GameObject* g = ref.get()) g->SetActive(false);
        MiniGameController* stage = MiniGameController::Instance.get();
        UIManager* hub = self.get();
        if (!stage || !hub || stage->claimed) return;
        stage->claimed = true;
        hub->AddCoin(stage->currentCoint);
    };
    // With no icon or no target there is nothing to animate, so the landing step runs directly and
    // the prize does not depend on the artwork. The zero target above is therefore never flown to.
    if (!icon || !moneyImage) {
        arrive();
        return;
    }
    engine::DOMove(icon->transform(), to, engine::Random::Range(0.3f, 0.5f)).SetEase(engine::Ease::Linear).OnComplete(arrive);
}

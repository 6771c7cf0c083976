/*
 * Keeps rewarded-button views in step with their model: Awake subscribes to the model's two
 * events, OnDestroy takes the handlers off again, and clicks go straight to the model. Each
 * concrete view turns the pair (isHotRv, isAvailable) into which of its three buttons is active.
 * The level-complete view stops following the model after its video, while the piece view keeps
 * following it and also chooses an icon for the hot reward. A missing model, icon or board ends in
 * a log line and a skipped step.
 */
#include "ads/HotRvButtonView.h"

#include <algorithm>

#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "engine/Debug.h"
#include "engine/ui/Selectable.h"
#include "weapons/SpawnManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"
#include "weapons/WeaponSkillsSO.h"

namespace UI::Rvs {

namespace {

bool SlotReady(ZQTOOL::ADNAME slot) { return ZQTOOL::AdManager::Instance().IsAdReady(slot); }

}  // namespace

void HotRvButtonView::Awake() {
    if (!model) model = GetComponent<HotRvButtonModel>();
    HotRvButtonModel* m = model.get();
    if (!m) {
        engine::Debug::LogWarning("HotRvButtonView on " + gameObject()->name() + ": no model; the buttons stay as placed");
        return;
    }
    m->OnRvButtonStateChanged.Add(this, &HotRvButtonView::OnRvButtonStateChanged);
    m->OnRvRewarded.Add(this, &HotRvButtonView::OnRvRewarded);
    subscribed_ = m;
}

void HotRvButtonView::OnDestroy() {
    // Null when Awake found no model, so there is nothing to remove.
    if (HotRvButtonModel* m = subscribed_.get()) {
        m->OnRvButtonStateChanged.Remove(this, &HotRvButtonView::OnRvButtonStateChanged);
        m->OnRvRewarded.Remove(this, &HotRvButtonView::OnRvRewarded);
    }
    subscribed_.reset();
}

void HotRvButtonView::OnRvButtonClicked() {
    if (HotRvButtonModel* m = model.get())
        m->OnRvButtonClicked();
    else
        engine::Debug::LogWarning("HotRvButtonView on " + gameObject()->name() + ": no model; the click is ignored");
}

std::string HotRvButtonView::AdName() const {
    const HotRvButtonModel* m = model.get();
    return m ? m->RvFullPlacementName() : std::string();
}

void HotRvButtonView::Show(const engine::Ref<engine::GameObject>& button, bool on) {
    // An unset button reference is skipped, so a view can be placed without one of its buttons.
    if (engine::GameObject* go = button.get()) go->SetActive(on);
}

void EoLMultiplierRvButtonView::OnRvButtonStateChanged(bool isHotRv, bool isAvailable) {
    if (!_canUpdateButtonState) return;
    // The ad slot is asked last, so the ad manager is queried only in the available, non-hot
    // state. If the slot is not ready then, all three buttons are hidden.
    Show(regularRvButton, isAvailable && !isHotRv && SlotReady(ZQTOOL::ADNAME::level_win_mfzs));
    Show(hotRvButton, isHotRv && isAvailable);
    Show(unavailableRvButton, !isAvailable);
}

void EoLMultiplierRvButtonView::OnRvRewarded(bool isHotRv) {
    // Set before the button lookup, so later state events are ignored even when the early return
    // below is taken. Nothing in this class sets it back to true.
    _canUpdateButtonState = false;
    engine::GameObject* used = (isHotRv ? hotRvButton : regularRvButton).get();
    engine::Button* button = used ? used->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Debug::LogWarning(std::string("EoLMultiplierRvButtonView: no ") + (isHotRv ? "hot" : "regular") +
                                  " button to lock after the video");
        return;
    }
    button->SetInteractable(false);
}

int GunMergePieceRvButtonView::HotRewardPieceLevel(int startingMergePartLevel, int itemMaxLevel) {
    // Start 3 with maximum 10 gives 4; start 10 with maximum 10 stays at 10.
    return std::min(startingMergePartLevel + 1, itemMaxLevel);
}

void GunMergePieceRvButtonView::ShowHotRewardIcon(int startingMergePartLevel, int itemMaxLevel) {
    const int level = HotRewardPieceLevel(startingMergePartLevel, itemMaxLevel);
    engine::Image* icon = hotRvRewardIcon.get();
    if (!icon) {
        engine::Debug::LogWarning("GunMergePieceRvButtonView: no hot reward icon; piece level " + std::to_string(level) +
                                  " not shown");
        return;
    }
    // The sign is tested before the cast, since a negative level would become a huge index. With 5
    // icons, levels 0 to 4 pass and the rest keep the previous sprite.
    if (level < 0 || level >= static_cast<int>(pieceIcons.size())) {
        engine::Debug::LogWarning("GunMergePieceRvButtonView: no piece icon for level " + std::to_string(level) + " of " +
                                  std::to_string(pieceIcons.size()) + "; the hot icon is kept");
        return;
    }
    icon->sprite = pieceIcons[static_cast<std::size_t>(level)];
}

void GunMergePieceRvButtonView::ShowCurrentHotRewardIcon() {
    WeaponManager* weapons = WeaponManager::Instance.get();
    SpawnManager* board = SpawnManager::Instance.get();
    WeaponController* weapon = weapons ? weapons->GetCurrentWeapon() : nullptr;
    WeaponSkillsSO* skills = weapon ? weapon->weaponSkillsSo : nullptr;
    // When both are missing, the message names only the board; "current weapon" also covers a
    // missing weapon manager or missing skills.
    if (!skills || !board) {
        engine::Debug::LogWarning(std::string("GunMergePieceRvButtonView: no ") + (!board ? "board" : "current weapon") +
                                  "; hot piece icon skipped");
        return;
    }
    ShowHotRewardIcon(skills->startingMergePartLevel, board->GetItemMaxLevel());
}

void GunMergePieceRvButtonView::OnRvButtonStateChanged(bool isHotRv, bool isAvailable) {
    const bool hot = isHotRv && isAvailable;
    Show(hotRvButton, hot);
    Show(unavailableRvButton, !isAvailable);
    if (hot) ShowCurrentHotRewardIcon();
    bool regular = isAvailable && !isHotRv;
    // The slot is derived from the model's current placement, unlike the fixed slot of the
    // level-complete view.
    if (regular) regular = SlotReady(ZQTOOL::AdNameHelp::GetAdName(AdName()));
    Show(regularRvButton, regular);
}

// Nothing is locked here, so the next state event updates the buttons as usual.
void GunMergePieceRvButtonView::OnRvRewarded(bool) {}

}  // namespace UI::Rvs

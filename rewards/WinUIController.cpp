/*
 * Drives the win page: it works out the level's plain coin reward, sweeps a marker over multiplier
 * zones to set the multiplied one, and pays one of the two. Start prepares the amounts and starts
 * Reveal and Sweep, and the sweep's tween updates move the lit zone and the amount through
 * TakeZone. A claim press locks the buttons; a multiplied claim also freezes the amount, then
 * waits for the model's reward event. paid_ allows one payment per page, while claimsLocked_ can
 * be lifted again when a video brings nothing.
 */
#include "rewards/WinUIController.h"

#include <cmath>

#include "ads/AnalyticsConstants.h"
#include "ads/EventsManager.h"
#include "ads/HotRvButtonModel.h"
#include "ads/platform/AdManager.h"
#include "ads/platform/AdName.h"
#include "ads/platform/ZqAdManager.h"
#include "engine/Debug.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "frame/GameManager.h"
#include "frame/Kelmo.h"
#include "frame/UIManager.h"
#include "runner/CoinExplotion.h"
#include "runner/FinalManager.h"

namespace {

// Gives 0 without a GameManager; callers add 1, so checkpoint numbers start at 1.
int CurrentGameLevel() { return GameManager::Instance ? GameManager::Instance->GameLevel : 0; }

void Checkpoint(int n, const char* what) {
    EventsManager::LogCheckpoint(AnalyticsConstants::ComposeLevelCheckpointId(n, what));
}

}  // namespace

// Level 0 pays a flat 25. Otherwise the level part rises by 25 every five levels: level 12 with a
// block multiplier of 2 gives 50 + 30 + 100 = 180, and levels 10 to 14 share the same 50.
int WinUIController::NormalCoinFor(int level, int blockMultiplier) {
    if (level == 0) return 25;
    // In 64 bits: a damaged stored level must not overflow the reward.
    const long long coins = static_cast<long long>(level / 5) * 25 + 15LL * blockMultiplier + 100;
    return engine::Mathf::SaturateToInt(static_cast<double>(coins));
}

int WinUIController::Multiplied(int multiplier, int normal) {
    // Multiplied in 64 bits and then limited to the int range, since both factors may be large. A
    // factor of 3 on 180 gives 540.
    return engine::Mathf::SaturateToInt(static_cast<double>(static_cast<long long>(multiplier) * normal));
}

// Turns the remote text into exactly seven multipliers. One bad entry among the first seven
// rejects the whole list in favour of the default; eight good numbers keep the first seven.
std::vector<int> WinUIController::ParseHotMultipliers(const std::string& text) {
    const std::vector<int> fallback(defaultMultipliersArray.begin(), defaultMultipliersArray.end());
    const auto parsed = Kelmo::ParseJoinedInts(text);
    // The size is checked first, so the loop below does not index past a short list.
    bool usable = parsed && parsed->size() >= kMultiplierCount;
    if (usable)
        for (int i = 0; i < kMultiplierCount; ++i) usable = usable && (*parsed)[static_cast<std::size_t>(i)] >= 1;
    if (!usable) {
        // A short list leaves zones without a multiplier; 0 or less pays nothing or takes coins.
        engine::Debug::LogWarning("WinUIController: hot multipliers \"" + text + "\" are not seven numbers of 1 or more; the default list is used");
        return fallback;
    }
    if (parsed->size() > kMultiplierCount)
        engine::Debug::LogWarning("WinUIController: hot multipliers \"" + text + "\" hold more than seven; the first seven are used");
    return {parsed->begin(), parsed->begin() + kMultiplierCount};
}

void WinUIController::Awake() {
    // The default bar shows until the model reports a hot state, so the page has a bar even if no
    // report comes.
    if (engine::GameObject* bar = defaultMultiplierBar.get()) bar->SetActive(true);
    if (engine::GameObject* bar = hotMultiplierBar.get()) bar->SetActive(false);
    // Subscribed here and not in Start, so a report that arrives before Start is not lost;
    // OnRvStateChanged keeps it until then.
    if (UI::Rvs::HotRvButtonModel* model = _hotRvButtonModel.get())
        model->OnRvButtonStateChanged.Add(this, &WinUIController::OnRvStateChanged);
    else
        engine::Debug::LogWarning("WinUIController: no multiply button model; only the plain claim is offered");
}

void WinUIController::Start() {
    const int level = engine::Prefs::GetInt("Level", 0);
    level_ = level;
    // 1. Which multiplied claim this level offers.
    _rewardedCoinText = level > 0 ? rvCoinText : _rewardedNormalCoinText;
    if (engine::GameObject* free = FreeRewardedGO.get()) free->SetActive(level == 0);
    if (UI::Rvs::HotRvButtonModel* model = _hotRvButtonModel.get()) {
        // The video button is hidden on level 0, where FreeRewardedGO takes its place.
        model->gameObject()->SetActive(level > 0);
        // 3. The reward event, taken off again when the page goes.
        model->OnRvRewarded.Add(this, &WinUIController::OnRvRewarded);
    }
    // 2. The default list.
    multipliersArray.assign(defaultMultipliersArray.begin(), defaultMultipliersArray.end());
    UpdateMultiplierTexts();
    // 4. The reveal.
    StartCoroutine(Reveal());
    // No boundary has been passed yet, so the first one that can be entered on the way right is 0.
    currentOffset = -1;
    // 5. The plain reward.
    const int block = FinalManager::Instance ? FinalManager::Instance->GetCurrentParcaOffset() : 0;
    // Must be known before TakeZone(0) below, which multiplies it.
    normalCoin = NormalCoinFor(level, block);
    // 6. The best-score bonus from the fourth best-score win on.
    if (UIManager* hub = UIManager::Instance.get(); hub && hub->BestScore) {
        // The win is counted and saved on each best-score page, also while the count is still too
        // low for the bonus.
        const int wins = engine::Prefs::GetInt("BestScoreSayac", 0) + 1;
        engine::Prefs::SetInt("BestScoreSayac", wins);
        if (wins >= 4) {
            // Half as much again with the fraction dropped: 180 becomes 270, and 25 becomes 37.
            normalCoin = engine::Mathf::SaturateToInt(std::trunc(static_cast<double>(normalCoin) * 1.5));
            if (BestSCoreText) BestSCoreText->SetText("Best Score");
        }
    }
    // 7. The texts.
    if (_normalCoinText) _normalCoinText->SetText("+" + std::to_string(normalCoin));
    if (!_multiplierTextTransformArray.empty() && _multiplierTextTransformArray[0])
        startTextColor = _multiplierTextTransformArray[0]->color();
    // Before the marker passes the first boundary the first zone is lit, so a video never pays 0.
    TakeZone(0);
    LightLabel(0, true);
    // From here on a state report is applied at once. Applied any earlier, a hot list would be
    // overwritten by the default list above.
    started_ = true;
    // The button's first report waited for the steps above.
    if (pendingState_) {
        pendingState_ = false;
        ApplyRvState(pendingHot_);
    }
    // 8. The sweep.
    StartCoroutine(Sweep());
}

void WinUIController::OnDestroy() {
    if (UI::Rvs::HotRvButtonModel* model = _hotRvButtonModel.get()) {
        model->OnRvButtonStateChanged.Remove(this, &WinUIController::OnRvStateChanged);
        model->OnRvRewarded.Remove(this, &WinUIController::OnRvRewarded);
    }
    // Stops the marker's movement, which would otherwise outlive the page.
    markerTween_.Kill();
}

void WinUIController::OnRvStateChanged(bool isHotRv, bool) {
    // Only the first report counts; later ones leave the bar and the list as they are.
    if (UI::Rvs::HotRvButtonModel* model = _hotRvButtonModel.get())
        model->OnRvButtonStateChanged.Remove(this, &WinUIController::OnRvStateChanged);
    // A second guard beside the removal, so the state is applied once even if another report gets
    // through.
    if (stateApplied_) return;
    if (!started_) {
        // Only the hot flag is kept; Start applies it when the amounts and texts are ready.
        pendingState_ = true;
        pendingHot_ = isHotRv;
        return;
    }
    ApplyRvState(isHotRv);
}

void WinUIController::ApplyRvState(bool isHotRv) {
    stateApplied_ = true;
    if (engine::GameObject* bar = defaultMultiplierBar.get()) bar->SetActive(!isHotRv);
    if (engine::GameObject* bar = hotMultiplierBar.get()) bar->SetActive(isHotRv);
    // The first level's free button keeps its amount text; its rewarded button is not shown.
    if (level_ > 0) _rewardedCoinText = isHotRv ? hotRvCoinText : rvCoinText;
    if (!isHotRv) return;
    if (_multiplierTextTransformArray.size() > 3 && _multiplierTextTransformArray[3])
        _multiplierTextTransformArray[3]->fontSizeMax *= 1.38f;
    hotMultipliersArray = ParseHotMultipliers(Kelmo::RvRewardmultiplierHotMultipliers().value());
    multipliersArray = hotMultipliersArray;
    UpdateMultiplierTexts();
    // The amount follows the new list at the zone it was taken from.
    TakeZone(amountIndex_);
}

void WinUIController::TakeZone(int i) {
    // Refuses an index outside the list, so callers may pass a boundary number that has no zone of
    // its own.
    if (i < 0 || i >= static_cast<int>(multipliersArray.size()) || _multiplierClicked) return;
    // Kept so that a later change of the list can recompute the amount without waiting for the
    // next boundary.
    amountIndex_ = i;
    AdjustRewardedText(multipliersArray[static_cast<std::size_t>(i)]);
}

void WinUIController::UpdateMultiplierTexts() {
    // The shorter of the two decides, so extra labels keep their text and extra multipliers are
    // not shown.
    const std::size_t n = std::min(multipliersArray.size(), _multiplierTextTransformArray.size());
    for (std::size_t i = 0; i < n; ++i)
        if (engine::Text* t = _multiplierTextTransformArray[i].get()) t->SetText("x" + std::to_string(multipliersArray[i]));
}

void WinUIController::AdjustRewardedText(int multiplier) {
    // The amount is frozen once a claim stopped the marker.
    if (_multiplierClicked) return;
    // This stored value is what RwCoin pays, so the shown and the paid amount come from the same
    // number.
    rewardedCoin = Multiplied(multiplier, normalCoin);
    if (engine::Text* t = _rewardedCoinText.get()) t->SetText("+" + std::to_string(rewardedCoin));
}

void WinUIController::LightLabel(int i, bool lit) {
    // Neighbours at either end may not exist; such an index is ignored so that callers need no
    // check.
    if (i < 0 || i >= static_cast<int>(_multiplierTextTransformArray.size())) return;
    if (engine::Text* t = _multiplierTextTransformArray[static_cast<std::size_t>(i)].get())
        t->SetColor(lit ? engine::Color::White() : startTextColor);
}

float WinUIController::MarkerX() const {
    const engine::RectTransform* rt = _triangle.get();
    return rt ? rt->anchoredPosition().x : 0.0f;
}

float WinUIController::OffsetX(int i) const {
    // Indexes without a range check, so the caller must have tested `i`, as ControlFirstEnter
    // does.
    const engine::RectTransform* rt = _offsets[static_cast<std::size_t>(i)].get();
    return rt ? rt->anchoredPosition().x : 0.0f;
}

// Reports the moment the marker passes boundary `i`, once per pass. Besides the position it
// requires `i` to be the direct neighbour of currentOffset in the direction of travel, so a
// boundary already passed does not fire on each update.
bool WinUIController::ControlFirstEnter(int i, bool isRight) {
    if (i < 0 || i >= static_cast<int>(_offsets.size())) return false;
    const float x = MarkerX();
    if (isRight ? (x > OffsetX(i) && i == currentOffset + 1) : (x < OffsetX(i) && i == currentOffset - 1)) {
        // Moves the state on, so the call is not a pure test: a caller that gets true must handle
        // the crossing.
        currentOffset = i;
        return true;
    }
    return false;
}

void WinUIController::OnRightUpdate() {
    const int count = static_cast<int>(_offsets.size());
    for (int i = 0; i < count; ++i) {
        // At most one boundary is handled per update. If the marker jumped over two, the next
        // update takes the second, so no label is left lit.
        if (!ControlFirstEnter(i, true)) continue;
        // Passing boundary 2 unlights zone 1 and lights zone 2. At boundary 0 there is no zone to
        // the left.
        if (i > 0) LightLabel(i - 1, false);
        // A boundary beyond the last zone only marks the end of the bar: the zone before it is
        // unlit and no new one is taken.
        if (i < kMultiplierCount && i < static_cast<int>(multipliersArray.size())) {
            TakeZone(i);
            LightLabel(i, true);
        }
        return;
    }
}

void WinUIController::OnLeftUpdate() {
    // Boundary 0 is never tested on the way left: the leftmost zone stays lit at the turn.
    for (int i = static_cast<int>(_offsets.size()) - 1; i >= 1; --i) {
        if (!ControlFirstEnter(i, false)) continue;
        // Going left, boundary `i` is the left edge of zone `i`, so passing boundary 3 leaves zone
        // 3 and enters zone 2.
        if (i <= kMultiplierCount - 1) LightLabel(i, false);
        TakeZone(i - 1);
        LightLabel(i - 1, true);
        return;
    }
}

engine::Routine WinUIController::Sweep() {
    // Waits a frame before the positions are read for the first tween.
    co_await engine::NextFrame();
    engine::RectTransform* marker = _triangle.get();
    // Start has already taken zone 0, so a bar that cannot sweep still offers the first
    // multiplier.
    if (!marker || !_startPos || !_endPos || _offsets.empty()) {
        engine::Debug::LogWarning("WinUIController: the multiplier bar is incomplete; the marker does not sweep");
        co_return;
    }
    // The tween callbacks hold this Ref, so an update after the page is destroyed finds null and
    // does nothing.
    engine::Ref<WinUIController> self(this);
    while (true) {
        if (_multiplierClicked) co_return;
        BeginRightPass();
        // Fetched again after each wait, because the marker or its end points may have been
        // destroyed meanwhile.
        if (!(marker = _triangle.get()) || !_endPos) co_return;
        markerTween_ = engine::DOAnchorPosX(marker, _endPos->anchoredPosition().x, _goTime)
                           .SetEase(engine::Ease::InOutQuad)
                           .OnUpdate([self] {
                               if (WinUIController* w = self.get()) w->OnRightUpdate();
                           });
        // Waits as long as the tween runs, so the way back starts when the marker has arrived.
        co_await engine::WaitForSeconds(_goTime);
        BeginLeftPass();
        // A claim during the right pass has killed the tween; no new one may start, or the marker
        // would leave the zone being claimed. The loop's first test then ends the routine.
        if (!_multiplierClicked) {
            if (!(marker = _triangle.get()) || !_startPos) co_return;
            markerTween_ = engine::DOAnchorPosX(marker, _startPos->anchoredPosition().x, _goTime)
                               .SetEase(engine::Ease::InOutQuad)
                               .OnUpdate([self] {
                                   if (WinUIController* w = self.get()) w->OnLeftUpdate();
                               });
        }
        co_await engine::WaitForSeconds(_goTime);
    }
}

// Stages the page: the first page grows and holds for two seconds, then shrinks back to its place
// while the second page opens. The objects are fetched again after the waits, since they may be
// gone by then.
engine::Routine WinUIController::Reveal() {
    engine::GameObject* second = _secondPage.get();
    engine::GameObject* first = _firstPage.get();
    if (second) {
        second->SetActive(false);
        second->transform()->SetLocalScale({0, 0, 0});
    }
    engine::Vector3 firstHome{};
    if (first) {
        first->SetActive(true);
        // The home position is saved before the page is moved, so the later tween can bring it
        // back.
        firstHome = first->transform()->localPosition();
        first->transform()->SetLocalPosition({firstHome.x, -163.0f, firstHome.z});
    }
    if (engine::GameObject* effect = _effectGo.get()) effect->SetActive(true);
    co_await engine::NextFrame();

    const int n = CurrentGameLevel() + 1;
    // Checkpoints are logged only for the first four levels, so GameLevel 3 is the last to report.
    if (n <= 4) Checkpoint(n, "BestScoreAnimationComplete");
    if ((first = _firstPage.get()))
        engine::DOScale(first->transform(), first->transform()->localScale() + engine::Vector3(0.2f), 0.3f).SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds(2.0f);

    if (engine::GameObject* effect = _effectGo.get()) {
        engine::Ref<engine::GameObject> effectRef(effect);
        engine::DOScale(effect->transform(), 0.0f, 0.5f).SetEase(engine::Ease::Linear).OnComplete([effectRef] {
            if (engine::GameObject* e = effectRef.get()) e->SetActive(false);
        });
    }
    if ((first = _firstPage.get())) {
        // Takes off the 0.2 added above. It is relative to the current scale, so the first tween
        // must have ended, which the two-second wait allows for.
        engine::DOScale(first->transform(), first->transform()->localScale() - engine::Vector3(0.2f), 0.5f).SetEase(engine::Ease::Linear);
        engine::DOLocalMove(first->transform(), firstHome, 0.5f).SetEase(engine::Ease::Linear);
    }
    // Shorter than the 0.5-second shrink, so the two pages overlap.
    co_await engine::WaitForSeconds(0.2f);

    if ((second = _secondPage.get())) {
        second->SetActive(true);
        // The checkpoint is logged when the page has reached full size, not when it starts to
        // open.
        engine::DOScale(second->transform(), 1.0f, 0.4f).OnComplete([n] {
            if (n < 5) Checkpoint(n, "RewardsScreenLoaded");
        });
    }
}

void WinUIController::LockClaims(bool locked) {
    // The flag is what the click handlers test; disabling the buttons is the visible part and does
    // not cover a button missing from the list.
    claimsLocked_ = locked;
    for (auto& ref : claimButtons)
        if (engine::Button* b = ref.get()) b->SetInteractable(!locked);
}

void WinUIController::ClickNormalClaim() {
    // One claim per page: the burst takes one amount, so a second claim would leave a video unpaid.
    if (claimsLocked_ || paid_) return;
    // Set before the burst, so a reward event that arrives later is refused in OnRvRewarded. It
    // stays set even if no burst exists to pay the coins.
    paid_ = true;
    LockClaims(true);
    CoinExplotion* burst = CoinExplotion::Instance.get();
    // The coins fly from the button when its start point is set; otherwise the burst uses its own
    // position-free call.
    if (burst && _normalCoinStartPos) burst->AddMoneyExplotion(_normalCoinStartPos->position(), normalCoin);
    else if (burst) burst->AddMoneyExplotion(normalCoin);
    else engine::Debug::LogWarning("WinUIController: no coin burst; the claim is not paid");
    LogRewardCollectedCheckpoint();
    // Only the plain claim leads to the closing ad; the multiplied and free claims do not schedule
    // one.
    if (!gameWinOpened_) {
        gameWinOpened_ = true;
        StartCoroutine(GameWinAdLater());
    }
}

void WinUIController::ClickRewardedButton() {
    if (claimsLocked_ || paid_) return;
    // Stops the amount at the zone showing now, so the reward matches what the player pressed on.
    // A retry after a failed video starts from the same amount.
    _multiplierClicked = true;
    markerTween_.Kill();
    // Keeps the plain claim from being used while the video is on its way.
    LockClaims(true);
    // The model asks for the video right after this call; its failure is not reported, so the
    // claims come back once the slot has no video out and none paid.
    watchedSlot_.clear();
    if (UI::Rvs::HotRvButtonModel* model = _hotRvButtonModel.get())
        watchedSlot_ = std::string(ZQTOOL::ToString(ZQTOOL::AdNameHelp::GetAdName(model->RvFullPlacementName())));
    StartCoroutine(WatchRewardedResult());
}

engine::Routine WinUIController::WatchRewardedResult() {
    // Gives the model time to make its request; a check in the same frame could find nothing
    // waiting and reopen the claims too early.
    co_await engine::NextFrame();
    while (true) {
        const Zq::ADManager* sdk = Zq::ADManager::Instance();
        // Ends the wait when no SDK or slot exists, or when the slot is no longer waiting for its
        // video.
        if (!sdk || watchedSlot_.empty() || !sdk->IsWaiting(watchedSlot_)) break;
        co_await engine::NextFrame();
    }
    // A reward raised in the same frame as the answer is already in.
    co_await engine::NextFrame();
    // After a payment the buttons stay locked for good.
    if (paid_) co_return;
    engine::Debug::Log("WinUIController: the multiplied video paid nothing; the claims are open again");
    LockClaims(false);
}

void WinUIController::ClickNormalFreeButton() {
    if (claimsLocked_ || paid_) return;
    _multiplierClicked = true;
    markerTween_.Kill();
    LockClaims(true);
    // Pays the multiplied amount directly, with no video. With a plain reward of 25 and a
    // multiplier of 3 that is 75 coins.
    RwCoin();
}

void WinUIController::OnRvRewarded(bool) {
    // Also covers a video that ends after the plain claim was paid: the page has then given its
    // one reward.
    if (paid_) {
        engine::Debug::LogWarning("WinUIController: a second multiplied reward on this page is ignored");
        return;
    }
    RwCoin();
}

void WinUIController::RwCoin() {
    // Set before anything else, so WatchRewardedResult, which may still be running, does not
    // unlock the claims.
    paid_ = true;
    LockClaims(true);
    CoinExplotion* burst = CoinExplotion::Instance.get();
    // Unlike the plain claim, this one needs a start point as well as the burst, and pays
    // rewardedCoin as last frozen.
    if (burst && _rewardCoinStartPos) burst->AddMoneyExplotion(_rewardCoinStartPos->position(), rewardedCoin);
    else engine::Debug::LogWarning("WinUIController: no coin burst or start point; the multiplied claim is not paid");
    LogRewardCollectedCheckpoint();
}

engine::Routine WinUIController::GameWinAdLater() {
    // Leaves a second for the coin burst before the ad opens.
    co_await engine::WaitForSecondsRealtime(1.0f);
    ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::game_win);
}

void WinUIController::LogRewardCollectedCheckpoint() {
    const int n = CurrentGameLevel() + 1;
    // Shared by the plain and multiplied claims; paid_ limits it to one entry per page.
    if (n <= 4) Checkpoint(n, "RewardsCollected");
}

#pragma once
// The level-complete reward screen on the win page: the two-page reveal, the plain reward with its
// best-score bonus, the marker sweeping over the multiplier bar, and the three claims (plain,
// multiplied for a video, multiplied for free on the first level). Every claim hands its amount to
// the end-of-level coin burst, which takes one amount per level.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class Text;
class RectTransform;
class Button;
}  // namespace engine

namespace UI::Rvs {
class HotRvButtonModel;
}

class WinUIController : public engine::Component {
public:
    static constexpr int kMultiplierCount = 7;

    engine::Ref<engine::GameObject> _secondPage, _firstPage;
    engine::Ref<engine::GameObject> _effectGo;
    // The zone boundaries, left to right: each zone's left edge, then the last one's right edge.
    std::vector<engine::Ref<engine::RectTransform>> _offsets;
    std::vector<engine::Ref<engine::Text>> _multiplierTextTransformArray;
    engine::Ref<engine::RectTransform> _triangle;
    engine::Ref<engine::RectTransform> _startPos, _endPos;
    float _goTime = 1.2f;
    int currentOffset = -1;
    int normalCoin = 0;
    int rewardedCoin = 0;
    engine::Color startTextColor = engine::Color::White();
    bool _multiplierClicked = false;
    engine::Ref<UI::Rvs::HotRvButtonModel> _hotRvButtonModel;
    engine::Ref<engine::GameObject> FreeRewardedGO;
    engine::Ref<engine::GameObject> defaultMultiplierBar, hotMultiplierBar;
    engine::Ref<engine::Text> _normalCoinText;
    engine::Ref<engine::Text> rvCoinText, hotRvCoinText, _rewardedNormalCoinText;
    engine::Ref<engine::Text> _rewardedCoinText;
    engine::Ref<engine::Transform> _normalCoinStartPos, _rewardCoinStartPos;
    engine::Ref<engine::Text> BestSCoreText;
    static constexpr std::array<int, kMultiplierCount> defaultMultipliersArray{2, 3, 4, 5, 4, 3, 2};
    std::vector<int> hotMultipliersArray;
    std::vector<int> multipliersArray;
    // Every claim button of the page, made non-interactable while one claim is under way.
    std::vector<engine::Ref<engine::Button>> claimButtons;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The plain reward of level index L reaching block `blockMultiplier`.
    static int NormalCoinFor(int level, int blockMultiplier);
    // `multiplier` times `normal`, held at the int range.
    static int Multiplied(int multiplier, int normal);
    // The remote hot list when it is seven or more whole numbers of 1 or more (the first seven);
    // otherwise the default list. Logs when it falls back or cuts the list.
    static std::vector<int> ParseHotMultipliers(const std::string& text);

    void ClickNormalClaim();
    void ClickRewardedButton();
    void ClickNormalFreeButton();
    void OnRvStateChanged(bool isHotRv, bool isAvailable);
    void OnRvRewarded(bool isHotRv);

    void UpdateMultiplierTexts();
    void AdjustRewardedText(int multiplier);
    bool ControlFirstEnter(int i, bool isRight);
    void RwCoin();
    void LogRewardCollectedCheckpoint();

    // One sweep's bookkeeping and its per-update check, as the sweep's tweens call them.
    void BeginRightPass() { currentOffset = -1; }
    void BeginLeftPass() { currentOffset = static_cast<int>(_offsets.size()); }
    void OnRightUpdate();
    void OnLeftUpdate();

    bool Started() const { return started_; }
    bool ClaimsLocked() const { return claimsLocked_; }

private:
    engine::Routine Reveal();
    engine::Routine Sweep();
    engine::Routine GameWinAdLater();
    engine::Routine WatchRewardedResult();
    void ApplyRvState(bool isHotRv);
    // The amount of zone i of the list in use.
    void TakeZone(int i);
    void LightLabel(int i, bool lit);
    void LockClaims(bool locked);
    float MarkerX() const;
    float OffsetX(int i) const;

    engine::Tween markerTween_;
    std::string watchedSlot_;
    int level_ = 0;
    int amountIndex_ = 0;
    bool started_ = false;
    bool stateApplied_ = false;
    bool pendingState_ = false;
    bool pendingHot_ = false;
    bool claimsLocked_ = false;
    bool paid_ = false;
    bool gameWinOpened_ = false;
};

#pragma once
// The 32-row battle pass: level starts add points, filled rows open their free and golden cells,
// claims grant into the preference store, and the golden track opens through its shop item.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Image;
class Text;
class UIBurst;
}  // namespace engine

enum class RewardsType {
    money = 0,
    pieceTicket = 1,
    petTicket = 2,
    skinTicket = 3,
    powerBoost = 4,
    rateBoost = 5,
    rangeBoost = 6,
    noAds = 7,
    skipitTicket = 8,
    doubleWeapon = 9,
};

struct RewardsScriptable {
    int type = 0;  // a RewardsType; other values only open the claim page
    std::string Sprite;
    std::string ItemDesc;
    int amount = 0;
    engine::Vector3 imageLocalPos{0, 20, 0};
    engine::Vector3 imageLocalScale{1, 1, 1};
    engine::Vector3 descriptionLocalPos{0, -60, 0};
    engine::Vector3 descriptionLocalScale{1, 1, 1};
    engine::Vector2 WitdhScale{120, 120};
};

// The pass's data: the points per pass level and each row's two rewards.
struct BattlePassData {
    struct Row {
        RewardsScriptable free, gold, goldAlt;
        bool hasGoldAlt = false;
    };
    static constexpr int kRows = 32;
    std::vector<int> levelMaxArray;
    std::vector<Row> rows;

    static BattlePassData BuiltIn();
    // Parses the file's text; nothing when it does not parse or is short of rows or targets.
    static bool Parse(const std::string& text, BattlePassData& out);
    // resources/battlepass/pass.json, or the built-in copy with one log line.
    static BattlePassData Load();
};

class BattlePassManager;

class RewardButton : public engine::Component {
public:
    bool GoldenPassReward = false;
    int rewardOffset = 0;
    engine::Ref<engine::GameObject> ClaimGO, TickGO, LockGO, ClickedGO;
    bool claimable = false;
    bool passBuyed = false;
    RewardsScriptable rewardsScriptable, rewardsScriptableAlt;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardDescription;

    void Start() override;
    void OpenClaimGo();
    void OpenTickGo();
    void OpenLockGo();
    void ClickButton();
    void BuyPass();

    std::string StateKey() const;
    int State() const;

private:
    bool _started = false;
    void Layout();
};

class RewardController : public engine::Component {
public:
    int level = 0;
    engine::Ref<engine::Image> fillableImage;
    engine::Ref<engine::Text> levelText;
    float max = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> currentObjects, lockObjects, claimableObjects;
    engine::Ref<engine::Transform> ScaleObject;
    int currentStatus = 0;
    std::vector<engine::Ref<RewardButton>> rewardButtons;

    void Awake() override;
    void Start() override;
    void SetCurrent();
    void SetFilled();
};

struct RewardItemTypeClass {
    int rewardsType = 0;
    engine::Ref<engine::GameObject> ImageItem;
    std::string StringItem;  // a string-table key
};

class RewardPageController : public engine::Component {
public:
    std::vector<RewardItemTypeClass> rewardItemTypeClasses;
    engine::Ref<engine::Text> Description, RewardName;
    std::vector<engine::Ref<engine::GameObject>> ImageItems;

    void Show(const RewardsScriptable& reward);
};

class BattlePassManager : public engine::Component {
public:
    static inline engine::Ref<BattlePassManager> Instance;
    // Raised when the golden track is unlocked.
    static inline engine::Event<> OnBattlePassBuyying;

    int level = 1;
    bool maxed = false;
    std::vector<int> levelMaxArray;
    int current = 0;
    int mergeMax = 0;
    int nextCountComleted = 0;
    int addingCount = 0;
    int startCurrenPassScore = 0;
    int battlePassMax = 0;
    int nextCurrent = 0;
    engine::Ref<engine::Transform> rewardsParent;
    std::vector<engine::Ref<RewardController>> rewards;
    engine::Ref<RewardController> currentRewardController;
    bool processing = false;
    engine::Ref<engine::UIBurst> pointParticles;
    engine::Ref<engine::Image> progressingFilling;
    engine::Ref<engine::Text> progressingText;
    engine::Ref<engine::Transform> keyImage;
    engine::Ref<engine::GameObject> BattlePassButton, ClaiblaIcon, ActivateButton;
    engine::Ref<engine::GameObject> MainParent;
    engine::Ref<engine::Image> FillableImage;
    engine::Ref<engine::Text> scoreText, levelText;
    engine::Ref<engine::Image> InfoPage;
    engine::Ref<engine::GameObject> InfoPageTaptoContinue;
    engine::Ref<engine::GameObject> ClaimItemPage;
    engine::Ref<RewardPageController> rewardPage;
    engine::Ref<engine::GameObject> GoldPassPanel;

    void Awake() override;
    void Start() override;

    static bool FeatureOn();

    void AddProgress();
    void StatusButton(bool status);
    void OnBattlePassPurchased(int battlePassIndex);
    void OpenBattlePassPage();
    void ClosePage();
    void OpenInfoPage();
    void CloseInfoPage();
    void CloseClaimItemPage();
    void OpenGoldPassPanel();
    void CloseGoldPassPanel();
    void Add(int start, int count);
    void RefreshClaimIcon();
    void OpenClaimPage(const RewardsScriptable& reward);

    // Grants one claim into the preference store.
    static void Grant(const RewardsScriptable& reward);

    // One step of the home bar: from, to, of a target.
    struct FillSegment {
        int from = 0, to = 0, max = 0;
    };
    // The whole home fill of one level start, worked out at once.
    struct Fill {
        int passLevel = 1;
        int score = 0;
        std::vector<int> batches;
        std::vector<int> filledRows;
        std::vector<FillSegment> segments;
    };
    static Fill ComputeFill(const std::vector<int>& levelMaxArray, int passLevel, int score,
                            const std::function<int()>& drawBatch);

private:
    std::vector<FillSegment> _pending;
    void HomeFill();
    void PlaySegment(std::size_t i);
    void PulseKey();
    void ShowHome(int value, int max);
    RewardController* Row(int index) const;
    int Target(int passLevel) const;
};

// The golden track's item panel: videos on the item's own slot until its counter reaches the
// item's count, then the golden track opens.
class GoldPassPanel : public engine::Component {
public:
    std::string productID = "battle_pass_gold";
    int MaxAD = 10;
    std::string AdCounterKey = "TARNHOLME_2";
    engine::Ref<engine::Text> buyButtonText;
    engine::Ref<engine::GameObject> buyButton;

    void OnEnable() override;
    void PurchaseButtonClicked();
    void Refresh();
    int Counter() const;
};

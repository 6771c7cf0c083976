/*
 * Connects authored assets, running missions and payouts through small interfaces.
 * `MissionFactory` and `MissionData` copy their settings into `MissionTerms`, which a mission then
 * owns, so later edits to the asset's plain fields do not reach it, while tiers, rewards, costs
 * and custom data stay shared. A caller builds a mission, calls `Init`, listens to its events and
 * finally calls `Claim`. `MissionBase` covers terms and claiming, `CountedObjectiveMission` adds a
 * number to reach, and the event counter feeds that number from a saved count.
 */
#pragma once
// The package's missions: counted goals with a tier, an optional reward and optional skip or
// replace terms, built from authored data under a domain that prefixes their ids. Progress is
// counted from a named data event and kept in saved values, so a mission resumes after a restart.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Curves.h"
#include "engine/DataAsset.h"
#include "engine/Event.h"
#include "platform/publisher/IdentifiedDataAsset.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

// Declared only, since the header just holds pointers to it; code that reads its fields needs the
// full definition.
class CurrencyData;
class IMission;
class MissionTier;

// Missions carry the skip and replace settings and report them; counting and claiming do not
// depend on them.
enum class MissionSkipMode { None = 0, Skip = 1, Replace = 2 };
enum class MissionSkipType { RewardVideo = 0, Currency = 1, Both = 2 };
enum class MissionReplaceType { RewardVideo = 0, Currency = 1, Both = 2 };
enum class RemoteConfigCurrencyCostType { Fixed = 0, Difficulty = 1, RemainingFixed = 2, RemainingDifficulty = 3 };

// ---- rewards ---------------------------------------------------------------------------------

class ICurrencyRewardHandler {
public:
    virtual ~ICurrencyRewardHandler() = default;
    // `source` is the object the reward comes from (a screen point for the flight), may be null.
    virtual void Get(engine::Object* source, const std::shared_ptr<CurrencyData>& currency, int amount) = 0;
};

// A payout strategy shared between missions. It receives the mission on each claim and so needs no
// state for a particular one.
class MissionReward : public engine::DataAsset {
public:
    virtual std::string Icon() const = 0;
    virtual void Get(IMission& mission, engine::Object* source) = 0;
};

// Leaves the actual crediting to `handler`. Without a handler `Get` does nothing, and without a
// currency the icon is empty.
class CurrencyMissionReward : public MissionReward {
public:
    std::shared_ptr<CurrencyData> currency;
    std::shared_ptr<ICurrencyRewardHandler> handler;
    std::string Icon() const override;
    void Get(IMission& mission, engine::Object* source) override;
};

// Unlike a mission reward, this one is told the amount: `Amount` reports the authored value, while
// `Get` pays what the caller passes.
class MissionTierReward : public engine::DataAsset {
public:
    virtual std::string Icon() const = 0;
    virtual int Amount() const = 0;
    virtual void Get(MissionTier& tier, int amount, engine::Object* source) = 0;
};

class CurrencyMissionTierReward : public MissionTierReward {
public:
    std::shared_ptr<CurrencyData> currency;
    int amount = 0;
    bool useCustomIcon = false;
    std::string icon;
    std::shared_ptr<ICurrencyRewardHandler> handler;
    std::string Icon() const override;
    int Amount() const override { return amount; }
    // The parameter hides the field of the same name; what is paid is the argument, and a caller
    // that wants the authored value passes `Amount()`.
    void Get(MissionTier& tier, int amount, engine::Object* source) override;
};

class IQuestTierRewardHandler {
public:
    virtual ~IQuestTierRewardHandler() = default;
    // Receives no amount, so an implementation has to work it out, for instance from the tier's
    // `questReward`.
    virtual void Get(MissionTier& tier, engine::Object* source) = 0;
    engine::Event<> Rewarded;
};

// A tier is identified by its address. Two assets with equal names are different tiers to the
// factories and price tables.
class MissionTier : public engine::DataAsset {
public:
    std::string displayName;
    std::shared_ptr<MissionTierReward> questReward;
    std::shared_ptr<IQuestTierRewardHandler> questTierRewardHandler;
};

// ---- costs -----------------------------------------------------------------------------------

class IMissionCurrencyCost {
public:
    virtual ~IMissionCurrencyCost() = default;
    virtual std::shared_ptr<CurrencyData> Currency() const = 0;
    // Takes the mission itself, so a price can follow its current progress. The implementations
    // here return 0 when they have no price for a mission, which a caller cannot tell apart from a
    // free one.
    virtual int GetCost(const IMission& mission) const = 0;
};

// Joins the asset and the price interface, leaving `GetCost` to the subclasses. Missions see only
// the interface.
class MissionCurrencyCostBase : public engine::DataAsset, public IMissionCurrencyCost {
public:
    std::shared_ptr<CurrencyData> currencyData;
    std::shared_ptr<CurrencyData> Currency() const override { return currencyData; }
};

// Prices by tier alone; progress makes no difference.
class CostByMissionTier : public MissionCurrencyCostBase {
public:
    struct Entry {
        std::shared_ptr<MissionTier> tier;
        int cost = 0;
    };
    // Searched from the front, so order matters when a tier appears twice.
    std::vector<Entry> costPerTiers;
    int GetCost(const IMission& mission) const override;
};

// The price falls as the mission advances and reaches 0 at the objective.
class CostByRemainingObjective : public MissionCurrencyCostBase {
public:
    // The price of one unit of the objective: 5 on an objective of 20 makes 100 for a mission at
    // zero progress.
    int costPerObjectiveAmount = 0;
    int GetCost(const IMission& mission) const override;
};

// ---- custom data, checks ---------------------------------------------------------------------

class IMissionCustomData {
public:
    // This virtual member makes the type polymorphic, which the `dynamic_cast` in `GetCustomData`
    // needs.
    virtual ~IMissionCustomData() = default;
};

// Reached through `GetCustomData<ChallengeCustomData>()`. Missions built from one asset share the
// same object, so a change made through one of them shows in the others.
class ChallengeCustomData : public IMissionCustomData {
public:
    bool canBeDoubled = false;
    engine::AnimationCurve extraTime = engine::AnimationCurve::Constant(0, 1, 30);
    float time = 30;
};

class IMissionCompletionCheck {
public:
    virtual ~IMissionCompletionCheck() = default;
    // Asked while a mission is being built; the answer is stored in its terms and not asked again.
    virtual bool CanBeCompleted() const = 0;
};
class IMissionCountCondition {
public:
    virtual ~IMissionCountCondition() = default;
    // Asked at each raise of the counted event, so the answer may change during a mission's life.
    // Events refused here are not made up for later.
    virtual bool CanCount() const = 0;
};
// Has the same effect as leaving `useCompletionCheck` off.
class AlwaysAvailable : public IMissionCompletionCheck {
public:
    bool CanBeCompleted() const override { return true; }
};
// Has the same effect as leaving `useCountCondition` off.
class AlwaysCount : public IMissionCountCondition {
public:
    bool CanCount() const override { return true; }
};

// ---- remote configuration --------------------------------------------------------------------

class IMissionRemoteConfig {
public:
    virtual ~IMissionRemoteConfig() = default;
    virtual bool IsOverridingCurrencyCosts() const = 0;
    virtual bool AllowReplaceWithCurrency() const = 0;
    virtual RemoteConfigCurrencyCostType ReplaceWithCurrencyType() const = 0;
    virtual int ReplaceWithCurrencyCostFixed() const = 0;
    virtual int GetReplaceCostForDifficulty(const MissionTier* difficulty) const = 0;
    virtual bool AllowSkipWithCurrency() const = 0;
    virtual RemoteConfigCurrencyCostType SkipWithCurrencyType() const = 0;
    virtual int SkipWithCurrencyCostFixed() const = 0;
    virtual int GetSkipCostForDifficulty(const MissionTier* difficulty) const = 0;
};

// Answers from its own public fields, so a setup can be tried by assigning them.
class DummyMissionRemoteConfig : public IMissionRemoteConfig {
public:
    // These must be the very tier objects the missions carry. Until they are set, the
    // per-difficulty costs come out as 0, whatever the numbers below say.
    std::shared_ptr<MissionTier> lowDifficulty, mediumDifficulty, hardDifficulty;
    bool overrideCurrencyCosts = false;
    bool allowReplaceWithCurrency = false;
    bool allowSkipWithCurrency = false;
    RemoteConfigCurrencyCostType replaceType = RemoteConfigCurrencyCostType::Fixed;
    RemoteConfigCurrencyCostType skipType = RemoteConfigCurrencyCostType::Fixed;
    int replaceFixed = 250, replaceLow = 250, replaceMedium = 500, replaceHard = 1000;
    int skipFixed = 250, skipLow = 250, skipMedium = 500, skipHard = 1000;

    bool IsOverridingCurrencyCosts() const override { return overrideCurrencyCosts; }
    bool AllowReplaceWithCurrency() const override { return allowReplaceWithCurrency; }
    RemoteConfigCurrencyCostType ReplaceWithCurrencyType() const override { return replaceType; }
    int ReplaceWithCurrencyCostFixed() const override { return replaceFixed; }
    int GetReplaceCostForDifficulty(const MissionTier* difficulty) const override;
    bool AllowSkipWithCurrency() const override { return allowSkipWithCurrency; }
    RemoteConfigCurrencyCostType SkipWithCurrencyType() const override { return skipType; }
    int SkipWithCurrencyCostFixed() const override { return skipFixed; }
    int GetSkipCostForDifficulty(const MissionTier* difficulty) const override;
};

// ---- missions --------------------------------------------------------------------------------

class IMission {
public:
    virtual ~IMission() = default;
    // Saved values are named after this id, so it has to be unique among live missions and stable
    // between runs.
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Icon() const = 0;
    // Borrowed from the mission and valid while the mission lives; null when the terms name no
    // tier. The other pointers returned by this interface follow the same rule.
    virtual MissionTier* Tier() const = 0;
    virtual MissionReward* RewardType() const = 0;
    virtual int Reward() const = 0;
    virtual const std::string& Group() const = 0;
    virtual std::string ProgressionInfo() const = 0;
    virtual float ProgressionAmount() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool CanBeClaimed() const = 0;
    // In `MissionBase` this is also true before `Init`, so true does not prove that a reward was
    // paid.
    virtual bool HasBeenClaimed() const = 0;
    virtual bool CanBeCompleted() const = 0;
    virtual MissionSkipMode SkipMode() const = 0;
    virtual MissionSkipType SkipType() const = 0;
    virtual IMissionCurrencyCost* CurrencySkip() const = 0;
    virtual MissionReplaceType ReplaceType() const = 0;
    virtual IMissionCurrencyCost* CurrencyReplace() const = 0;
    virtual IMissionCustomData* CustomData() const = 0;
    // Gives null when there is no custom data or when it is of another type, so the result has to
    // be tested.
    template <class T>
    T* GetCustomData() const {
        return dynamic_cast<T*>(CustomData());
    }
    // Does nothing when the mission is unfinished or already claimed. With `force`, the mission is
    // completed first, where its class supports that.
    virtual void Claim(engine::Object* source, bool force) = 0;
    // Has to run before claiming or counting works; the implementations here accept repeated
    // calls.
    virtual void Init() = 0;
    virtual void Reset() = 0;
    virtual void ForceCompleted() = 0;
    // Stops the listening without touching stored values; a later `Init` picks the mission up
    // again.
    virtual void Dispose() = 0;

    // Raised for progress and for changes of the claimed flag. It can also fire without a new
    // value, since setting the same progress again raises it.
    engine::Event<IMission*> ProgressionChanged;
    // May be raised more than once for one mission, for example again when `Init` loads a finished
    // count, so rewards belong in `Claim` rather than in a listener.
    engine::Event<IMission*> Completed;
    // Raised after the claimed flag is set but before the reward is handed out, so a listener does
    // not yet see the new balance.
    engine::Event<IMission*> Claimed;
};

using MissionPtr = std::shared_ptr<IMission>;
using MissionFilter = std::function<bool(const IMission&)>;

// Everything a mission is built from.
struct MissionTerms {
    // Already includes the domain prefix by the time a mission receives it.
    std::string id;
    std::string name;
    std::string icon;
    std::shared_ptr<MissionTier> tier;
    std::shared_ptr<MissionReward> rewardType;
    // The amount that `rewardType` reads back on a claim; it pays nothing when that is null.
    int reward = 0;
    std::string group;
    // Reported to callers only: counting, forcing and claiming go on regardless of it.
    bool canBeCompleted = true;
    MissionSkipMode skipMode = MissionSkipMode::None;
    MissionSkipType skipType = MissionSkipType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> currencySkip;
    MissionReplaceType replaceType = MissionReplaceType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> currencyReplace;
    std::shared_ptr<IMissionCustomData> customData;
};

// Holds the terms and the claimed flag but leaves `IsCompleted` open, so it stays abstract. The
// claim rules rest on that one answer from the subclass.
class MissionBase : public IMission {
public:
    explicit MissionBase(MissionTerms terms) : t_(std::move(terms)) {}
    ~MissionBase() override;

    const std::string& Id() const override { return t_.id; }
    const std::string& Name() const override { return t_.name; }
    const std::string& Icon() const override { return t_.icon; }
    MissionTier* Tier() const override { return t_.tier.get(); }
    MissionReward* RewardType() const override { return t_.rewardType.get(); }
    int Reward() const override { return t_.reward; }
    const std::string& Group() const override { return t_.group; }
    std::string ProgressionInfo() const override { return {}; }
    // All or nothing by default; missions with measurable progress override it.
    float ProgressionAmount() const override { return IsCompleted() ? 1.0f : 0.0f; }
    // False before `Init`, because `HasBeenClaimed` answers true until then.
    bool CanBeClaimed() const override { return IsCompleted() && !HasBeenClaimed(); }
    bool HasBeenClaimed() const override;
    void SetHasBeenClaimed(bool claimed);
    bool CanBeCompleted() const override { return t_.canBeCompleted; }
    MissionSkipMode SkipMode() const override { return t_.skipMode; }
    MissionSkipType SkipType() const override { return t_.skipType; }
    IMissionCurrencyCost* CurrencySkip() const override { return t_.currencySkip.get(); }
    MissionReplaceType ReplaceType() const override { return t_.replaceType; }
    IMissionCurrencyCost* CurrencyReplace() const override { return t_.currencyReplace.get(); }
    IMissionCustomData* CustomData() const override { return t_.customData.get(); }
    // For callers that need to keep the tier alive beyond the mission; `Tier()` gives only a
    // borrowed pointer.
    const std::shared_ptr<MissionTier>& TierAsset() const { return t_.tier; }

    void Claim(engine::Object* source, bool force) override;
    void Init() override;
    void Reset() override;
    // Empty here, so a forced claim on a subclass that does not override it still stops at the
    // completion check.
    void ForceCompleted() override {}
    void Dispose() override {}

protected:
    void TriggerProgressionChanged() { ProgressionChanged.Invoke(this); }
    void TriggerCompleted() { Completed.Invoke(this); }

private:
    MissionTerms t_;
    // Null until `Init`, and that null is what marks the mission as uninitialized.
    std::unique_ptr<publisher::SavedValue<bool>> claimed_;
};

// Keeps its progress in memory only: `Init` puts it back to 0. A subclass that should resume has
// to store the count itself, as the event counter does.
class CountedObjectiveMission : public MissionBase {
public:
    CountedObjectiveMission(MissionTerms terms, int objective);

    int Objective() const { return objective_; }
    // Capped at the objective. For the uncapped count of an event-counting mission use
    // `Counter()`.
    int CurrentProgress() const { return currentProgress_; }
    void SetCurrentProgress(int v);
    std::string ProgressionInfo() const override;
    // An objective of 0 or less counts as reached.
    float ProgressionAmount() const override;
    // Derived from the two numbers on each call, so lowering the progress makes the mission
    // unfinished again.
    bool IsCompleted() const override { return currentProgress_ >= objective_; }
    void Init() override;
    void Reset() override;
    void ForceCompleted() override;

private:
    int objective_;
    int currentProgress_ = 0;
};

// Two steps lead from event to progress: the event raises the saved counter, and the counter's
// change sets the progress. `Init` links both, `Dispose` cuts both. The callbacks capture `this`,
// so the object must stay at its address while subscribed.
class EventCounterCountedObjectiveMission : public CountedObjectiveMission {
public:
    EventCounterCountedObjectiveMission(MissionTerms terms, int objective, std::string eventToCount,
                                        std::function<bool()> countPredicate);
    ~EventCounterCountedObjectiveMission() override;

    const std::string& EventToCount() const { return event_; }
    // The stored count, which may run past the objective; 0 before Init.
    int Counter() const { return counter_ ? counter_->Value() : 0; }
    void Init() override;
    void Reset() override;
    // Writes the objective into the saved counter as well, so the mission is still complete after
    // a restart.
    void ForceCompleted() override;
    void Dispose() override;

private:
    void OnEvent();
    // Empty means no subscription, which leaves the counter to be moved by other means.
    std::string event_;
    // An empty function lets each event count.
    std::function<bool()> predicate_;
    std::unique_ptr<publisher::SavedValue<int>> counter_;
    // Whether each subscription is active tells `Init` if it has to subscribe again.
    engine::Subscription eventSubscription_;
    engine::Subscription counterSubscription_;
};

// ---- authored sources ------------------------------------------------------------------------

struct MissionObjective {
    int objective = 0;
    // Compared by address with the requested tier; null is found only by a request for null.
    std::shared_ptr<MissionTier> tier;
};

// One asset describes a family of missions that share label, reward rule and terms and differ in
// objective and tier.
class MissionFactory : public engine::DataAsset {
public:
    enum class MissionRewardMode { PerObjectiveAmount = 0, Fixed = 1 };
    std::string formattedLabel;
    std::vector<MissionObjective> objectives;
    std::string group;
    bool hasReward = true;
    std::shared_ptr<MissionReward> reward;
    // Decides which of the two numbers below is used: `rewardPerCount` times the objective, or
    // `rewardAmount` as it stands.
    MissionRewardMode rewardMode = MissionRewardMode::PerObjectiveAmount;
    int rewardPerCount = 0;
    int rewardAmount = 0;
    MissionSkipMode skipMode = MissionSkipMode::None;
    MissionSkipType skipType = MissionSkipType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> skipWithCurrency;
    MissionReplaceType replaceType = MissionReplaceType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> replaceWithCurrency;
    // While false, missions get no custom data even if `customData` is set.
    bool hasCustomData = false;
    std::shared_ptr<IMissionCustomData> customData;

    int GetRewardAmount(int objective) const;
    // Builds new, uninitialized missions on each call. Two calls with the same arguments yield
    // separate objects with equal ids, so a caller should initialize just the ones it keeps.
    virtual std::vector<MissionPtr> GetAllPossibleMissions(const std::string& domain, const MissionTier* tier) const = 0;
};

class EventCounterMissionFactory : public MissionFactory {
public:
    std::string icon;
    std::string eventToCount;
    bool useCompletionCheck = false;
    // Consulted only when its flag is set; flag without object counts as no check. The count
    // condition below works the same way.
    std::shared_ptr<IMissionCompletionCheck> CompletionCheck;
    bool useCountCondition = false;
    std::shared_ptr<IMissionCountCondition> CountCondition;

    std::vector<MissionPtr> GetAllPossibleMissions(const std::string& domain, const MissionTier* tier) const override;
};

class MissionData;

class IMissionCreator {
public:
    virtual ~IMissionCreator() = default;
    virtual MissionPtr Create(const std::string& domain, const MissionData& data) const = 0;
};

// Describes a single mission, whereas a factory describes a family. The kind of mission comes from
// `missionCreator`, so new kinds need no change here.
class MissionData : public publisher::IdentifiedDataAsset {
public:
    bool useCustomIdentifier = false;
    std::string identifier;
    std::string formattedLabel;
    std::string icon;
    std::string group;
    int objective = 0;
    std::shared_ptr<MissionTier> tier;
    std::shared_ptr<IMissionCreator> missionCreator;
    bool hasReward = true;
    std::shared_ptr<MissionReward> rewardType;
    int reward = 0;
    MissionSkipMode skipMode = MissionSkipMode::None;
    MissionSkipType skipType = MissionSkipType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> currencySkip;
    MissionReplaceType replaceType = MissionReplaceType::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> currencyReplace;
    bool hasCustomData = false;
    std::shared_ptr<IMissionCustomData> customData;

    std::string Id() const;
    std::string Name() const;
    // The terms of a mission built from this asset under a domain.
    MissionTerms Terms(const std::string& domain, bool canBeCompleted) const;
    MissionPtr CreateMission(const std::string& domain) const;
};

// Supplies the event and the checks, while id, objective and terms come from the data passed in.
// One creator can therefore serve several `MissionData` assets.
class EventCounterMissionCreator : public IMissionCreator {
public:
    std::string eventToCount;
    bool useCompletionCheck = false;
    std::shared_ptr<IMissionCompletionCheck> CompletionCheck;
    bool useCountCondition = false;
    std::shared_ptr<IMissionCountCondition> CountCondition;
    MissionPtr Create(const std::string& domain, const MissionData& data) const override;
};

}  // namespace VorlaGames::Internal::MetaSystems

/*
 * Pays out claimed missions, prices skips and replaces, and moves missions from stored state to
 * completion. A source (a mission factory or a `MissionData` asset) fills a `MissionTerms` and
 * wraps it in an event-counting mission, which stays inert until `Init` creates its saved values
 * and subscriptions. From then on a data event raises the saved counter, the counter's change sets
 * the progress, and progress at the objective raises `Completed`. `Claim` then marks the mission
 * claimed and hands it to its reward asset. Tiers are matched by address throughout, so the same
 * `MissionTier` object has to be used by missions, price tables and callers.
 */
#include "metagame/Missions.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Format.h"
#include "metagame/CurrencyData.h"

namespace VorlaGames::Internal::MetaSystems {

// ---- rewards ---------------------------------------------------------------------------------

std::string CurrencyMissionReward::Icon() const { return currency ? currency->icon : std::string(); }

std::string CurrencyMissionTierReward::Icon() const {
    // The flag alone decides: with it set, an empty custom icon is returned as it is and the
    // currency's icon is not consulted.
    if (useCustomIcon) return icon;
    return currency ? currency->icon : std::string();
}

void CurrencyMissionReward::Get(IMission& mission, engine::Object* source) {
    // The amount comes from the mission, not from this asset, so one reward asset can serve
    // missions that pay different sums.
    if (handler) handler->Get(source, currency, mission.Reward());
}

void CurrencyMissionTierReward::Get(MissionTier&, int amountToGive, engine::Object* source) {
    if (handler) handler->Get(source, currency, amountToGive);
}

// ---- costs -----------------------------------------------------------------------------------

int CostByMissionTier::GetCost(const IMission& mission) const {
    // The first matching entry wins, so a later duplicate of a tier has no effect. An entry
    // without a tier matches a mission without one.
    for (const Entry& e : costPerTiers)
        if (e.tier.get() == mission.Tier()) return e.cost;
    engine::Debug::LogWarning(engine::Format("No cost found for tier {0}", mission.Tier() ? mission.Tier()->name() : "null"));
    return 0;
}

// Charges for the part of the objective still to do. With an objective of 20, a unit cost of 5 and
// progress 15, the total is 100, the open share 0.25 and the cost 25. A finished mission costs 0,
// and so does one that is not a counted mission.
int CostByRemainingObjective::GetCost(const IMission& mission) const {
    const auto* counted = dynamic_cast<const CountedObjectiveMission*>(&mission);
    if (!counted) return 0;
    const double total = static_cast<double>(counted->Objective()) * costPerObjectiveAmount;
    const double cost = std::nearbyint((1.0 - static_cast<double>(counted->ProgressionAmount())) * total);
    if (!std::isfinite(cost)) return 0;
    // Keeps the price between 0 and the full total even if progress lies below 0. The bounds are
    // sorted because a negative unit cost makes the total negative, and `std::clamp` requires the
    // low bound first.
    return static_cast<int>(std::clamp(cost, std::min(0.0, total), std::max(0.0, total)));
}

int DummyMissionRemoteConfig::GetReplaceCostForDifficulty(const MissionTier* d) const {
    // Testing `d` first keeps a null tier from matching a slot that was left unset; null and
    // unknown tiers cost 0. If one tier fills two slots, the earlier test decides.
    if (d && d == lowDifficulty.get()) return replaceLow;
    if (d && d == mediumDifficulty.get()) return replaceMedium;
    if (d && d == hardDifficulty.get()) return replaceHard;
    return 0;
}

int DummyMissionRemoteConfig::GetSkipCostForDifficulty(const MissionTier* d) const {
    if (d && d == lowDifficulty.get()) return skipLow;
    if (d && d == mediumDifficulty.get()) return skipMedium;
    if (d && d == hardDifficulty.get()) return skipHard;
    return 0;
}

// ---- MissionBase -----------------------------------------------------------------------------

MissionBase::~MissionBase() = default;

// Before `Init` there is no saved flag and the answer is true, which keeps `Claim` and
// `CanBeClaimed` from acting on a mission whose stored state is not there yet.
bool MissionBase::HasBeenClaimed() const { return !claimed_ || claimed_->Value(); }

void MissionBase::SetHasBeenClaimed(bool claimed) {
    if (!claimed_) {
        engine::Debug::LogWarning(
            engine::Format("Cannot set claimed status of mission {0} because it is not initialized", Id()));
        return;
    }
    claimed_->SetValue(claimed);
    // Claiming is announced through the progress event too, so one listener can refresh both.
    TriggerProgressionChanged();
}

void MissionBase::Init() {
    // An existing saved value marks the mission as initialized; repeated calls keep it and do not
    // register a second one.
    if (claimed_) return;
    claimed_ = std::make_unique<publisher::SavedValue<bool>>(Id() + "_Claimed", false);
    publisher::Persistence::Register(*claimed_);
}

void MissionBase::Reset() {
    // The flag must exist before it can be cleared; otherwise `SetHasBeenClaimed` would only log a
    // warning.
    Init();
    SetHasBeenClaimed(false);
}

void MissionBase::Claim(engine::Object* source, bool force) {
    // Forcing may raise `Completed`, and a listener may claim from there. The check below runs
    // afterwards, so such a nested claim is not paid twice.
    if (force) ForceCompleted();
    if (!IsCompleted() || HasBeenClaimed()) return;
    // Set before the event and the payout, so a listener that calls `Claim` again is turned away
    // by the check above. The reward comes last, after the `Claimed` listeners have run.
    SetHasBeenClaimed(true);
    Claimed.Invoke(this);
    if (MissionReward* r = RewardType()) r->Get(*this, source);
}

// ---- counted ---------------------------------------------------------------------------------

CountedObjectiveMission::CountedObjectiveMission(MissionTerms terms, int objective)
    : MissionBase(std::move(terms)), objective_(objective) {
    currentProgress_ = 0;
}

// Caps progress at the objective but sets no lower limit. `Completed` is raised on each call that
// ends at the objective, not just on the first, so listeners have to cope with repeats. With an
// objective of 0, even setting 0 completes the mission.
void CountedObjectiveMission::SetCurrentProgress(int v) {
    currentProgress_ = std::min(v, objective_);
    TriggerProgressionChanged();
    if (IsCompleted()) TriggerCompleted();
}

std::string CountedObjectiveMission::ProgressionInfo() const {
    return engine::Format("{0}/{1}", currentProgress_, objective_);
}

float CountedObjectiveMission::ProgressionAmount() const {
    if (objective_ <= 0) return 1.0f;
    return static_cast<float>(currentProgress_) / static_cast<float>(objective_);
}

void CountedObjectiveMission::Init() {
    MissionBase::Init();
    SetCurrentProgress(0);
}

void CountedObjectiveMission::Reset() {
    // `Init` is virtual: for an event-counting mission this also restores the subscriptions that
    // `Dispose` or `ForceCompleted` ended.
    Init();
    SetHasBeenClaimed(false);
    SetCurrentProgress(0);
}

void CountedObjectiveMission::ForceCompleted() {
    SetCurrentProgress(objective_);
    Dispose();
}

// ---- event counter ---------------------------------------------------------------------------

EventCounterCountedObjectiveMission::EventCounterCountedObjectiveMission(MissionTerms terms, int objective,
                                                                         std::string eventToCount,
                                                                         std::function<bool()> countPredicate)
    : CountedObjectiveMission(std::move(terms), objective),
      event_(std::move(eventToCount)),
      predicate_(std::move(countPredicate)) {}

// Both subscriptions capture `this`, so they are ended before the members they use are destroyed.
EventCounterCountedObjectiveMission::~EventCounterCountedObjectiveMission() { Dispose(); }

void EventCounterCountedObjectiveMission::Init() {
    MissionBase::Init();
    SetCurrentProgress(0);
    // Counted once per raise: a second Init while subscribed changes nothing.
    if (!eventSubscription_.Active() && !event_.empty())
        eventSubscription_ = publisher::DataEvent::Named(event_).Subscribe([this](engine::Object*) { OnEvent(); });
    if (!counter_) {
        counter_ = std::make_unique<publisher::SavedValue<int>>(Id() + "_EventCounter", 0);
        publisher::Persistence::Register(*counter_);
    }
    // The saved counter drives the progress, so code that changes the count goes through it and
    // the progress follows.
    if (!counterSubscription_.Active())
        counterSubscription_ = counter_->Changed.Subscribe([this](int n) { SetCurrentProgress(n); });
    // The subscription reports changes only, so the stored count has to be copied in once. With 7
    // stored and an objective of 10, progress goes to 0 above and to 7 here, each step raising
    // `ProgressionChanged`.
    SetCurrentProgress(counter_->Value());
}

void EventCounterCountedObjectiveMission::OnEvent() {
    if (!counter_) return;
    if (predicate_ && !predicate_()) return;
    // Widened before adding, so a full counter stays at INT32_MAX instead of overflowing.
    const long long next = static_cast<long long>(counter_->Value()) + 1;
    counter_->SetValue(static_cast<int>(std::min<long long>(next, INT32_MAX)));
}

void EventCounterCountedObjectiveMission::Reset() {
    CountedObjectiveMission::Reset();
    // Zeroing the progress alone would not last, since the next `Init` would copy the old count
    // back.
    if (counter_) counter_->SetValue(0);
}

void EventCounterCountedObjectiveMission::ForceCompleted() {
    SetCurrentProgress(Objective());
    // Unsubscribing before the counter is written keeps that write from setting the progress and
    // raising `Completed` once more. The write itself makes the completion survive a later `Init`.
    Dispose();
    if (counter_) counter_->SetValue(Objective());
}

void EventCounterCountedObjectiveMission::Dispose() {
    eventSubscription_.Reset();
    counterSubscription_.Reset();
}

// ---- sources ---------------------------------------------------------------------------------

int MissionFactory::GetRewardAmount(int objective) const {
    switch (rewardMode) {
        case MissionRewardMode::Fixed: return rewardAmount;
        case MissionRewardMode::PerObjectiveAmount: {
            // With 3 per count and an objective of 20 the reward is 60. The product is formed in
            // 64 bits and clamped, so large authored numbers saturate.
            const long long v = static_cast<long long>(rewardPerCount) * objective;
            return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
        }
    }
    return 0;
}

std::vector<MissionPtr> EventCounterMissionFactory::GetAllPossibleMissions(const std::string& domain,
                                                                           const MissionTier* tier) const {
    std::vector<MissionPtr> out;
    // One predicate for every mission of the call, decided at each count.
    std::function<bool()> predicate;
    if (useCountCondition && CountCondition) {
        // The predicate holds its own reference, so the condition lives as long as the missions
        // that ask it, even if the factory goes away.
        std::shared_ptr<IMissionCountCondition> condition = CountCondition;
        predicate = [condition] { return condition->CanCount(); };
    }
    for (const MissionObjective& o : objectives) {
        // Passing a null tier selects the objectives that have no tier.
        if (o.tier.get() != tier) continue;
        MissionTerms t;
        // Domain `daily`, asset `Jump` and objective 10 give `daily_Jump_10`. The tier is not part
        // of the id, so objectives within one asset need distinct numbers to keep their saved
        // values apart.
        t.id = engine::Format("{0}_{1}_{2}", domain, name(), o.objective);
        t.name = engine::FormatArgs(formattedLabel, {std::to_string(o.objective)});
        t.icon = icon;
        t.tier = o.tier;
        t.rewardType = reward;
        t.reward = GetRewardAmount(o.objective);
        t.group = group;
        t.skipMode = skipMode;
        t.skipType = skipType;
        t.currencySkip = skipWithCurrency;
        t.replaceType = replaceType;
        t.currencyReplace = replaceWithCurrency;
        t.customData = hasCustomData ? customData : nullptr;
        // Asked once, while the mission is built, and then fixed in its terms. Without the flag or
        // without a check the answer is true.
        t.canBeCompleted = !(useCompletionCheck && CompletionCheck) || CompletionCheck->CanBeCompleted();
        out.push_back(std::make_shared<EventCounterCountedObjectiveMission>(std::move(t), o.objective, eventToCount, predicate));
    }
    return out;
}

std::string MissionData::Id() const {
    // The custom identifier needs both the flag and some text; otherwise the asset's own id is
    // used. The result becomes part of the saved value names, so changing it starts the mission
    // from fresh state.
    if (useCustomIdentifier && !identifier.empty()) return identifier;
    return ID();
}

std::string MissionData::Name() const { return engine::FormatArgs(formattedLabel, {std::to_string(objective)}); }

MissionTerms MissionData::Terms(const std::string& domain, bool canBeCompleted) const {
    MissionTerms t;
    t.id = domain + "_" + Id();
    t.name = Name();
    t.icon = icon;
    t.tier = tier;
    t.rewardType = rewardType;
    t.reward = reward;
    t.group = group;
    t.canBeCompleted = canBeCompleted;
    t.skipMode = skipMode;
    t.skipType = skipType;
    t.currencySkip = currencySkip;
    t.replaceType = replaceType;
    t.currencyReplace = currencyReplace;
    t.customData = customData;
    return t;
}

// Returns null, with a warning, when no creator is set, so callers have to test the result.
MissionPtr MissionData::CreateMission(const std::string& domain) const {
    if (!missionCreator) {
        engine::Debug::LogWarning("MissionData " + name() + " has no mission creator");
        return nullptr;
    }
    return missionCreator->Create(domain, *this);
}

MissionPtr EventCounterMissionCreator::Create(const std::string& domain, const MissionData& data) const {
    // The completion check is evaluated now, whereas the count condition below is evaluated at
    // each event.
    const bool canBeCompleted = !(useCompletionCheck && CompletionCheck) || CompletionCheck->CanBeCompleted();
    std::function<bool()> predicate;
    if (useCountCondition && CountCondition) {
        std::shared_ptr<IMissionCountCondition> condition = CountCondition;
        predicate = [condition] { return condition->CanCount(); };
    }
    return std::make_shared<EventCounterCountedObjectiveMission>(data.Terms(domain, canBeCompleted), data.objective,
                                                                 eventToCount, predicate);
}

}  // namespace VorlaGames::Internal::MetaSystems

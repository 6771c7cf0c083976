/*
 * Moves the player from tier to tier and keeps the place in the save. Generating or restoring
 * missions ends in PickCurrentQuests, and both a claim and a missions update lead to
 * SetClaimedMissionsForTier, which decides whether the tier is finished. A finished tier goes
 * through its reward handler, if it has one, to NextTier, which generates missions again, so these
 * methods can nest. Waits run apart from this: Update looks at them about once a second. Tier and
 * wait look-ups answer null, false or zero while there is no save.
 */
#include "metagame/QuestManager.h"

#include "engine/Time.h"
#include "engine/WallClock.h"

namespace VorlaGames::Internal::MetaSystems {

// ---- save ------------------------------------------------------------------------------------

void QuestsSave::Write(nlohmann::ordered_json& out) const {
    MissionSaveBase::Write(out);
    out["currentTier"] = currentTier;
    out["hasGotRewardForTier"] = hasGotRewardForTier;
    nlohmann::ordered_json waits = nlohmann::ordered_json::array();
    for (const auto& w : waitTimes) {
        nlohmann::ordered_json j;
        j["questId"] = w.questId;
        j["waitTimeStartTicks"] = w.waitTimeStartTicks;
        j["isStarted"] = w.isStarted;
        waits.push_back(std::move(j));
    }
    out["waitTimes"] = std::move(waits);
}

// A missing key leaves its field as it was. A value of the wrong type fails the whole read, though
// fields read before it are already set.
bool QuestsSave::Read(const nlohmann::json& in) {
    if (!MissionSaveBase::Read(in)) return false;
    if (auto it = in.find("currentTier"); it != in.end()) {
        if (!it->is_number_integer()) return false;
        const long long v = it->get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        currentTier = static_cast<int>(v);
    }
    if (auto it = in.find("hasGotRewardForTier"); it != in.end()) {
        if (!it->is_boolean()) return false;
        hasGotRewardForTier = it->get<bool>();
    }
    if (auto it = in.find("waitTimes"); it != in.end()) {
        if (!it->is_array()) return false;
        // Filled apart and moved in after the last entry passes, so one bad entry leaves the old
        // waits whole.
        std::vector<QuestWaitTime> waits;
        for (const auto& j : *it) {
            if (!j.is_object()) return false;
            QuestWaitTime w;
            if (auto f = j.find("questId"); f != j.end()) {
                if (!f->is_string()) return false;
                w.questId = f->get<std::string>();
            }
            if (auto f = j.find("waitTimeStartTicks"); f != j.end()) {
                if (!f->is_number_integer()) return false;
                w.waitTimeStartTicks = f->get<std::int64_t>();
            }
            if (auto f = j.find("isStarted"); f != j.end()) {
                if (!f->is_boolean()) return false;
                w.isStarted = f->get<bool>();
            }
            waits.push_back(std::move(w));
        }
        waitTimes = std::move(waits);
    }
    return true;
}

// ---- manager ---------------------------------------------------------------------------------

void QuestManager::Awake() {
    if (!ClaimInstance(false)) return;
    MissionsUpdated.Add(this, &QuestManager::OnMissionsUpdated);
}

// Null without a save or when the saved index lies outside the list, for instance index 4 with 3
// tiers. Callers take null as no tier.
MissionTier* QuestManager::CurrentTier() const {
    if (!MissionsSave) return nullptr;
    const int i = MissionsSave->currentTier;
    if (i < 0 || i >= static_cast<int>(missionTiers.size())) return nullptr;
    return missionTiers[static_cast<std::size_t>(i)].get();
}

// Never more than the missions that exist: with missionsCount 5 and 3 missions the answer is 3, so
// 3 claims finish the tier.
int QuestManager::MissionsCountForTier() const {
    if (!CurrentTier()) return 0;
    const int current = Missions ? static_cast<int>(Missions->size()) : 0;
    return std::min(missionsCount, current);
}

bool QuestManager::HasReachedLastTier() const {
    return CurrentTier() && !missionTiers.empty() && CurrentTier() == missionTiers.back().get();
}

bool QuestManager::IsMissionForCurrentTier(const IMission& m) const { return m.Tier() && m.Tier() == CurrentTier(); }

std::vector<MissionPtr> QuestManager::GetAllMissions(const MissionFilter& filter) {
    if (!creator) return {};
    return creator->GetAllMissions(Domain, CurrentTier(), [this, filter](const IMission& m) {
        return (!filter || filter(m)) && IsMissionForCurrentTier(m);
    });
}

// The count is not used: a tier gives all its missions at once. The wait entries made here are not
// started yet; BeginWaitTimeForQuest needs them later.
std::vector<MissionPtr> QuestManager::CreateMissions(int, const MissionFilter& filter) {
    std::vector<MissionPtr> all = GetAllMissions(filter);
    if (waitSomeTimeBetweenNewQuests)
        for (const auto& m : all) SetWaitTimeForQuest(*m);
    return all;
}

// Takes the first maxParallelQuests missions, in list order, that are neither completed nor
// claimed. The update it triggers can finish an empty tier and so come back here.
void QuestManager::PickCurrentQuests() {
    CurrentQuests.clear();
    if (Missions)
        for (const auto& m : *Missions) {
            if (static_cast<int>(CurrentQuests.size()) >= maxParallelQuests) break;
            if (!m->IsCompleted() && !m->HasBeenClaimed()) CurrentQuests.push_back(m);
        }
    CurrentQuestsChanged.Invoke();
    TriggerMissionsUpdated();
}

void QuestManager::GenerateNewMissions() {
    MissionManagerBase::GenerateNewMissions();
    PickCurrentQuests();
}

void QuestManager::RestoreTodayMissions() {
    MissionManagerBase::RestoreTodayMissions();
    PickCurrentQuests();
}

void QuestManager::OnMissionsUpdated() {
    SetClaimedMissionsForTier(ClaimedMissionsCount());
    CurrentTierChanged.Invoke(CurrentTier());
    ClaimedMissionsForTierChanged.Invoke(ClaimedMissionsForTier());
}

void QuestManager::SetClaimedMissionsForTier(int n) {
    _claimedMissionsForTier = n;
    ClaimedMissionsForTierChanged.Invoke(n);
    // Still short of the target, such as 2 claims of 3. A tier with no missions has target 0, so
    // it gets past this without a claim.
    if (n < MissionsCountForTier()) {
        SaveToDisk();
        return;
    }
    MissionTier* tier = CurrentTier();
    if (!tier) return;
    // A last tier that yields no mission would regenerate itself for ever.
    if (MissionsCountForTier() == 0 && HasReachedLastTier()) {
        if (!emptyLastTierLogged_)
            engine::Debug::LogWarning("Quests: the last tier " + tier->displayName + " has no missions; staying there");
        emptyLastTierLogged_ = true;
        return;
    }
    // Nested passes are counted in generationDepth_. With 3 tiers the limit is 4, so a fifth
    // nested pass stops here.
    if (generationDepth_ > static_cast<int>(missionTiers.size()) + 1) {
        engine::Debug::LogWarning("Quests: no tier yields a mission; staying at " + tier->displayName);
        return;
    }
    // A reward flag that is already set, perhaps from a run that ended before the next tier began,
    // means no second grant.
    if (!tier->questTierRewardHandler || (MissionsSave && MissionsSave->hasGotRewardForTier)) {
        NextTier();
        return;
    }
    engine::Ref<QuestManager> self(this);
    // Subscribed before Get, so a handler that answers within the call is still heard. The Ref
    // keeps a late answer from reaching a destroyed manager.
    rewardSubscription_ = tier->questTierRewardHandler->Rewarded.Subscribe([self] {
        if (QuestManager* q = self.get()) q->TierRewardHandlerOnRewarded();
    });
    tier->questTierRewardHandler->Get(*tier, QuestTierRewardHandlerSource.get());
}

void QuestManager::TierRewardHandlerOnRewarded() {
    if (MissionTier* tier = CurrentTier()) engine::Debug::Log("Got reward for tier " + tier->displayName);
    // The flag is saved before the tier changes: if the program stops in between, the next run
    // moves on without paying twice.
    if (MissionsSave) MissionsSave->hasGotRewardForTier = true;
    SaveToDisk();
    rewardSubscription_.Reset();
    NextTier();
}

// Steps the index up, or offers the last tier again when resetLastTier is set. Without it the last
// tier is the end, and its reward flag stays set so that it pays once.
void QuestManager::NextTier() {
    if (!CurrentTier() || !MissionsSave) return;
    if (HasReachedLastTier() && !resetLastTier) return;
    if (!HasReachedLastTier()) MissionsSave->currentTier += 1;
    if (resetLastTier) MissionsSave->currentMissions.clear();
    // Cleared before generating, because a new tier that finishes at once reads this flag and
    // would lose its reward.
    MissionsSave->hasGotRewardForTier = false;
    ++generationDepth_;
    GenerateNewMissions();
    --generationDepth_;
}

void QuestManager::OnMissionClaimed(IMission* mission) {
    // The set may be replaced below (a finished tier): hold the current one meanwhile.
    const std::optional<std::vector<MissionPtr>> hold = Missions;
    MissionManagerBase::OnMissionClaimed(mission);
    SetClaimedMissionsForTier(ClaimedMissionsCount());
    std::erase_if(CurrentQuests, [](const MissionPtr& m) { return m->HasBeenClaimed(); });
    // One claim brings in one quest at most: the first in list order that is neither completed nor
    // already current. Its wait starts here, not when the mission was made.
    if (Missions)
        for (const auto& m : *Missions) {
            if (m->IsCompleted()) continue;
            if (std::find(CurrentQuests.begin(), CurrentQuests.end(), m) != CurrentQuests.end()) continue;
            CurrentQuests.push_back(m);
            if (waitSomeTimeBetweenNewQuests) BeginWaitTimeForQuest(*m);
            break;
        }
    CurrentQuestsChanged.Invoke();
}

bool QuestManager::HasRemainingTime(const IMission& m) const {
    if (!MissionsSave) return false;
    for (const auto& w : MissionsSave->waitTimes)
        if (w.questId == m.Id() && w.isStarted) return true;
    return false;
}

// With a 300 second wait begun 100 seconds ago the answer is 200 seconds. It goes below zero once
// the wait is over; with no entry it is zero.
engine::TimeSpan QuestManager::GetRemainingTimeForQuest(const std::string& questId) const {
    if (!MissionsSave) return engine::TimeSpan::Zero();
    for (const auto& w : MissionsSave->waitTimes) {
        if (w.questId != questId) continue;
        const engine::TimeSpan wait = engine::TimeSpan::FromSeconds(secondsToWaitBetweenQuests);
        const engine::TimeSpan elapsed = engine::TimeSpan::FromTicks(engine::WallClock::Now().Ticks() - w.waitTimeStartTicks);
        engine::TimeSpan left = engine::TimeSpan::FromTicks(wait.Ticks() - elapsed.Ticks());
        // A clock set back never lengthens a wait.
        if (left.Ticks() > wait.Ticks()) left = wait;
        return left;
    }
    return engine::TimeSpan::Zero();
}

void QuestManager::SetWaitTimeForQuest(const IMission& m) {
    if (!MissionsSave || HasRemainingTime(m)) return;
    MissionsSave->waitTimes.push_back({m.Id(), 0, false});
}

void QuestManager::BeginWaitTimeForQuest(const IMission& m) {
    if (!MissionsSave) return;
    for (auto& w : MissionsSave->waitTimes) {
        if (w.questId != m.Id()) continue;
        w.waitTimeStartTicks = engine::WallClock::Now().Ticks();
        w.isStarted = true;
        TimerStateChangedForQuest.Invoke(m.Id(), true);
        SaveToDisk();
        return;
    }
}

void QuestManager::EndWaitTimeForQuest(const std::string& questId) {
    if (!MissionsSave) return;
    auto& waits = MissionsSave->waitTimes;
    for (auto it = waits.begin(); it != waits.end(); ++it) {
        if (it->questId != questId) continue;
        waits.erase(it);
        TimerStateChangedForQuest.Invoke(questId, false);
        SaveToDisk();
        return;
    }
}

void QuestManager::CheckWaits() {
    if (!MissionsSave) return;
    // Listeners may change the waits, so the loop runs on a copy, and finished waits are collected
    // and ended after it.
    _questsToEnd.clear();
    for (const auto& w : std::vector<QuestWaitTime>(MissionsSave->waitTimes)) {
        if (!w.isStarted) continue;
        const engine::TimeSpan left = GetRemainingTimeForQuest(w.questId);
        RemainingTimeForQuestChanged.Invoke(w.questId, left);
        if (left.Ticks() <= 0) _questsToEnd.push_back(w.questId);
    }
    for (const std::string& id : std::vector<std::string>(_questsToEnd)) EndWaitTimeForQuest(id);
}

void QuestManager::Update() {
    if (!waitSomeTimeBetweenNewQuests) return;
    // Unscaled time, so waits are also checked while the game is frozen. The sum just paces the
    // checks; the time left comes from the wall clock.
    _timeSinceLastSecondCheck += engine::Time::unscaledDeltaTime();
    if (_timeSinceLastSecondCheck < 1.0f) return;
    _timeSinceLastSecondCheck = 0;
    CheckWaits();
}

}  // namespace VorlaGames::Internal::MetaSystems

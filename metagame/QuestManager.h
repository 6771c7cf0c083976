/*
 * Builds tier progress and waits between quests on the shared mission manager. The public fields
 * hold the tiers and limits, the save holds the tier index, the reward flag and the waits, and the
 * events report changes to listeners. Claims and mission updates drive the tiers, while Update
 * drives the waits.
 */
#pragma once
// Tiered quests: each tier offers its missions, a few at a time as current quests; claiming one
// brings in the next (optionally after a wait). Enough claims finish the tier, its reward is
// granted and the next tier starts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "metagame/MissionLists.h"

namespace VorlaGames::Internal::MetaSystems {

// An entry is made unstarted with tick 0, then stamped with the wall clock when its quest is
// brought in after a claim.
struct QuestWaitTime {
    std::string questId;
    std::int64_t waitTimeStartTicks = 0;
    bool isStarted = false;
};

struct QuestsSave : MissionSaveBase {
    int currentTier = 0;
    bool hasGotRewardForTier = false;
    std::vector<QuestWaitTime> waitTimes;
    void Write(nlohmann::ordered_json& out) const override;
    bool Read(const nlohmann::json& in) override;
};

class QuestManager : public MissionManagerBase<QuestManager, QuestsSave> {
public:
    enum class SkipMode { RewardVideo = 0, Currency = 1, Both = 2 };
    static constexpr const char* Domain = "Quests";

    // The save stores an index into this list, so a changed order moves players to another tier.
    std::vector<std::shared_ptr<MissionTier>> missionTiers;
    bool resetLastTier = false;
    int maxParallelQuests = 3;
    bool waitSomeTimeBetweenNewQuests = false;
    float secondsToWaitBetweenQuests = 300;
    SkipMode timerSkipMode = SkipMode::RewardVideo;
    std::shared_ptr<IMissionCurrencyCost> skipTimeCost;

    std::vector<MissionPtr> CurrentQuests;
    // Handed to the tier's reward handler, together with the tier, when the reward is due.
    engine::Ref<engine::Object> QuestTierRewardHandlerSource;

    engine::Event<> CurrentQuestsChanged;
    engine::Event<int> ClaimedMissionsForTierChanged;
    // Carries null when there is no current tier.
    engine::Event<MissionTier*> CurrentTierChanged;
    engine::Event<std::string, engine::TimeSpan> RemainingTimeForQuestChanged;
    // True when a wait starts, false when its entry is removed.
    engine::Event<std::string, bool> TimerStateChangedForQuest;

    const std::vector<std::shared_ptr<MissionTier>>& MissionTiers() const { return missionTiers; }
    int ClaimedMissionsForTier() const { return _claimedMissionsForTier; }
    void SetClaimedMissionsForTier(int n);
    MissionTier* CurrentTier() const;
    int MissionsCountForTier() const;
    // Also true for a tier without missions, since 0 claims then meet a target of 0.
    bool HasReachTierMissionsCount() const { return ClaimedMissionsForTier() >= MissionsCountForTier(); }
    bool HasReachedLastTier() const;
    bool IsMissionForCurrentTier(const IMission& m) const;
    bool HasRemainingTime(const IMission& m) const;
    engine::TimeSpan GetRemainingTimeForQuest(const std::string& questId) const;
    void SetWaitTimeForQuest(const IMission& m);
    void BeginWaitTimeForQuest(const IMission& m);
    void EndWaitTimeForQuest(const std::string& questId);
    void NextTier();

    std::string SaveKeyName() const override { return "QuestsSave"; }
    std::vector<MissionPtr> GetAllMissions(const MissionFilter& filter) override;
    std::vector<MissionPtr> CreateMissions(int count, const MissionFilter& filter) override;
    void GenerateNewMissions() override;
    void RestoreTodayMissions() override;
    void OnMissionClaimed(IMission* mission) override;

    void Awake() override;
    void Update() override;

private:
    void OnMissionsUpdated();
    void TierRewardHandlerOnRewarded();
    void PickCurrentQuests();
    void CheckWaits();

    int _claimedMissionsForTier = 0;
    float _timeSinceLastSecondCheck = 0;
    // Ids whose wait ran out in the latest check; cleared at the start of the next one.
    std::vector<std::string> _questsToEnd;
    // A tier that yields nothing is passed over; this stops a chain of such tiers.
    int generationDepth_ = 0;
    bool emptyLastTierLogged_ = false;
    // Held while a reward is pending and reset once it has been granted.
    engine::Subscription rewardSubscription_;
};

}  // namespace VorlaGames::Internal::MetaSystems

/*
 * Keeps a fixed number of missions in play and carries them across launches. Init loads the id
 * record from the prefs, then either rebuilds the missions with those ids or, with no current ids,
 * generates a new set. The manager subscribes to each mission it generates or restores, and
 * answers completions and claims by refreshing a counter asset and raising its own events. Derived
 * managers supply the prefs key and the two calls that produce missions; the creator types are the
 * interchangeable sources they can draw on.
 */
#pragma once
// Mission list creators (candidates from factories and mission data, filtered, shuffled, picked)
// and the base of a feature's mission manager, which keeps the ids of its current set in the
// prefs and restores the same missions at the next launch.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "metagame/MetaSingleton.h"
#include "metagame/Missions.h"

namespace VorlaGames::Internal::MetaSystems {

// Create takes a count and GetAllMissions does not, which mirrors the manager's two needs: picking
// a few new missions, and finding again the ones whose ids were saved.
class IMissionListCreator {
public:
    virtual ~IMissionListCreator() = default;
    virtual std::vector<MissionPtr> Create(const std::string& domain, const MissionTier* tier, int count,
                                           const MissionFilter& filter) const = 0;
    virtual std::vector<MissionPtr> GetAllMissions(const std::string& domain, const MissionTier* tier,
                                                   const MissionFilter& filter) const = 0;
};

namespace missionlists {
// In place: for i from 0 to n - 2, j drawn from [i, n - 1].
void Shuffle(std::vector<MissionPtr>& missions);
// At most `count`, at most one per non-empty group, in order.
std::vector<MissionPtr> ExcludeMissionsWithSameGroup(const std::vector<MissionPtr>& missions, int count);
std::vector<MissionPtr> FactoryMissions(const std::vector<std::shared_ptr<MissionFactory>>& factories,
                                        const std::string& domain, const MissionTier* tier);
std::vector<MissionPtr> DataMissions(const std::vector<std::shared_ptr<MissionData>>& missions,
                                     const std::string& domain, const MissionTier* tier);
}  // namespace missionlists

class MissionFactoryListCreator : public IMissionListCreator {
public:
    std::vector<std::shared_ptr<MissionFactory>> factories;
    bool shuffleList = true;
    bool excludeSeveralMissionsWithSameGroup = true;
    std::vector<MissionPtr> Create(const std::string& domain, const MissionTier* tier, int count,
                                   const MissionFilter& filter) const override;
    std::vector<MissionPtr> GetAllMissions(const std::string& domain, const MissionTier* tier,
                                           const MissionFilter& filter) const override;
};

class MissionDataListCreator : public IMissionListCreator {
public:
    std::vector<std::shared_ptr<MissionData>> missions;
    bool shuffleList = true;
    bool excludeSeveralMissionsWithSameGroup = true;
    std::vector<MissionPtr> Create(const std::string& domain, const MissionTier* tier, int count,
                                   const MissionFilter& filter) const override;
    std::vector<MissionPtr> GetAllMissions(const std::string& domain, const MissionTier* tier,
                                           const MissionFilter& filter) const override;
};

class MaxTotalRewardMissionListCreator : public IMissionListCreator {
public:
    int maxReward = 0;
    // Absent factories give an empty list.
    std::optional<std::vector<std::shared_ptr<MissionFactory>>> factories;
    std::vector<std::shared_ptr<MissionData>> missions;
    bool shuffleList = true;
    bool excludeSeveralMissionsWithSameGroup = true;
    int MaxReward() const { return maxReward; }
    void SetMaxReward(int v) { maxReward = v; }
    std::vector<MissionPtr> Create(const std::string& domain, const MissionTier* tier, int count,
                                   const MissionFilter& filter) const override;
    std::vector<MissionPtr> GetAllMissions(const std::string& domain, const MissionTier* tier,
                                           const MissionFilter& filter) const override;
};

// The saved record of a manager.
struct MissionSaveBase {
    // Ids barred from the next pick. The list is rebuilt at each generation, so an id is held back
    // for one round and may then return.
    std::vector<std::string> previousMissions;
    // Ids of the set in play. An empty list makes RestoreTodayMissions generate a set instead of
    // restoring one.
    std::vector<std::string> currentMissions;
    virtual ~MissionSaveBase() = default;
    // Virtual, as Read is, so a derived record can store members of its own beside the two id
    // lists.
    virtual void Write(nlohmann::ordered_json& out) const;
    // False for members of the wrong kind.
    virtual bool Read(const nlohmann::json& in);
};

// TSave must be default-constructible and offer Read, Write and the two id lists of
// MissionSaveBase.
template <class TManager, class TSave>
class MissionManagerBase : public MetaSingleton<TManager> {
public:
    std::shared_ptr<TSave> MissionsSave;
    // Optional. When set, it receives the number of missions that can be claimed now, which leaves
    // out those already claimed.
    std::shared_ptr<publisher::IntValueAsset> completedMissionsCount;
    // Target size of a set. Missions carried over count towards it, so only the difference is
    // requested.
    int missionsCount = 3;
    // Only stored here. The base asks for missions through its own virtual CreateMissions and
    // GetAllMissions.
    std::shared_ptr<IMissionListCreator> creator;
    // Has no value until a set is first restored, generated or assigned, hence the checks before
    // each loop.
    std::optional<std::vector<MissionPtr>> Missions;
    engine::Event<> MissionsUpdated;
    engine::Event<IMission*> MissionClaimed;

    int MissionsCount() const { return missionsCount; }
    const std::shared_ptr<IMissionListCreator>& Creator() const { return creator; }
    int ClaimedMissionsCount() const {
        int n = 0;
        if (Missions)
            for (const auto& m : *Missions) n += (m->IsCompleted() && m->HasBeenClaimed()) ? 1 : 0;
        return n;
    }

    virtual std::string SaveKeyName() const = 0;
    virtual void Init() {
        // The record must be in memory first, because restoring reads its current ids.
        LoadFromDisk();
        RestoreTodayMissions();
    }
    virtual void LoadFromDisk() {
        const std::string key = SaveKeyName();
        MissionsSave = std::make_shared<TSave>();
        // A missing key is the normal first launch: the default record stays and nothing is
        // logged.
        if (!engine::Prefs::HasKey(key)) return;
        const auto parsed = engine::ParseJson(engine::Prefs::GetString(key, "{}"));
        if (!parsed || !parsed->is_object() || !MissionsSave->Read(*parsed)) {
            engine::Debug::LogWarning("Missions: the text under " + key + " does not parse; starting afresh");
            // Replaced as a whole, since a failed Read may already have filled part of the record.
            MissionsSave = std::make_shared<TSave>();
        }
    }
    virtual void SaveToDisk() {
        // Load before saving: with no record in memory, a default one is written over whatever the
        // key holds.
        if (!MissionsSave) MissionsSave = std::make_shared<TSave>();
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        MissionsSave->Write(j);
        engine::Prefs::SetString(SaveKeyName(), engine::DumpJson(j, false));
    }
    virtual void DisposeMissions() {
        if (!Missions) return;
        for (const auto& m : *Missions) {
            // Detached before Dispose, so nothing raised during disposal comes back to this
            // manager. The missions stay in the list, where FindMission can still reach them.
            Unlisten(*m);
            m->Dispose();
        }
    }
    virtual void RefreshCompletedMissionsCounter() {
        int n = 0;
        if (Missions)
            for (const auto& m : *Missions) n += m->CanBeClaimed() ? 1 : 0;
        if (completedMissionsCount) completedMissionsCount->SetValue(n);
    }
    virtual void OnMissionCompleted(IMission* mission) {
        // The mission is still undisposed while the counter asks it whether it can be claimed.
        RefreshCompletedMissionsCounter();
        if (mission) mission->Dispose();
    }
    virtual void OnMissionClaimed(IMission* mission) {
        // The counter is brought up to date first, so MissionClaimed subscribers already read the
        // new value.
        RefreshCompletedMissionsCounter();
        MissionClaimed.Invoke(mission);
    }
    virtual void GenerateNewMissions() {
        if (!MissionsSave) MissionsSave = std::make_shared<TSave>();
        DisposeMissions();
        auto& save = *MissionsSave;
        // Fetched before the previous list is cleared, so an override can still consult that list.
        // The predicate itself later runs on missions that have been disposed.
        const MissionFilter keep = AddToPreviousMissionsPredicate();
        save.previousMissions.clear();
        for (const auto& id : save.currentMissions)
            if (!keep || (FindMission(id) && keep(*FindMission(id)))) save.previousMissions.push_back(id);
        // What was not moved to the previous list is carried over. With current ids a, b, c and a
        // predicate that accepts only a, previous becomes {a} and current {b, c}; without a
        // predicate all three move and current is empty.
        std::erase_if(save.currentMissions, [&](const std::string& id) { return Contains(save.previousMissions, id); });
        // Copied so that the filter owns its ids and does not depend on the record's vectors.
        const std::vector<std::string> previous = save.previousMissions;
        MissionFilter fresh = [previous](const IMission& m) { return !Contains(previous, m.Id()) && m.CanBeCompleted(); };
        std::vector<MissionPtr> next;
        if (save.currentMissions.empty()) {
            next = CreateMissions(missionsCount, fresh);
        } else {
            // Carried-over missions keep their objects and come first. In the example above b and
            // c are reused and 3 - 2 = 1 new mission is requested.
            if (Missions)
                for (const auto& m : *Missions)
                    if (Contains(save.currentMissions, m->Id())) next.push_back(m);
            for (auto& m : CreateMissions(missionsCount - static_cast<int>(save.currentMissions.size()), fresh))
                next.push_back(std::move(m));
        }
        // The old set may be mid-raise (a claim that finished a tier): keep it alive a while.
        if (Missions) retired_ = std::move(*Missions);
        Missions = std::move(next);
        // Runs before the ids are recorded, so changes an override makes to Missions are what gets
        // saved.
        ProcessGeneratedMissions();
        for (const auto& m : *Missions) {
            // The record tells new picks from carried-over ones: an id it lacks is added and its
            // mission is Reset, while a listed one only gets Init.
            if (!Contains(save.currentMissions, m->Id())) {
                save.currentMissions.push_back(m->Id());
                m->Reset();
            } else {
                m->Init();
            }
            // DisposeMissions removed the handlers from carried-over missions as well, so adding
            // them here leaves one subscription each.
            Listen(*m);
        }
        RefreshCompletedMissionsCounter();
        // Saved before the event, so subscribers act on a set that is already recorded.
        SaveToDisk();
        MissionsUpdated.Invoke();
    }
    // A predicate that limits which current ids become the previous ones; none keeps them all.
    virtual MissionFilter AddToPreviousMissionsPredicate() { return nullptr; }
    virtual void ProcessGeneratedMissions() {}
    virtual void RestoreTodayMissions() {
        if (!MissionsSave) MissionsSave = std::make_shared<TSave>();
        DisposeMissions();
        if (MissionsSave->currentMissions.empty()) {
            GenerateNewMissions();
            return;
        }
        const std::vector<std::string> current = MissionsSave->currentMissions;
        if (Missions) retired_ = std::move(*Missions);
        // Order and content come from GetAllMissions; the saved ids act only as a filter, and an
        // id that matches nothing yields no mission.
        Missions = GetAllMissions([current](const IMission& m) { return Contains(current, m.Id()); });
        for (const auto& m : *Missions) {
            // Subscribed before Init, so an event raised while a mission initialises reaches the
            // manager.
            Listen(*m);
            m->Init();
            // A claimed mission is released but stays in the list, which keeps it in
            // ClaimedMissionsCount.
            if (m->IsCompleted() && m->HasBeenClaimed()) m->Dispose();
        }
        RefreshCompletedMissionsCounter();
        MissionsUpdated.Invoke();
    }
    virtual std::vector<MissionPtr> CreateMissions(int count, const MissionFilter& filter) = 0;
    virtual std::vector<MissionPtr> GetAllMissions(const MissionFilter& filter) = 0;

    void SetMissions(std::vector<MissionPtr> missions, bool reset) {
        if (Missions)
            for (const auto& m : *Missions) m->Dispose();
        if (Missions) retired_ = std::move(*Missions);
        Missions = std::move(missions);
        for (const auto& m : *Missions) {
            if (reset) m->Reset();
            else m->Init();
        }
        ProcessGeneratedMissions();
        MissionsUpdated.Invoke();
    }
    void TriggerMissionsUpdated() { MissionsUpdated.Invoke(); }

    void OnDestroy() override {
        if (Missions)
            for (const auto& m : *Missions) {
                // The handlers are bound to this manager, so a mission that someone else still
                // holds must not keep them.
                Unlisten(*m);
                m->Dispose();
            }
    }

protected:
    static bool Contains(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // The pointer is borrowed from Missions; null when the id is not in the set.
    IMission* FindMission(const std::string& id) const {
        if (Missions)
            for (const auto& m : *Missions)
                if (m->Id() == id) return m.get();
        return nullptr;
    }
    void Listen(IMission& m) {
        m.Claimed.Add(this, &MissionManagerBase::HandleClaimed);
        m.Completed.Add(this, &MissionManagerBase::HandleCompleted);
    }
    void Unlisten(IMission& m) {
        m.Claimed.Remove(this, &MissionManagerBase::HandleClaimed);
        m.Completed.Remove(this, &MissionManagerBase::HandleCompleted);
    }

private:
    // The set before the present one, held until the next replacement.
    std::vector<MissionPtr> retired_;
    // Fixed targets for Listen and Unlisten; overrides change the virtual methods these forward
    // to.
    void HandleClaimed(IMission* m) { OnMissionClaimed(m); }
    void HandleCompleted(IMission* m) { OnMissionCompleted(m); }
};

}  // namespace VorlaGames::Internal::MetaSystems

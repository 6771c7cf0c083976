/*
 * Builds lists of missions from factories and from authored mission data, then narrows them to the
 * number asked for. Candidates are gathered for a domain and tier, filtered, optionally shuffled,
 * and then cut to size, with an option to take at most one mission per group. One creator instead
 * picks greedily under a cap on the summed reward. The saved mission ids are written to and read
 * from JSON at the end.
 */
#include "metagame/MissionLists.h"

#include <set>

namespace VorlaGames::Internal::MetaSystems {

namespace missionlists {

// Fisher-Yates: each position swaps with a random one at or after it, and j may equal i, leaving
// the item in place. Testing i + 1 < n skips the last position, which has no partner left, and
// makes empty and one-item lists a no-op.
void Shuffle(std::vector<MissionPtr>& missions) {
    const int n = static_cast<int>(missions.size());
    for (int i = 0; i + 1 < n; ++i) {
        const int j = engine::Random::Range(i, n);  // [i, n - 1]
        std::swap(missions[static_cast<std::size_t>(i)], missions[static_cast<std::size_t>(j)]);
    }
}

// Keeps the first mission of each group in list order; missions with an empty group never exclude
// each other. With groups A, A, none, B and a count of 3, the second A is passed over and the
// result is A, none, B. A count of zero or less gives an empty list.
std::vector<MissionPtr> ExcludeMissionsWithSameGroup(const std::vector<MissionPtr>& missions, int count) {
    std::vector<MissionPtr> out;
    std::set<std::string> groups;
    for (const auto& m : missions) {
        if (static_cast<int>(out.size()) >= count) break;
        if (m->Group().empty()) {
            out.push_back(m);
            continue;
        }
        if (!groups.insert(m->Group()).second) continue;
        out.push_back(m);
    }
    return out;
}

std::vector<MissionPtr> FactoryMissions(const std::vector<std::shared_ptr<MissionFactory>>& factories,
                                        const std::string& domain, const MissionTier* tier) {
    std::vector<MissionPtr> out;
    for (const auto& f : factories) {
        if (!f) continue;
        for (auto& m : f->GetAllPossibleMissions(domain, tier)) out.push_back(std::move(m));
    }
    return out;
}

std::vector<MissionPtr> DataMissions(const std::vector<std::shared_ptr<MissionData>>& missions, const std::string& domain,
                                     const MissionTier* tier) {
    std::vector<MissionPtr> out;
    for (const auto& d : missions) {
        // Tiers match by pointer, so a null tier selects just the data that has no tier set.
        if (!d || d->tier.get() != tier) continue;
        // Null results are dropped here because the later filter and completion checks dereference
        // each entry.
        if (auto m = d->CreateMission(domain)) out.push_back(std::move(m));
    }
    return out;
}

// The filter returns true for missions to keep; an empty filter keeps the whole list.
std::vector<MissionPtr> Filtered(std::vector<MissionPtr> in, const MissionFilter& filter) {
    if (filter) std::erase_if(in, [&](const MissionPtr& m) { return !filter(*m); });
    return in;
}

// Shuffling comes before the cut, so chance decides which missions survive and not just their
// order. Group exclusion does its own counting, so skipped duplicates use up no places.
std::vector<MissionPtr> Pick(std::vector<MissionPtr> candidates, int count, bool shuffle, bool excludeGroups) {
    if (shuffle) Shuffle(candidates);
    if (excludeGroups) return ExcludeMissionsWithSameGroup(candidates, count);
    // A negative count would become a huge size in the cast below.
    if (count < 0) count = 0;
    if (static_cast<int>(candidates.size()) > count) candidates.resize(static_cast<std::size_t>(count));
    return candidates;
}

}  // namespace missionlists

using namespace missionlists;

std::vector<MissionPtr> MissionFactoryListCreator::GetAllMissions(const std::string& domain, const MissionTier* tier,
                                                                  const MissionFilter& filter) const {
    return Filtered(FactoryMissions(factories, domain, tier), filter);
}

std::vector<MissionPtr> MissionFactoryListCreator::Create(const std::string& domain, const MissionTier* tier, int count,
                                                          const MissionFilter& filter) const {
    std::vector<MissionPtr> c = FactoryMissions(factories, domain, tier);
    std::erase_if(c, [](const MissionPtr& m) { return !m->CanBeCompleted(); });
    return Pick(Filtered(std::move(c), filter), count, shuffleList, excludeSeveralMissionsWithSameGroup);
}

std::vector<MissionPtr> MissionDataListCreator::GetAllMissions(const std::string& domain, const MissionTier* tier,
                                                               const MissionFilter& filter) const {
    return Filtered(DataMissions(missions, domain, tier), filter);
}

std::vector<MissionPtr> MissionDataListCreator::Create(const std::string& domain, const MissionTier* tier, int count,
                                                       const MissionFilter& filter) const {
    std::vector<MissionPtr> c = Filtered(DataMissions(missions, domain, tier), filter);
    // The caller's filter has already run here, so it also sees missions that cannot be completed,
    // unlike in the factory creator.
    std::erase_if(c, [](const MissionPtr& m) { return !m->CanBeCompleted(); });
    return Pick(std::move(c), count, shuffleList, excludeSeveralMissionsWithSameGroup);
}

std::vector<MissionPtr> MaxTotalRewardMissionListCreator::GetAllMissions(const std::string& domain, const MissionTier* tier,
                                                                         const MissionFilter& filter) const {
    // A null factory list counts as empty, so the data missions are still returned.
    std::vector<MissionPtr> all = factories ? FactoryMissions(*factories, domain, tier) : std::vector<MissionPtr>{};
    for (auto& m : DataMissions(missions, domain, tier)) all.push_back(std::move(m));
    return Filtered(std::move(all), filter);
}

std::vector<MissionPtr> MaxTotalRewardMissionListCreator::Create(const std::string& domain, const MissionTier* tier,
                                                                 int count, const MissionFilter& filter) const {
    if (!factories) return {};
    // The reference to the caller's filter is used only during this call, while that filter is
    // still alive.
    std::vector<MissionPtr> c = GetAllMissions(domain, tier, [&filter](const IMission& m) {
        return m.CanBeCompleted() && (!filter || filter(m));
    });
    if (shuffleList) Shuffle(c);
    // A stack: the last candidate is looked at first.
    std::vector<MissionPtr> result;
    std::set<std::string> usedGroups;
    long long sum = 0;
    // A rejected candidate is dropped for good, but the search goes on, so a smaller reward
    // further down can still fit. With a cap of 100 and rewards 60, 50, 40 in the order looked at,
    // 60 is taken, 50 would make 110 and is skipped, and 40 reaches exactly 100 and is taken.
    while (!c.empty()) {
        MissionPtr m = c.back();
        c.pop_back();
        const bool overCap = sum + m->Reward() > maxReward;
        const bool groupUsed =
            excludeSeveralMissionsWithSameGroup && !m->Group().empty() && usedGroups.count(m->Group()) > 0;
        if (!overCap && !groupUsed) {
            result.push_back(m);
            usedGroups.insert(m->Group());
            sum += m->Reward();
        }
        if (static_cast<int>(result.size()) == count) break;
    }
    return result;
}

void MissionSaveBase::Write(nlohmann::ordered_json& out) const {
    out["previousMissions"] = previousMissions;
    out["currentMissions"] = currentMissions;
}

bool MissionSaveBase::Read(const nlohmann::json& in) {
    // Ids collect in a local list and replace the member only once each entry has proved to be a
    // string, so a bad list leaves its member as it was. An absent key counts as success and also
    // changes nothing.
    auto readIds = [&in](const char* key, std::vector<std::string>& out) {
        auto it = in.find(key);
        if (it == in.end()) return true;
        if (!it->is_array()) return false;
        std::vector<std::string> ids;
        for (const auto& e : *it) {
            if (!e.is_string()) return false;
            ids.push_back(e.get<std::string>());
        }
        out = std::move(ids);
        return true;
    };
    // A failure in the first list stops the read before the second is looked at.
    return readIds("previousMissions", previousMissions) && readIds("currentMissions", currentMissions);
}

}  // namespace VorlaGames::Internal::MetaSystems

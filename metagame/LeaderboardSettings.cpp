/*
 * Reads the leaderboard settings and their opponent generator from JSON assets, supplies names,
 * scores, flags and rank styles, and converts the saved rankings to and from text. Load returns a
 * shared settings object built by FromJson, which also creates the generator. Initialize must then
 * run on it: until that point Instance() does not return it, the flag list is empty and opponents
 * have no names. Assets are read leniently, field by field, while a save is strict, and one
 * malformed entry rejects the whole record.
 */
#include "metagame/LeaderboardSettings.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "metagame/MetaJson.h"

namespace VorlaGames::Internal::MetaSystems {

using nlohmann::json;

// ---- generator -------------------------------------------------------------------------------

const std::vector<std::string>& LeaderGeneratorCurve::NamesList() {
    // The static runs the loader on the first call only. An empty result is kept too, so a failed
    // load is logged once and not tried again.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const auto text = engine::Resources::LoadText("Texts/NamesList");
        const auto parsed = text ? engine::ParseJson(*text) : std::nullopt;
        if (parsed && parsed->is_object()) {
            auto it = parsed->find("names");
            if (it != parsed->end() && it->is_array())
                for (const json& n : *it)
                    if (n.is_string()) out.push_back(n.get<std::string>());
        }
        if (out.empty()) engine::Debug::LogError("Leaderboard: no names in Texts/NamesList");
        return out;
    }();
    return names;
}

// Shuffles its own copy, so the shared list keeps its order and calling this again starts from the
// full list.
void LeaderGeneratorCurve::Initialize() {
    _names = NamesList();
    // The package's shuffle: i from 0 to n - 2, j drawn in [i, n - 1].
    for (int i = 0; i + 1 < static_cast<int>(_names.size()); ++i) {
        // The upper bound is exclusive. j may equal i, which leaves that name in place.
        const int j = engine::Random::Range(i, static_cast<int>(_names.size()));
        std::swap(_names[static_cast<std::size_t>(i)], _names[static_cast<std::size_t>(j)]);
    }
}

// The index wraps around, so names repeat when there are more opponents than names: with 40 names,
// index 43 gives the same name as index 3.
std::string LeaderGeneratorCurve::GetOpponentName(int index) const {
    if (_names.empty() || index < 0) return {};
    return _names[static_cast<std::size_t>(index) % _names.size()];
}

// Index 0 is the strongest opponent. With the default 99 opponents, range 0 to 10000 and linear
// curve, index 0 gets 10000, index 33 gets t = 0.667 and 6667, and index 98 gets t = 0.0101 and
// 101. The test on numberOfOpponents avoids a division by zero.
int LeaderGeneratorCurve::GetOpponentScore(int index) const {
    const double t = numberOfOpponents > 0 ? 1.0 - static_cast<double>(index) / numberOfOpponents : 1.0;
    // A curve may overshoot between its keys; the clamp keeps each score inside scoreRange.
    const double c = std::clamp(static_cast<double>(rankingScoresDistribution.Evaluate(static_cast<float>(t))), 0.0, 1.0);
    const double score = scoreRange[0] + static_cast<double>(scoreRange[1] - scoreRange[0]) * c;
    return static_cast<int>(std::nearbyint(score));  // halves to even
}

// Only fields that are present and valid are written, so the caller passes an object that already
// holds its defaults.
void LeaderGeneratorCurve::ReadFrom(const json& file, LeaderGeneratorCurve& out) {
    const std::string asset = "LeaderGeneratorCurve";
    if (auto it = file.find("scoreRange"); it != file.end()) {
        // Both ends are checked before either is stored, so a bad pair leaves the old range whole.
        // Fractional numbers such as 10.5 are refused.
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() && (*it)[1].is_number_integer()) {
            out.scoreRange[0] = (*it)[0].get<int>();
            out.scoreRange[1] = (*it)[1].get<int>();
        } else {
            metajson::WrongKind(asset, "scoreRange");
        }
    }
    metajson::Read(file, "numberOfOpponents", out.numberOfOpponents, asset);
    // A negative count becomes 0, not the default 99, because Read has already overwritten the
    // field.
    if (out.numberOfOpponents < 0) {
        metajson::WrongKind(asset, "numberOfOpponents");
        out.numberOfOpponents = 0;
    }
    if (auto it = file.find("rankingScoresDistribution"); it != file.end()) {
        if (auto curve = metajson::ReadCurve(*it)) out.rankingScoresDistribution = *curve;
        else metajson::WrongKind(asset, "rankingScoresDistribution");
    }
}

// ---- settings --------------------------------------------------------------------------------

LeaderboardSettings::~LeaderboardSettings() {
    // Clears the pointer only if it still refers to this object. Another settings object may have
    // been initialized since, and its registration must survive.
    if (instance_ == this) instance_ = nullptr;
}

// Instance() is a plain pointer without ownership, so whoever calls this must keep the shared
// settings alive while cells use them.
void LeaderboardSettings::Initialize() {
    instance_ = this;
    _flags = engine::Resources::LoadAllPictures("Flags");
    if (_generator) _generator->Initialize();
    else engine::Debug::LogError("Leaderboard: the settings have no generator");
}

// The result points into _flags. It stays valid until the list is loaded again by Initialize or
// the settings are destroyed, so callers should not keep it longer.
const engine::Resources::Picture* LeaderboardSettings::GetFlag(const std::string& name) const {
    for (const auto& f : _flags)
        if (f.name == name) return &f;
    return nullptr;
}

const engine::Resources::Picture* LeaderboardSettings::GetRandomFlag() const {
    if (_flags.empty()) return nullptr;
    return &_flags[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_flags.size())))];
}

// If a rank is listed twice, the first entry wins, here and in GetEnabledElementsForRank.
engine::Color LeaderboardSettings::GetRankColor(int rank) const {
    for (const auto& r : rankingSettings)
        if (r.rank == rank) return r.color;
    return defaultRankingColor;
}

// Null means that the rank has no entry, while an entry without elements gives an empty list. The
// pointer refers into rankingSettings.
const std::vector<std::string>* LeaderboardSettings::GetEnabledElementsForRank(int rank) const {
    for (const auto& r : rankingSettings)
        if (r.rank == rank) return &r.enabledElements;
    return nullptr;
}

std::optional<std::string> LeaderboardSettings::ScoreIcon() const {
    if (useIconForScore && !scoreIcon.empty()) return scoreIcon;
    return std::nullopt;
}

std::shared_ptr<LeaderboardSettings> LeaderboardSettings::FromJson(const json& file) {
    auto s = std::make_shared<LeaderboardSettings>();
    s->SetName("LeaderboardSettings");
    const std::string asset = "LeaderboardSettings";
    // This early return comes before the generator is made, so _generator stays null and the
    // settings report 0 opponents.
    if (!file.is_object()) {
        metajson::WrongKind(asset, "the asset");
        return s;
    }
    metajson::Read(file, "saveKey", s->saveKey, asset);
    metajson::Read(file, "playerRankName", s->playerRankName, asset);
    metajson::ReadColor(file, "defaultRankingColor", s->defaultRankingColor, asset);
    metajson::Read(file, "useIconForScore", s->useIconForScore, asset);
    metajson::Read(file, "scoreIcon", s->scoreIcon, asset);
    if (auto it = file.find("rankingSettings"); it != file.end()) {
        if (!it->is_array()) {
            metajson::WrongKind(asset, "rankingSettings");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& r = (*it)[i];
                if (!r.is_object()) {
                    metajson::WrongKind(asset, "rankingSettings[" + std::to_string(i) + "]");
                    // One bad entry is logged with its index and skipped; the entries after it are
                    // still read.
                    continue;
                }
                RankingSettings rs;
                metajson::Read(r, "rank", rs.rank, asset);
                metajson::ReadColor(r, "color", rs.color, asset);
                metajson::Read(r, "enabledElements", rs.enabledElements, asset);
                s->rankingSettings.push_back(std::move(rs));
            }
        }
    }
    // The generator is its own asset, named by the settings.
    std::string generator = "LeaderGeneratorCurve";
    // The name is both the asset's file name and the object's name. If the field is missing, the
    // default set above is used.
    metajson::Read(file, "generator", generator, asset);
    auto curve = std::make_shared<LeaderGeneratorCurve>();
    curve->SetName(generator);
    if (auto text = engine::Resources::LoadText("MetaSystems/Leaderboard/" + generator)) {
        if (auto parsed = engine::ParseJson(*text); parsed && parsed->is_object())
            LeaderGeneratorCurve::ReadFrom(*parsed, *curve);
        else
            metajson::WrongKind(generator, "the asset");
    } else {
        engine::Debug::LogWarning("Leaderboard: no generator asset '" + generator + "'; using the defaults");
    }
    // The generator is attached even when its asset was missing or malformed; it then works with
    // its built-in range, count and curve.
    s->_generator = curve;
    return s;
}

std::shared_ptr<LeaderboardSettings> LeaderboardSettings::Load() {
    // A weak pointer shares the object without keeping it alive. Once the last owner lets go, the
    // next call reads the asset again and returns a new object that has not been initialized.
    static std::weak_ptr<LeaderboardSettings> held;
    if (auto s = held.lock()) return s;
    std::shared_ptr<LeaderboardSettings> s;
    const auto text = engine::Resources::LoadText(ResourcePath);
    const auto parsed = text ? engine::ParseJson(*text) : std::nullopt;
    if (!parsed) engine::Debug::LogError("Leaderboard: cannot read " + std::string(ResourcePath) + "; using the defaults");
    // Passing an empty object instead of a null value takes FromJson past its kind check, so
    // unreadable settings still come with a generator.
    s = FromJson(parsed ? *parsed : json::object());
    held = s;
    return s;
}

// ---- entries and save ------------------------------------------------------------------------

int LeaderboardRankingEntry::CompareTo(const LeaderboardRankingEntry& o) const {
    // Uses the same three keys as LeaderboardRanking::Data::CompareTo. Change both together, or
    // saved entries and shown rows could be sorted differently.
    if (score != o.score) return score > o.score ? -1 : 1;
    if (IsPlayer != o.IsPlayer) return IsPlayer ? -1 : 1;
    if (initialOrder != o.initialOrder) return initialOrder < o.initialOrder ? -1 : 1;
    return 0;
}

std::string LeaderboardSaveData::ToJson() const {
    // ordered_json writes keys in the order they are added, where plain json would sort them by
    // name.
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& e : rankings) {
        if (e.IsPlayer) continue;  // the player's entry lives in memory only
        nlohmann::ordered_json j;
        j["initialOrder"] = e.initialOrder;
        j["name"] = e.name;
        j["flag"] = e.flag;
        j["score"] = e.score;
        j["IsPlayer"] = e.IsPlayer;
        arr.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["rankings"] = std::move(arr);
    return engine::DumpJson(root, true);
}

// An empty "rankings" array is a valid record with no rows, which differs from the null result for
// unusable text.
std::optional<LeaderboardSaveData> LeaderboardSaveData::FromJson(const std::string& text) {
    const auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    auto it = parsed->find("rankings");
    if (it == parsed->end() || !it->is_array()) return std::nullopt;
    LeaderboardSaveData out;
    for (const json& j : *it) {
        if (!j.is_object()) return std::nullopt;
        LeaderboardRankingEntry e;
        // The kind check follows the type of the field passed in, so a new bool, int or string
        // field needs only one more call below.
        auto get = [&](const char* key, auto& field) {
            auto f = j.find(key);
            // A missing key counts as success and keeps the entry's default; only a value of the
            // wrong kind fails.
            if (f == j.end()) return true;
            using F = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<F, bool>) {
                if (!f->is_boolean()) return false;
            } else if constexpr (std::is_same_v<F, int>) {
                if (!f->is_number_integer()) return false;
                const long long v = f->get<long long>();
                // Checked in the wider type before narrowing: 3000000000 is rejected instead of
                // turning into a wrong int.
                if (v < INT32_MIN || v > INT32_MAX) return false;
            } else {
                if (!f->is_string()) return false;
            }
            field = f->get<F>();
            return true;
        };
        if (!get("initialOrder", e.initialOrder) || !get("name", e.name) || !get("flag", e.flag) ||
            !get("score", e.score) || !get("IsPlayer", e.IsPlayer))
            return std::nullopt;
        out.rankings.push_back(std::move(e));
    }
    return out;
}

}  // namespace VorlaGames::Internal::MetaSystems

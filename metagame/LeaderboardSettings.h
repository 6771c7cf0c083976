#pragma once
// The simulated leaderboard's settings asset, its opponent generator and the saved record.
// Assets are read from resources/MetaSystems/Leaderboard/ as JSON; fields that are missing or of
// the wrong kind keep their defaults (logged).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Curves.h"
#include "engine/DataAsset.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace VorlaGames::Internal::MetaSystems {

class ILeaderboardGenerator {
public:
    virtual ~ILeaderboardGenerator() = default;
    virtual int NumberOfOpponents() const = 0;
    virtual void Initialize() = 0;
    virtual std::string GetOpponentName(int index) const = 0;
    virtual int GetOpponentScore(int index) const = 0;
};

class LeaderGeneratorCurve : public engine::DataAsset, public ILeaderboardGenerator {
public:
    int scoreRange[2] = {0, 10000};
    int numberOfOpponents = 99;
    std::vector<std::string> _names;
    engine::AnimationCurve rankingScoresDistribution = engine::AnimationCurve::Linear(0, 0, 1, 1);

    int NumberOfOpponents() const override { return numberOfOpponents; }
    // A shuffled copy of the package's name list.
    void Initialize() override;
    std::string GetOpponentName(int index) const override;
    int GetOpponentScore(int index) const override;

    // The package's name list ("Texts/NamesList"), read once per process.
    static const std::vector<std::string>& NamesList();
    static void ReadFrom(const nlohmann::json& file, LeaderGeneratorCurve& out);
};

struct RankingSettings {
    int rank = 0;
    engine::Color color = engine::Color::White();
    std::vector<std::string> enabledElements;
};

class LeaderboardSettings : public engine::DataAsset {
public:
    static constexpr const char* ResourcePath = "MetaSystems/Leaderboard/LeaderboardSettings";
    static LeaderboardSettings* Instance() { return instance_; }

    std::vector<engine::Resources::Picture> _flags;
    std::string saveKey = "Leaderboard_Save";
    std::string playerRankName = "You";
    engine::Color defaultRankingColor = engine::Color::White();
    std::vector<RankingSettings> rankingSettings;
    bool useIconForScore = true;
    std::string scoreIcon;
    std::shared_ptr<ILeaderboardGenerator> _generator;

    ~LeaderboardSettings() override;

    // Sets Instance, loads the flags ("Flags"), initialises the generator.
    void Initialize();
    // The first flag of that name.
    const engine::Resources::Picture* GetFlag(const std::string& name) const;
    // A uniformly random flag; null without flags.
    const engine::Resources::Picture* GetRandomFlag() const;
    engine::Color GetRankColor(int rank) const;
    const std::vector<std::string>* GetEnabledElementsForRank(int rank) const;
    std::optional<std::string> ScoreIcon() const;
    int NumberOfOpponents() const { return _generator ? _generator->NumberOfOpponents() : 0; }
    std::string GetOpponentName(int i) const { return _generator ? _generator->GetOpponentName(i) : std::string(); }
    int GetOpponentScore(int i) const { return _generator ? _generator->GetOpponentScore(i) : 0; }

    // The shipped asset, read once per process and shared; a default asset when the file is missing.
    static std::shared_ptr<LeaderboardSettings> Load();
    static std::shared_ptr<LeaderboardSettings> FromJson(const nlohmann::json& file);

private:
    static inline LeaderboardSettings* instance_ = nullptr;
};

struct LeaderboardRankingEntry {
    int initialOrder = 0;
    std::string name;
    std::string flag;
    int score = 0;
    bool IsPlayer = false;

    // Higher score first; on equal scores the player first; then lower initialOrder first.
    int CompareTo(const LeaderboardRankingEntry& other) const;
    bool operator<(const LeaderboardRankingEntry& o) const { return CompareTo(o) < 0; }
};

struct LeaderboardSaveData {
    std::vector<LeaderboardRankingEntry> rankings;

    std::string ToJson() const;
    // Null for a text that is not such a record.
    static std::optional<LeaderboardSaveData> FromJson(const std::string& text);
};

}  // namespace VorlaGames::Internal::MetaSystems

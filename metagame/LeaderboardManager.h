#pragma once
// The simulated leaderboard: generated opponents saved as JSON in the prefs, merged with the
// player's score, sorted and split over the tier views (the last tier holds the best rows).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "metagame/LeaderboardRanking.h"
#include "metagame/LeaderboardSettings.h"
#include "metagame/LeaderboardView.h"
#include "metagame/MetaSingleton.h"
#include "platform/publisher/DataValues.h"
#include "platform/publisher/SavedData.h"

namespace VorlaGames::Internal::MetaSystems {

class LeaderboardManager : public MetaSingleton<LeaderboardManager> {
public:
    using Row = Leaderboard::Row;

    bool _saveProcessed = false;
    LeaderboardSaveData _saveData;
    std::vector<Row> _rankings;
    Row _playerRanking;
    int _previousPlayerScore = 0;
    engine::RoutineHandle _animateRoutine;
    std::vector<engine::Ref<Leaderboard>> leaderboards;
    float scrollDuration = 2.0f;
    float moveLeaderboardToSideDuration = 0.25f;
    // How far a tier slides when the tiers change: one reference screen width.
    float screenWidth = 1080.0f;
    bool registerScoreForPersistence = true;
    bool autoRefreshWhenScoreValueChanged = true;
    std::shared_ptr<LeaderboardSettings> settings;
    static constexpr const char* PlayerScoreKey = "Leaderboard_PlayerScore";
    // Saved once registered (registerScoreForPersistence).
    std::shared_ptr<publisher::SavedValue<int>> playerScore;
    std::shared_ptr<publisher::IntDataValue> currentLeaderboardIndex;
    engine::Event<> onOpened;
    engine::Event<> onClosed;
    engine::Event<> Initialized;
    engine::Event<int> PlayerRankUpdated;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void Open();
    void Close();
    void AddScore(int amount);
    void RefreshScore(std::function<void()> onOver);
    void NextLeaderboard();
    void PreviousLeaderboard();
    void Save();
    void RefreshLeaderboards();
    int GetPlayerRank() const;
    int GetRank(int score) const;
    int GetRankOfPlayer() const;
    Leaderboard* GetLeaderboardByRank(int rank) const;
    Leaderboard* Current() const;
    Leaderboard* VisibleLeaderboard() const;
    int EntriesPerLeaderboard() const;
    bool IsInitialized() const { return isInitialized_; }
    int Score() const { return playerScore ? playerScore->Value() : 0; }

private:
    void OnPlayerScoreChanged(int value);
    void LoadFromSave();
    void Generate();
    void SortSaveRankings();
    void InitLeaderboards();
    void RefreshLeaderboardIndex();
    int IndexOf(const Leaderboard* tier) const;
    struct ScoreChange {
        int previousRank = 0, rank = 0, previousScore = 0;
        engine::Ref<Leaderboard> previousTier;
    };
    // Steps shared by the animated and the plain refresh; none when nothing changed.
    std::optional<ScoreChange> BeginScoreChange();
    engine::Routine AnimateScore(std::function<void()> onOver);
    engine::Routine PlayerRankAnimation(engine::Ref<Leaderboard> previousTier, int previousScore, int previousRank, int rank);
    engine::Routine SlideTiers(engine::Ref<Leaderboard> out, engine::Ref<Leaderboard> in, float direction, bool jumpToBottom);
    engine::Routine Page(engine::Ref<Leaderboard> out, engine::Ref<Leaderboard> in, float direction);

    bool isInitialized_ = false;
    engine::Subscription scoreSubscription_;
};

}  // namespace VorlaGames::Internal::MetaSystems

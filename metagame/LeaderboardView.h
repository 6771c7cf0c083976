#pragma once
// One tier of the simulated leaderboard on a recycling vertical list, with the animated routines
// the manager runs on it after a score change. Named Leaderboard in the package's namespace (the
// home screen's world-rank leaderboard is another class).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "metagame/LeaderboardRanking.h"

namespace VorlaGames::Internal::MetaSystems {

class Leaderboard : public engine::Component {
public:
    using Row = std::shared_ptr<LeaderboardRanking::Data>;
    using CellFilter = std::function<bool(LeaderboardRanking*)>;

    // Plays when the view opens with its animation (the scene's open tween); may be empty.
    std::function<void()> openAnimation;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RecyclingVerticalList> scroller;
    engine::Ref<engine::RectTransform> rankingsParent;
    engine::Template rankingTemplate;
    engine::Ref<LeaderboardRanking> inFrontRanking;
    float scaleRankingAmount = 1.2f;
    float scaleRankingDuration = 0.25f;
    float moveRankingToPositionDuration = 0.25f;
    float scrollToRankDuration = 0.5f;
    static constexpr float SlideDuration = 0.5f;
    // Plays after a tier change brought the player here; empty for none.
    std::function<engine::Routine()> changedLeaderboardAnimation;
    engine::Event<> onClosed;
    engine::Event<> onMoveRankUpOver;
    std::pair<int, int> ScoreRange{0, 0};
    std::pair<int, int> RankRange{0, 0};
    std::vector<Row> Rankings;

    void Awake() override;
    void Start() override;

    void GenerateFromData(int offset, const std::vector<LeaderboardRankingEntry>& entries, int start, int end);
    // Re-syncs the rows from the entries at the same places, without generating cells.
    void SyncFromData(const std::vector<LeaderboardRankingEntry>& entries, int start);
    void Open(bool playAnimation);
    void Close();
    void GoToRank(const Row& row);
    void GoToTop();
    void GoToBottom();
    void RefreshCurrentCells();
    bool IsGeneratePending() const { return _isGeneratePending; }

    engine::Routine GenerateCells();
    LeaderboardRanking* GetRanking(const Row& row) const;
    std::vector<LeaderboardRanking*> GetRankingsAboveRanking(LeaderboardRanking* cell, const CellFilter& filter) const;
    std::vector<LeaderboardRanking*> GetRankingsBelowRanking(LeaderboardRanking* cell, const CellFilter& filter) const;
    bool IsCurrentLeaderboard() const;
    // Each of the cell's corners inside the viewport, in the viewport's anchored frame.
    bool IsInView(LeaderboardRanking* cell) const;

    engine::Routine RefreshRank(Row from, int previousScore, int score);
    engine::Routine MoveRanking(Row from, Row to, int fromRank, int toRank, int previousScore, int score, bool goingUp,
                                float scrollDuration, bool isNotLast);
    engine::Routine ShowRanking(Row from, Row to, int toVisualRank, float scrollDuration, int previousScore, int score,
                                bool isNotLast);
    engine::Routine ScrollToRank(Row row);
    float ScrollToRankDuration(const Row& row) const;

private:
    engine::Routine StartUp();
    engine::Routine GenerateThenJump();
    void JumpToPlayerOrTop();
    void FillCell(int index, engine::GameObject* cell);
    engine::Routine ScrollList(int index, float seconds);
    engine::Routine SetUpFloatingRow(Row from, int score);
    engine::Routine ScaleFloating(engine::Vector3 to);
    engine::Routine MoveFloating(engine::Vector3 to);
    engine::Routine Slide(LeaderboardRanking* cell, engine::Vector2 direction, float rowHeight);
    std::vector<LeaderboardRanking*> ActiveCells() const;
    void SetScrollerUpdate(bool on);

    bool _firstTime = true;
    bool _isGeneratePending = false;
    bool _startupDone = false;
};

}  // namespace VorlaGames::Internal::MetaSystems

#pragma once
// One row cell of the simulated leaderboard and the row record it shows. Row records are shared by
// identity between the manager, the tier views and the cells.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "metagame/LeaderboardSettings.h"

namespace VorlaGames::Internal::MetaSystems {

class LeaderboardRanking : public engine::Component {
public:
    struct Data {
        int initialOrder = 0;
        bool isPlayer = false;
        int ranking = 0;
        int visualRanking = 0;
        std::string name;
        int score = 0;
        std::string flag;

        static std::shared_ptr<Data> FromSaveEntry(const LeaderboardRankingEntry& e);
        void SyncWithData(const LeaderboardRankingEntry& e);
        void SetRanking(int overall, int visual) {
            ranking = overall;
            visualRanking = visual;
        }
        int CompareTo(const Data& o) const;
    };

    engine::Ref<engine::Text> rankingText;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> rankingName;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> scoreIcon;
    engine::Ref<engine::GameObject> highlight;
    std::vector<engine::Ref<engine::GameObject>> rankRelatedElements;
    std::shared_ptr<Data> RankingData;
    engine::Event<> onIsPlayer;
    engine::Event<> onIsNotPlayer;
    // Raised with the row index before the list fills the cell.
    engine::Event<int> Generated;

    static constexpr float ScoreCountDuration = 0.5f;

    void Initialize(std::shared_ptr<Data> data, bool animateScore);
    void SetRanking(int ranking, int visual);
    // Counts from `previous` (or the row's score) to `score` over 0.5 s when animated.
    engine::Routine SetScore(int score, bool animate, std::optional<int> previous = std::nullopt);
    void Highlight(bool state);
    void SetVisible(bool visible);
    float Alpha() const { return alpha_; }

    static std::string RankingToString(int ranking);

private:
    // Owned by the cell (its first parameter), so it stops when the cell goes.
    static engine::Routine CountScore(LeaderboardRanking& self, int from, int to);
    void ShowScore(int value);
    void SetScoreIcon();
    float alpha_ = 1;
    engine::RoutineHandle scoreRoutine_;
};

}  // namespace VorlaGames::Internal::MetaSystems

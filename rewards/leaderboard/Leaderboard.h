#pragma once
// The fake world rank: the rank the hub lowers at each win, the stars derived from it, the
// leagues over the stars and the popup that shows the climb. No server keeps any of it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Merivane::FakeLeaderboard::Src {

namespace UI {
class Popup;
}

// Stars of a rank: 4000 - rank, never below 0.
int StarsOfRank(int rank);

struct PlayerInfo {
    std::string Country;  // a flag's sprite name; empty for none
    std::string Username;
};

struct LeagueSO {
    int minScore = 0;   // inclusive
    int maxScore = 0;   // exclusive
    int leagueIndex = 0;
    std::string leagueName;  // a string-table key
    std::string sprite;

    template <class V>
    void Fields(V& v) {
        v("minScore", minScore);
        v("maxScore", maxScore);
        v("leagueIndex", leagueIndex);
        v("leagueName", leagueName);
        v("sprite", sprite);
    }

    bool Holds(int stars) const { return minScore <= stars && stars < maxScore; }

    // The six built-in leagues, Bronze to Champion.
    static std::vector<LeagueSO> Defaults();
    // A JSON array of leagues; a missing field keeps the built-in league's value at that place.
    // Text that does not parse logs one line and gives the built-in leagues.
    static std::vector<LeagueSO> Parse(std::string_view text, std::string_view file);
    // resources/leaderboard/leagues.json (the built-in leagues when it is missing).
    static std::vector<LeagueSO> Load();
};

class LeaderBoardData {
public:
    std::string playerName = "LeaderboardYou";  // a string-table key
    // The opponents' names, one per line; none when the names file is missing.
    std::optional<std::string> usernamesText;
    std::vector<std::string> countries;  // flag sprite names
    std::string popupTitle = "LeaderboardWorldRank";  // a string-table key
    std::string rankUpSprite = "leaderboard/arrow_up";
    engine::Color rankUpColor{0.25f, 0.8f, 0.35f, 1};
    std::string rankDownSprite = "leaderboard/arrow_down";
    engine::Color rankDownColor{0.9f, 0.3f, 0.25f, 1};
    float rankCounterAnimationDuration = 1.5f;
    float popupAppearDuration = 0.4f;
    float popupDisappearDuration = 0.3f;
    int minInitialRankPosition = 3900;
    int maxInitialRankPosition = 4000;
    int minRankDecrement = 5;
    int maxRankDecrement = 20;
    std::vector<std::string> _usernames;

    const std::string& PlayerName() const { return playerName; }
    const std::string& PopupTitle() const { return popupTitle; }
    const std::string& RankUpSprite() const { return rankUpSprite; }
    engine::Color RankUpColor() const { return rankUpColor; }
    const std::string& RankDownSprite() const { return rankDownSprite; }
    engine::Color RankDownColor() const { return rankDownColor; }
    int MinInitialRank() const { return minInitialRankPosition; }
    int MaxInitialRank() const { return maxInitialRankPosition; }
    int MinRankStep() const { return minRankDecrement; }
    int MaxRankStep() const { return maxRankDecrement; }
    float RankCounterAnimationDuration() const { return rankCounterAnimationDuration; }
    float PopupShowAnimationDuration() const { return popupAppearDuration; }
    float PopupHideAnimationDuration() const { return popupDisappearDuration; }

    // Splits the names text at every "\n", keeping empty entries; without a text, the one name
    // "Player" (logged).
    void InitializeUsernames();
    // A random name and, independently, a random flag.
    PlayerInfo CreatePlayerInfo();
    // The same row for the same order: index (order + 1) mod n, every order <= -1 giving entry 0.
    PlayerInfo CreatePlayerInfo(int order);

    // data.json over the defaults, with the names file and flags it names.
    static std::shared_ptr<LeaderBoardData> Load();
    // The same from a text (none: the file is missing); a missing field keeps its default, text
    // that does not parse logs one line and keeps them all.
    static std::shared_ptr<LeaderBoardData> FromText(const std::optional<std::string>& text);
    // One copy per process, loaded on first use (the templates' and the scene's).
    static std::shared_ptr<LeaderBoardData> Shared();
};

class Leaderboard : public engine::Component {
public:
    static inline const std::string PlayerRankKey = "merivane.player.rank";
    std::shared_ptr<LeaderBoardData> data;
    engine::Template leaderBoardPopup;
    engine::Template eventSystem;
    static inline engine::Ref<Leaderboard> Instance;
    engine::Ref<UI::Popup> _popup;
    std::vector<LeagueSO> leagues;  // searched in list order

    void Awake() override;

    // Stores and flushes the new rank; one frame after the popup's reset the popup shows the
    // climb and calls onComplete when it ends.
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    // The package's own climb from GetRank by a random step (never below rank 1).
    void Show(std::function<void()> onComplete);
    // The stored rank, or a fresh random initial rank (not stored) while there is none.
    int GetRank() const;
    // Stores a fresh random initial rank.
    void Reset();
    // The popup's hide; nothing (no callback) without a popup.
    void Hide(std::function<void()> onComplete);
    // After "LastStar" was stored: true (and "leagueIndex" replaced) when the stars entered a
    // league other than the stored one.
    bool UpdateLeague();
    // The league of the stored "leagueIndex"; the league with index 0 (logged) when none has it.
    const LeagueSO* GetCurrentLeagueSo() const;
    PlayerInfo CreatePlayerInfo();
    PlayerInfo CreatePlayerInfoList(int order);

private:
    engine::Routine ShowRoutine(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    void InitializeComponents();
};

// The league of a stored index in `leagues`: the one with that index, else (logged) the one
// with index 0, else the first; null for an empty list.
const LeagueSO* FindLeague(const std::vector<LeagueSO>& leagues, int index, std::string_view who);

// The league page's header and tabs.
class LeaderboardMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> leftButton;
    engine::Ref<engine::RectTransform> rightButton;
    engine::Ref<engine::Text> leageHeaderText;
    engine::Ref<engine::Image> leageHeaderSprite;
    std::vector<LeagueSO> leagueSos;  // position i holds the league with index i

    void OnEnable() override;
    void OnMenuCLose();
    // true raises the left (ranking) tab, false the right (leagues) one.
    void Switch(bool side);
};

// One row of the league list.
class LeagueUiItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::GameObject> spriteSelected;
    LeagueSO leagueSo;
    engine::Ref<engine::Text> startingCount;

    void OnEnable() override;
    void Select(bool isSelected);
};

}  // namespace Merivane::FakeLeaderboard::Src

#pragma once
// The rank popup: scales in, fills its rows around the player's new rank, counts the stars and
// the rank, scrolls to the new place and celebrates a new league. Marked as a menu popup it shows
// a still list around the stored rank instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "rewards/leaderboard/Leaderboard.h"

namespace Merivane::FakeLeaderboard::Src::UI {

// A number in a label that counts to its target.
class Counter : public engine::Component {
public:
    std::string format = "{0}";
    engine::Ref<engine::Text> label;
    int _value = 0;
    int _animatedValue = 0;
    float _duration = 1;

    void SetDuration(float duration) { _duration = duration; }
    int GetCount() const { return _value; }
    void SetCountQuiet(int value);
    void SetStarting(int value);
    // Counts from the shown number to value over the duration, showing whole steps.
    void SetCount(int value);
    void UpdateLabel();
};

class Item : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;  // everything but the background
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> username;
    engine::Ref<Counter> placeCounter;
    engine::Ref<engine::Text> starCount;

    void Initialize(const PlayerInfo& info, int rank) {
        SetPlayerInfo(info);
        SetRank(rank);
    }
    void SetPlayerInfo(const PlayerInfo& info);
    void SetRank(int rank);
    void SetIconColor(engine::Color color);
    void SetIcon(const std::string& sprite);
    void SetStars(int stars);
    void HideContent();
    void ShowContent();
};

class Popup : public engine::Component {
public:
    std::string playerSprite;  // the player's row background at the end
    std::shared_ptr<LeaderBoardData> data;
    engine::Ref<engine::Text> title;
    engine::Ref<Counter> playerRankCounter;
    engine::Ref<Item> playerItem;
    engine::Ref<engine::GameObject> playerItemContainer;
    std::vector<engine::Ref<Item>> allLeaders;  // top to bottom
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> contentRect;
    bool isMenu = false;
    int rankExtraOffset = 0;
    engine::Ref<engine::Image> leagueSprite;
    engine::Ref<engine::Text> newLeagueText;
    engine::Ref<engine::Text> congText;
    engine::Ref<engine::GameObject> confetti;

    // The menu row that stands for the player.
    static constexpr int kMenuPlayerRow = 25;

    void OnEnable() override;

    void Reset();
    void Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    void ShowOnMenu();
    void ShowMenu(int playerRank);
    void UpdateLeagueUi(bool newLeague);

    // The row that stands for the player in an animated show.
    static int PlayerRowIndex(bool isUp, int newRankPosition, int rowCount);

private:
    void ScrollRank(bool isUp, std::function<void()> onComplete);
    void ResizePopup(engine::Vector3 start, engine::Vector3 target, float duration, std::function<void()> onComplete);
    void Finish(int targetRow, std::function<void()> onComplete);
    void SetScrollEnabled(bool on);
    const LeaderBoardData& Data() const;
    const LeagueSO* CurrentLeague() const;
    void ShowLeague(const LeagueSO* league);
};

}  // namespace Merivane::FakeLeaderboard::Src::UI

#pragma once
// The home screen's free gift: once per cooldown since the last take, the day's coins and merge
// box, where the day is the number of gifts taken so far. The page's take button shows the
// free-gift text when a gift is ready and counts down to the next one otherwise.
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ProductPanel;

class DailyRewardController : public engine::Component {
public:
    static inline const std::string LastGiftTimeKey = "LastGiftTime";
    static inline const std::string TakeCountKey = "DailyGiftTakeCount";

    // Tile 0 shows the coins, tile 1 the merge box; both have no shop item.
    std::vector<engine::Ref<ProductPanel>> productPanels;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Image> dailyReadyIcon;
    std::vector<int> coinByDay;
    // 1-based box levels.
    std::vector<int> mergeLevelByDay;
    std::vector<std::string> moneySprite, mergeSprite;
    // The last take as an absolute instant (Kind Utc), whole seconds; MinValue when never taken.
    engine::DateTime lastGiftTime = engine::DateTime::MinValue();
    engine::TimeSpan giftCooldown;
    int hour = 24, minute = 0, second = 0;
    // String-table keys.
    std::string moneyString = "DailyGift_Coins";
    std::string mergePieceString = "DailyGift_MergeBox";
    std::string freeGiftString = "DailyGift_FreeGift";
    std::string lvlString = "DailyGift_Level";
    std::string remainingString = "DailyGift_NextGift";

    // Rebuilds the cooldown and loads the last take; the hub calls it when it is enabled.
    void Set();
    // Also shows or hides dailyReadyIcon.
    bool IsReady();
    void TakeGift();
    void UpdateButtonText();
    void UpdateProducts();
    // "HH:MM:SS" of the span's hours, minutes and seconds parts; whole days are not shown.
    static std::string FormatTimeSpan(engine::TimeSpan span);
    void OnSelectedLocaleChanged();

    // The page's own buttons: the hub's gift icon opens it, its close button hides it.
    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The day index for a table of `count` entries: the take count clamped to 0 .. count - 1.
    int DayIndex(std::size_t count);
    // The day's coins (0 for an empty table) and 1-based box level (0 for an empty table: no box).
    int CoinsOfDay();
    int BoxLevelOfDay();

private:
    void LoadLastGiftTime();
    // One line per kind of bad data for as long as this controller lives.
    void ReportOnce(unsigned kind, const std::string& line);

    engine::Subscription localeSub_;
    std::string reportedTimeText_;
    unsigned reported_ = 0;
};

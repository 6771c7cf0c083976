/*
 * Pays out a gift per cooldown and keeps its page current. Two stored values drive it: the last
 * take time decides whether a gift is ready, and the take count picks the entry in each reward and
 * sprite table. Enabling the page loads the time, subscribes to locale changes and fills the
 * tiles; Update then refreshes the button every frame. TakeGift pays first, then advances the
 * count and the time, so the tiles move on to the next gift and the button to the countdown.
 */
#include "rewards/DailyRewardController.h"

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/StoredTime.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "frame/LocalizationManager.h"
#include "frame/UIManager.h"
#include "rewards/IAPUiManager.h"
#include "weapons/SpawnManager.h"

namespace {

// Each value is a separate bit of reported_, so a new kind needs the next power of two, 16.
enum Report : unsigned {
    kNegativeCount = 1,
    kNoCoins = 2,
    kNoBox = 4,
    kBoxOutOfRange = 8,
};

constexpr int kMaxBoxLevel = 9;

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// Now as an instant, truncated to whole seconds so the stored text and memory agree.
engine::DateTime NowWholeSeconds() {
    const std::int64_t t = engine::WallClock::UtcNow().Ticks();
    return engine::DateTime(t - t % engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc);
}

}  // namespace

void DailyRewardController::ReportOnce(unsigned kind, const std::string& line) {
    // The bits are never cleared, so bad data that is read again on each refresh does not flood
    // the log.
    if (reported_ & kind) return;
    reported_ |= kind;
    engine::Debug::LogWarning(line);
}

void DailyRewardController::LoadLastGiftTime() {
    const std::string text = engine::Prefs::GetString(LastGiftTimeKey, "");
    // Set before any early return, so a missing or unreadable time leaves MinValue and the gift is
    // ready.
    lastGiftTime = engine::DateTime::MinValue();
    if (text.empty()) return;
    if (auto parsed = engine::FromStoredText(text)) {
        // Compared as instants, so a change of zone moves nothing.
        lastGiftTime = parsed->ToUniversalTime();
        return;
    }
    // Remembering the text itself limits the warning to one per bad value in a row; a different
    // unreadable value is reported again.
    if (reportedTimeText_ != text) {
        reportedTimeText_ = text;
        engine::Debug::LogWarning("DailyRewardController: unreadable " + LastGiftTimeKey + " \"" + text +
                                  "\"; the gift counts as never taken");
    }
}

// Must run before IsReady is relied on: until then lastGiftTime is MinValue, and a gift taken an
// hour ago would count as ready.
void DailyRewardController::Set() {
    giftCooldown = engine::TimeSpan(hour, minute, second);
    LoadLastGiftTime();
}

bool DailyRewardController::IsReady() {
    // The gift is ready at the exact end of the cooldown. If the clock is set back before the last
    // take, the difference is negative and the gift waits.
    const bool ready = engine::WallClock::UtcNow() - lastGiftTime >= giftCooldown;
    if (engine::Image* dot = dailyReadyIcon.get()) dot->gameObject()->SetActive(ready);
    return ready;
}

int DailyRewardController::DayIndex(std::size_t count) {
    int taken = engine::Prefs::GetInt(TakeCountKey, 0);
    if (taken < 0) {
        ReportOnce(kNegativeCount, "DailyRewardController: " + TakeCountKey + " " + std::to_string(taken) +
                                       " is negative; counted as 0");
        taken = 0;
    }
    // An empty table also yields 0, which is not a valid index there, so callers check for
    // emptiness first.
    if (count == 0) return 0;
    // With 7 entries, 3 gifts taken select index 3, the fourth entry; 12 taken select index 6, so
    // the last entry repeats from then on.
    return std::min(taken, static_cast<int>(count) - 1);
}

int DailyRewardController::CoinsOfDay() {
    if (coinByDay.empty()) {
        ReportOnce(kNoCoins, "DailyRewardController: no coinByDay entries; the gift pays no coins");
        return 0;
    }
    return coinByDay[static_cast<std::size_t>(DayIndex(coinByDay.size()))];
}

int DailyRewardController::BoxLevelOfDay() {
    if (mergeLevelByDay.empty()) {
        ReportOnce(kNoBox, "DailyRewardController: no mergeLevelByDay entries; the gift gives no box");
        return 0;
    }
    const int level = mergeLevelByDay[static_cast<std::size_t>(DayIndex(mergeLevelByDay.size()))];
    // An entry of 12 becomes 9 and an entry of 0 becomes 1, so a result of 0 always means an empty
    // table, which callers treat as no box.
    if (level < 1 || level > kMaxBoxLevel) {
        ReportOnce(kBoxOutOfRange, "DailyRewardController: box level " + std::to_string(level) + " clamped to 1-" +
                                       std::to_string(kMaxBoxLevel));
        return std::clamp(level, 1, kMaxBoxLevel);
    }
    return level;
}

std::string DailyRewardController::FormatTimeSpan(engine::TimeSpan span) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return buf;
}

void DailyRewardController::UpdateButtonText() {
    // IsReady also switches the ready icon, so this call keeps the icon in step with the text.
    if (IsReady()) {
        SetText(buttonText.get(), LocalizationManager::GetLocalizadText(freeGiftString));
        return;
    }
    const engine::TimeSpan left = giftCooldown - (engine::WallClock::UtcNow() - lastGiftTime);
    SetText(buttonText.get(), LocalizationManager::GetLocalizadText(remainingString) + ": " + FormatTimeSpan(left));
}

void DailyRewardController::UpdateProducts() {
    ProductPanel* coins = !productPanels.empty() ? productPanels[0].get() : nullptr;
    ProductPanel* box = productPanels.size() > 1 ? productPanels[1].get() : nullptr;
    if (coins) {
        SetText(coins->iApCountAmountText.get(), std::to_string(CoinsOfDay()));
        SetText(coins->iApNameText.get(), LocalizationManager::GetLocalizadText(moneyString));
        // Sprites are indexed by their own table's size, not the coin table's: with 7 coin
        // entries, 3 sprites and 5 gifts taken, the tile shows coin entry 5 with sprite 2.
        if (engine::Image* img = coins->iAPImage.get(); img && !moneySprite.empty())
            img->sprite = moneySprite[static_cast<std::size_t>(DayIndex(moneySprite.size()))];
    }
    if (box) {
        const int level = BoxLevelOfDay();
        SetText(box->iApCountAmountText.get(),
                level > 0 ? std::to_string(level) + " " + LocalizationManager::GetLocalizadText(lvlString) : "");
        SetText(box->iApNameText.get(), LocalizationManager::GetLocalizadText(mergePieceString));
        if (engine::Image* img = box->iAPImage.get(); img && !mergeSprite.empty())
            img->sprite = mergeSprite[static_cast<std::size_t>(DayIndex(mergeSprite.size()))];
    }
}

void DailyRewardController::OnSelectedLocaleChanged() {
    UpdateProducts();
    UpdateButtonText();
}

// The box and the coins are both looked up through the stored take count, so they must be read
// before it is raised; otherwise the player would get the next day's gift. The IsReady check makes
// a second press within the cooldown do nothing.
void DailyRewardController::TakeGift() {
    if (!IsReady()) return;
    if (const int level = BoxLevelOfDay(); level > 0) {
        // The table counts box levels from 1 and the board is called with one less: level 3 passes
        // 2.
        if (SpawnManager* spawn = SpawnManager::Instance.get()) spawn->AddByLevel(level - 1);
        else engine::Debug::Log("DailyRewardController: no merge board; the gift's box is skipped");
    }
    const int coins = CoinsOfDay();
    UIManager* hub = UIManager::Instance.get();
    if (hub) {
        hub->AddCoin(coins);
    } else {
        // The coins are the player's even without a hub to show them.
        engine::Prefs::SetInt("Coin", UIManager::SaturatedAdd(engine::Prefs::GetInt("Coin", 0), coins));
        engine::Debug::Log("DailyRewardController: no UI hub; the gift's coins went to the wallet directly");
    }
    if (hub)
        for (const auto& icon : {hub->dailyIcon, hub->dailyIconPacks, hub->dailyIconSpecial})
            if (engine::GameObject* go = icon.get()) go->SetActive(false);
    // A negative stored count restarts from 0, matching the day DayIndex has just paid, so -4 is
    // stored as 1.
    const int taken = std::max(0, engine::Prefs::GetInt(TakeCountKey, 0));
    engine::Prefs::SetInt(TakeCountKey, taken + 1);
    UpdateProducts();
    // Must precede UpdateButtonText, which would otherwise still find the gift ready. The stored
    // copy is in local time; LoadLastGiftTime converts it back to UTC.
    lastGiftTime = NowWholeSeconds();
    engine::Prefs::SetString(LastGiftTimeKey, engine::ToStoredText(lastGiftTime.ToLocalTime()));
    engine::Prefs::Save();
    UpdateButtonText();
}

void DailyRewardController::Open() { gameObject()->SetActive(true); }

void DailyRewardController::Close() { gameObject()->SetActive(false); }

void DailyRewardController::OnEnable() {
    // Comes before the button update, which needs the cooldown and the last take.
    Set();
    localeSub_ = LocalizationManager::OnChangedLocalization.Subscribe([this] { OnSelectedLocaleChanged(); });
    UpdateProducts();
    UpdateButtonText();
    // The board ignores input while the page shows.
    if (UIManager* hub = UIManager::Instance.get()) hub->returnSelect = true;
}

void DailyRewardController::OnDisable() {
    // Drops the locale callback, which captures this, so a hidden page is no longer refreshed by
    // language changes.
    localeSub_ = {};
    if (UIManager* hub = UIManager::Instance.get()) hub->returnSelect = false;
}

void DailyRewardController::Update() { UpdateButtonText(); }

#pragma once
// The full-screen ad card of the desktop stand-ins. On a phone an ad takes the screen from the app;
// here a card does: opening it reports the app paused, then out of focus; closing it delivers the
// result, then reports the app resumed and in focus. While a card holds, the window and the headless
// driver do not step the engine, so no game time passes.
//
// Headless a card finishes on the next loop iteration (or after SetHoldSeconds real seconds) with
// the outcome set by the driver's `ads` command. In the window (SetInteractive(true)) only Close
// finishes it: the player watches the countdown or closes early.
//
// The publisher's ads and the platform ad layer share this card and its outcome settings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace publisher {

enum class RewardedOutcome { Succeed, Fail, Unavailable };
enum class InterstitialOutcome { Show, Unavailable };

struct AdCardRequest {
    std::string kind;       // "interstitial" | "rewarded" | "platform-interstitial" | "platform-rewarded"
    std::string placement;  // placement or slot name
    std::string sdk;        // "publisher" | "platform"
};

struct AdCardResult {
    bool completed = false;
    bool closedEarly = false;
};

// Screen pixels from the top-left corner, as the native SDK is given them.
struct AdPixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const AdPixelRect&) const = default;
};

// One line of the driver's `ads shown`.
struct AdShown {
    std::string sdk;
    std::string kind;
    std::string placement;
    // "completed", "closed-early", "failed", "unavailable", or "shown" for a banner or native ad
    std::string outcome;
    std::optional<AdPixelRect> rect = std::nullopt;  // a native ad's rectangle
};

// The card on screen, for the window to draw.
struct AdCardView {
    int id = 0;
    AdCardRequest request;
    double elapsedSeconds = 0;    // real seconds since it opened
    double countdownSeconds = 0;  // real seconds left of the countdown (0: may be closed as watched)
};

class AdCard {
public:
    static constexpr double kCountdownSeconds = 3.0;

    // Opens a card and returns its id (> 0). Another card already showing is queued behind it.
    // onClosed runs once, after the card closes and before the resume and focus notifications.
    static int Open(AdCardRequest request, std::function<void(AdCardResult)> onClosed);
    static bool IsHolding();
    static std::optional<AdCardView> Current();

    // Real seconds a card stays open headless; 0 (default) = it finishes on the next iteration.
    static void SetHoldSeconds(double seconds);
    static double holdSeconds();
    // Window mode: cards never finish by themselves, only through Close.
    static void SetInteractive(bool on);
    static bool interactive();

    // Called every loop iteration with real elapsed seconds, also (and mostly) while holding.
    static void Tick(double realSeconds);
    // The window's Close button. A rewarded card pays only when watched to the end.
    static void Close(bool watchedToEnd);

    // Requests and results since the last call (shown cards and those refused as unavailable).
    static std::vector<AdShown> TakeShown();
    static void RecordShown(AdShown entry);

    static void SetRewardedOutcome(RewardedOutcome outcome);
    static void SetInterstitialOutcome(InterstitialOutcome outcome);
    static RewardedOutcome rewardedOutcome();
    static InterstitialOutcome interstitialOutcome();
    // True for "rewarded" and "platform-rewarded".
    static bool IsRewardedKind(const std::string& kind);

    // Drops any card without delivering it, restores the defaults and clears the record.
    static void ResetForTests();
};

const char* ToString(RewardedOutcome outcome);
const char* ToString(InterstitialOutcome outcome);

}  // namespace publisher

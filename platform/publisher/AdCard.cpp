/*
 * Keeps a queue of full-screen cards, the front one on screen, and tells the engine to pause and
 * resume around them. Open appends a card; a card then ends through Close, through Tick once its
 * hold time has passed, or through a hook at the start of a frame. These paths meet in Finish,
 * which takes the card off the queue, records it, calls its handler and resumes the app once the
 * queue is empty. The queue, settings and record sit in one static object without locking, so
 * calls must come from one thread.
 */
#include "platform/publisher/AdCard.h"

#include <deque>
#include <exception>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace publisher {
namespace {

// Elapsed time grows only while the card is at the front, because Tick touches no other; a queued
// card starts its hold and countdown from zero.
struct Card {
    int id = 0;
    AdCardRequest request;
    std::function<void(AdCardResult)> onClosed;
    double elapsed = 0;
};

struct CardState {
    std::deque<Card> cards;  // front: on screen
    int nextId = 1;
    double holdSeconds = 0;
    bool interactive = false;
    RewardedOutcome rewarded = RewardedOutcome::Succeed;
    InterstitialOutcome interstitial = InterstitialOutcome::Show;
    std::vector<AdShown> shown;
    bool hooked = false;
};

CardState& S() {
    static CardState s;
    return s;
}

// Unavailable sets neither flag, for either kind, and so ends up recorded as "failed". Only a
// rewarded card can come out as closed early here.
AdCardResult HeadlessResult(const AdCardRequest& request) {
    AdCardResult r;
    if (AdCard::IsRewardedKind(request.kind)) {
        r.completed = S().rewarded == RewardedOutcome::Succeed;
        r.closedEarly = S().rewarded == RewardedOutcome::Fail;
    } else {
        r.completed = S().interstitial == InterstitialOutcome::Show;
    }
    return r;
}

std::string OutcomeText(const AdCardResult& r) {
    if (r.completed) return "completed";
    if (r.closedEarly) return "closed-early";
    return "failed";
}

void Finish(AdCardResult result) {
    auto& s = S();
    if (s.cards.empty()) return;
    // The card leaves the queue before its handler runs, so a handler that calls Open or Current
    // sees the queue without it.
    Card card = std::move(s.cards.front());
    s.cards.pop_front();
    s.shown.push_back({card.request.sdk, card.request.kind, card.request.placement, OutcomeText(result)});
    if (card.onClosed) {
        // A handler that throws a standard exception is only logged, so the resume below still
        // happens.
        try {
            card.onClosed(result);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("AdCard: the result handler failed: ") + e.what());
        }
    }
    // The next queued card (or one the handler opened) keeps the app paused.
    if (s.cards.empty()) {
        engine::Application::SetPaused(false);
        engine::Application::SetFocused(true);
    }
}

// The flag makes the registration happen once; a second one would finish two cards in a frame.
// ResetForTests leaves it set for that reason.
void EnsureHooks() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    // Headless with no hold, a card finishes at the start of the next frame even when nothing
    // ticks it (tests that only step the engine).
    engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [] {
        auto& st = S();
        // With a hold time set, this hook stays out and Tick's clock decides. It ends one card per
        // run, so three queued cards need three frames if nothing ticks them.
        if (!st.cards.empty() && !st.interactive && st.holdSeconds <= 0) Finish(HeadlessResult(st.cards.front().request));
    }, -1000);
    // A reset tears the scenes down: an open card goes with them, undelivered.
    engine::Engine::AddResetHook([] { S().cards.clear(); });
}

}  // namespace

bool AdCard::IsRewardedKind(const std::string& kind) { return kind == "rewarded" || kind == "platform-rewarded"; }

int AdCard::Open(AdCardRequest request, std::function<void(AdCardResult)> onClosed) {
    EnsureHooks();
    auto& s = S();
    const int id = s.nextId++;
    // Read before the push, since afterwards the queue is never empty. Only the card that starts a
    // queue pauses the app; later ones find it paused.
    const bool first = s.cards.empty();
    s.cards.push_back(Card{id, std::move(request), std::move(onClosed), 0});
    if (first) {
        engine::Application::SetPaused(true);
        engine::Application::SetFocused(false);
    }
    return id;
}

bool AdCard::IsHolding() { return !S().cards.empty(); }

std::optional<AdCardView> AdCard::Current() {
    auto& s = S();
    if (s.cards.empty()) return std::nullopt;
    const Card& c = s.cards.front();
    // After 1.2 seconds 1.8 are left; after 3.5 the difference is -0.5 and the view shows 0.
    const double left = kCountdownSeconds - c.elapsed;
    return AdCardView{c.id, c.request, c.elapsed, left > 0 ? left : 0};
}

// A negative or NaN value fails the comparison and becomes 0.
void AdCard::SetHoldSeconds(double seconds) { S().holdSeconds = seconds > 0 ? seconds : 0; }
double AdCard::holdSeconds() { return S().holdSeconds; }
void AdCard::SetInteractive(bool on) { S().interactive = on; }
bool AdCard::interactive() { return S().interactive; }

void AdCard::Tick(double realSeconds) {
    auto& s = S();
    if (s.cards.empty()) return;
    Card& c = s.cards.front();
    // Time is counted in interactive mode too, because the countdown in Current is computed from
    // it.
    if (realSeconds > 0) c.elapsed += realSeconds;
    if (s.interactive) return;
    // With a hold of 2 and ticks of 0.5 the fourth tick finishes the card; with a hold of 0 the
    // first does, even at zero seconds. The reference c is dead once Finish has popped the card.
    if (c.elapsed >= s.holdSeconds) Finish(HeadlessResult(c.request));
}

void AdCard::Close(bool watchedToEnd) {
    if (S().cards.empty()) return;
    AdCardResult r;
    r.completed = watchedToEnd;
    r.closedEarly = !watchedToEnd;
    Finish(r);
}

// Hands the record over and leaves an empty one, so each entry is returned once.
std::vector<AdShown> AdCard::TakeShown() { return std::exchange(S().shown, {}); }
void AdCard::RecordShown(AdShown entry) { S().shown.push_back(std::move(entry)); }

void AdCard::SetRewardedOutcome(RewardedOutcome outcome) { S().rewarded = outcome; }
void AdCard::SetInterstitialOutcome(InterstitialOutcome outcome) { S().interstitial = outcome; }
RewardedOutcome AdCard::rewardedOutcome() { return S().rewarded; }
InterstitialOutcome AdCard::interstitialOutcome() { return S().interstitial; }

void AdCard::ResetForTests() {
    // The id counter is not restarted, so ids stay unique across resets.
    auto& s = S();
    s.cards.clear();
    s.holdSeconds = 0;
    s.interactive = false;
    s.rewarded = RewardedOutcome::Succeed;
    s.interstitial = InterstitialOutcome::Show;
    s.shown.clear();
}

const char* ToString(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Succeed: return "succeed";
        case RewardedOutcome::Fail: return "fail";
        case RewardedOutcome::Unavailable: return "unavailable";
    }
    return "?";
}

const char* ToString(InterstitialOutcome outcome) {
    return outcome == InterstitialOutcome::Show ? "show" : "unavailable";
}

}  // namespace publisher

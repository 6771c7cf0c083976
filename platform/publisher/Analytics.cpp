/*
 * Turns the typed calls into events and sends them through Record, which fills in the source and
 * time, appends a line to the log and keeps the event in memory. The list in memory only grows
 * until a reset; TakeEvents moves a mark along it instead of removing anything. A SourceScope
 * changes the source through the same shared state, so it affects every event recorded while it
 * lives, not just its creator's.
 */
#include "platform/publisher/Analytics.h"

#include <utility>

#include "platform/AnalyticsLog.h"

namespace publisher {
namespace {

struct AnalyticsState {
    std::vector<AnalyticsEvent> all;
    // Index of the first event TakeEvents has not returned yet; never beyond the size of the list.
    std::size_t taken = 0;
    std::string scopedSource;  // empty: no scope
};

AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

// Source and time keep their defaults here, which is how Record knows that it may fill them in.
AnalyticsEvent Make(std::string type, std::string name) {
    AnalyticsEvent e;
    e.type = std::move(type);
    e.name = std::move(name);
    return e;
}

}  // namespace

// The ordered JSON type keeps fields in the order of insertion, so each line has the same layout.
// A value of 0 is still written, because the test is for presence.
nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["source"] = source;
    j["type"] = type;
    j["name"] = name;
    if (!dims.empty()) j["dims"] = dims;
    if (value) j["value"] = *value;
    if (!attrs.empty()) j["attrs"] = attrs;
    j["time"] = time;
    return j;
}

void Analytics::Record(AnalyticsEvent event) {
    // The comparison is with the default text itself, so an event explicitly given that same
    // source is relabelled too. Any other source wins over the scope.
    if (!S().scopedSource.empty() && event.source == AnalyticsEvent{}.source) event.source = S().scopedSource;
    if (event.time == 0) event.time = platform::AnalyticsLog::NowSeconds();
    // The line is built before the move below empties the event.
    platform::AnalyticsLog::Append(event.ToJson());
    S().all.push_back(std::move(event));
}

void Analytics::DesignEvent(const std::string& name, const DesignDimensions& d) {
    AnalyticsEvent e = Make("design", name);
    // Keys keep their positions; an absent key before a present one is an empty text.
    const std::optional<std::string>* keys[] = {&d.Key1, &d.Key2, &d.Key3, &d.Key4, &d.Key5};
    // One past the last present key. With only Key1 "a" and Key3 "c" it becomes 3 and the dims are
    // "a", "", "c"; with no keys it stays 0 and the JSON has no dims.
    std::size_t last = 0;
    for (std::size_t i = 0; i < 5; ++i)
        if (keys[i]->has_value()) last = i + 1;
    for (std::size_t i = 0; i < last; ++i) e.dims.push_back(keys[i]->value_or(std::string()));
    e.value = d.Score;
    Record(std::move(e));
}

void Analytics::DesignEvent(const std::string& name, double score) {
    DesignDimensions d;
    d.Score = score;
    DesignEvent(name, d);
}

void Analytics::Checkpoint(const std::string& id) { Record(Make("checkpoint", id)); }

void Analytics::LevelStarted(int level) {
    AnalyticsEvent e = Make("level", "started");
    e.value = level;
    Record(std::move(e));
}

void Analytics::LevelCompleted() { Record(Make("level", "completed")); }

void Analytics::LevelFailed(const std::string& reason) {
    AnalyticsEvent e = Make("level", "failed");
    // Without a reason attrs stays empty and ToJson leaves the field out.
    if (!reason.empty()) e.attrs["reason"] = reason;
    Record(std::move(e));
}

void Analytics::MenuOpened(const std::string& menu) {
    // Here the name is the menu and the dims hold the action, unlike level events, whose name is
    // the action.
    AnalyticsEvent e = Make("menu", menu);
    e.dims = {"opened"};
    Record(std::move(e));
}

void Analytics::MenuClosed(const std::string& menu) {
    AnalyticsEvent e = Make("menu", menu);
    e.dims = {"closed"};
    Record(std::move(e));
}

void Analytics::ItemObtained(const std::string& itemId, int amount, ItemFlowReason reason) {
    AnalyticsEvent e = Make("design", "ItemObtained");
    e.dims = {itemId, ToString(reason)};
    // The amount is passed on as given; the event name, not a sign, tells obtained from consumed.
    e.value = amount;
    Record(std::move(e));
}

void Analytics::ItemConsumed(const std::string& itemId, int amount, ItemFlowReason reason) {
    AnalyticsEvent e = Make("design", "ItemConsumed");
    e.dims = {itemId, ToString(reason)};
    e.value = amount;
    Record(std::move(e));
}

void Analytics::RewardedAdSuggested(const std::string& placementName, AdPlacementType type) {
    AnalyticsEvent e = Make("offer", "RewardedAdSuggested");
    e.dims = {placementName, ToString(type)};
    Record(std::move(e));
}

void Analytics::InAppOfferSuggested(const std::string& offerHeader, const std::string& productId) {
    AnalyticsEvent e = Make("offer", "InAppOfferSuggested");
    e.dims = {offerHeader, productId};
    Record(std::move(e));
}

std::vector<AnalyticsEvent> Analytics::TakeEvents() {
    auto& s = S();
    // With five events and a mark of 3 this copies the last two and the mark moves to 5; a call
    // straight after returns nothing.
    std::vector<AnalyticsEvent> out(s.all.begin() + static_cast<std::ptrdiff_t>(s.taken), s.all.end());
    s.taken = s.all.size();
    return out;
}

// A reference to the live list: a later Record may reallocate it, so don't keep iterators or
// element references across calls.
const std::vector<AnalyticsEvent>& Analytics::AllEvents() { return S().all; }

void Analytics::ResetForTests() { S() = AnalyticsState{}; }

// The old source is kept in the object and put back by the destructor, so scopes nest as long as
// they end in reverse order: inside "a", a scope "b" restores "a".
Analytics::SourceScope::SourceScope(std::string source) : previous_(std::exchange(S().scopedSource, std::move(source))) {}

Analytics::SourceScope::~SourceScope() { S().scopedSource = std::move(previous_); }

}  // namespace publisher

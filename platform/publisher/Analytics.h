#pragma once
// The publisher SDK's analytics. Each event becomes one line of analytics.jsonl in the data folder:
// {"source":"publisher"|"package","type":"design"|"checkpoint"|"level"|"menu"|"offer","name":...,
//  "dims":[...],"value":...,"attrs":{...},"time":...} (dims, value and attrs only when the event has
// them), and is kept in memory. Events that come through the meta-game package's bridge are
// recorded with the source "package".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/publisher/PeloraTypes.h"

namespace publisher {

struct DesignDimensions {
    std::optional<std::string> Key1, Key2, Key3, Key4, Key5;
    std::optional<double> Score;

    DesignDimensions() = default;
    DesignDimensions(std::optional<std::string> k1, std::optional<std::string> k2 = std::nullopt,
                     std::optional<std::string> k3 = std::nullopt, std::optional<std::string> k4 = std::nullopt,
                     std::optional<std::string> k5 = std::nullopt, std::optional<double> score = std::nullopt)
        : Key1(std::move(k1)), Key2(std::move(k2)), Key3(std::move(k3)), Key4(std::move(k4)), Key5(std::move(k5)),
          Score(score) {}
};

struct AnalyticsEvent {
    std::string source = "publisher";
    std::string type;  // "design" | "checkpoint" | "level" | "menu" | "offer"
    std::string name;
    std::vector<std::string> dims;
    std::optional<double> value;
    nlohmann::ordered_json attrs = nlohmann::ordered_json::object();
    double time = 0;  // Unix seconds

    nlohmann::ordered_json ToJson() const;
};

class Analytics {
public:
    static void DesignEvent(const std::string& name, const DesignDimensions& dims = {});
    static void DesignEvent(const std::string& name, double score);
    static void Checkpoint(const std::string& id);
    // Level events: "started" (1-based level), "completed", "failed".
    static void LevelStarted(int level);
    static void LevelCompleted();
    static void LevelFailed(const std::string& reason = {});
    static void MenuOpened(const std::string& menu);
    static void MenuClosed(const std::string& menu);
    // Item flow, as design events "ItemObtained" / "ItemConsumed" with the item id and the reason.
    static void ItemObtained(const std::string& itemId, int amount, ItemFlowReason reason);
    static void ItemConsumed(const std::string& itemId, int amount, ItemFlowReason reason);
    // Offer events.
    static void RewardedAdSuggested(const std::string& placementName, AdPlacementType type);
    static void InAppOfferSuggested(const std::string& offerHeader, const std::string& productId);

    // Any event; writes the line and keeps the event.
    static void Record(AnalyticsEvent event);
    // Publisher events since the last call.
    static std::vector<AnalyticsEvent> TakeEvents();
    static const std::vector<AnalyticsEvent>& AllEvents();
    static void ResetForTests();

    // While one is alive, events recorded with the default source get this one instead.
    class SourceScope {
    public:
        explicit SourceScope(std::string source);
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        std::string previous_;
    };
};

// The no-argument level events.
class DefaultAnalytics {
public:
    static void LevelCompleted() { Analytics::LevelCompleted(); }
    static void LevelFailed() { Analytics::LevelFailed(); }
};

}  // namespace publisher

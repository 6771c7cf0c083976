/*
 * Turns the package's tracking calls into SDK analytics events, each sent while a SourceScope
 * naming the package is alive. A one-part progression whose part parses as a number becomes a
 * level event; other text, and the two- and three-part overloads, become a generic design event
 * with status, parts and score as dimensions. Resource calls become item events that keep only the
 * flow direction and the item id.
 */
#include "ads/InternalPeloraProxy.h"

#include <cctype>
#include <cstdint>

#include "platform/publisher/Analytics.h"

namespace PeloraExtension {
namespace {

using publisher::Analytics;
using publisher::DesignDimensions;

constexpr const char* kPackageSource = "package";
constexpr const char* kProgressionEvent = "progression_event";

// The cast is required: std::isspace has undefined behaviour for a negative char other than EOF.
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<int> InternalPeloraProxy::ParseLevel(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && Blank(text[begin])) ++begin;
    while (end > begin && Blank(text[end - 1])) --end;
    // Empty or all-blank text has no level.
    if (begin == end) return std::nullopt;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    // A sign with no digits, such as "-", is refused here; a second sign, as in "+-5", fails the
    // digit test below.
    if (begin == end) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int because "-2147483648" needs that magnitude before
        // its sign is applied. Testing after each digit also keeps the 64-bit value from
        // overflowing, however long the text is.
        if (value > 2147483648LL) return std::nullopt;  // past every 32-bit magnitude
    }
    if (negative) value = -value;
    // "2147483648" gets through the loop and is refused here, while "-2147483648" is accepted.
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}

void InternalPeloraProxy::TrackDesignEvent(const std::string& eventName, float eventValue) {
    // A named local, so the scope is still alive when the event is sent; an unnamed temporary
    // would end on this line.
    Analytics::SourceScope scope(kPackageSource);
    DesignDimensions d;
    d.Score = eventValue;
    Analytics::DesignEvent(eventName, d);
}

void InternalPeloraProxy::TrackProgressionEvent(ProgressionStatus status, const std::string& part1, int score) {
    Analytics::SourceScope scope(kPackageSource);
    // " 12 " gives level 12; "World1" gives none and is sent as a design event with its text
    // unchanged.
    const std::optional<int> level = ParseLevel(part1);
    if (!level) {
        Analytics::DesignEvent(kProgressionEvent,
                               DesignDimensions(publisher::ToString(status), part1, std::nullopt, std::nullopt,
                                                std::nullopt, static_cast<double>(score)));
        return;
    }
    // Only Start passes the level number on. Start, Complete and Fail all leave the score out.
    switch (status) {
        case ProgressionStatus::Start:
            Analytics::LevelStarted(*level);
            break;
        case ProgressionStatus::Complete:
            Analytics::LevelCompleted();
            break;
        case ProgressionStatus::Fail:
            Analytics::LevelFailed("progression_status_fail");
            break;
        case ProgressionStatus::Undefined:
            Analytics::DesignEvent(kProgressionEvent, DesignDimensions("Undefined", part1, std::nullopt, std::nullopt,
                                                                       std::nullopt, static_cast<double>(score)));
            break;
        default:
            break;  // a status outside the enumeration with a level says nothing
    }
}

void InternalPeloraProxy::TrackProgressionEvent(ProgressionStatus status, const std::string& part1,
                                                const std::string& part2, int score) {
    Analytics::SourceScope scope(kPackageSource);
    // The parts are not parsed in this overload: "5" and "3" stay text dimensions.
    Analytics::DesignEvent(kProgressionEvent, DesignDimensions(publisher::ToString(status), part1, part2, std::nullopt,
                                                               std::nullopt, static_cast<double>(score)));
}

void InternalPeloraProxy::TrackProgressionEvent(ProgressionStatus status, const std::string& part1,
                                                const std::string& part2, const std::string& part3, int score) {
    Analytics::SourceScope scope(kPackageSource);
    Analytics::DesignEvent(kProgressionEvent, DesignDimensions(publisher::ToString(status), part1, part2, part3,
                                                               std::nullopt, static_cast<double>(score)));
}

void InternalPeloraProxy::TrackResourceEvent(ResourceFlowType flowType, const std::string&, float, const std::string&,
                                             const std::string& itemId) {
    if (itemId.empty()) return;
    Analytics::SourceScope scope(kPackageSource);
    switch (flowType) {
        case ResourceFlowType::Sink:
            // The second argument is fixed at 0; the incoming amount, currency and item type are
            // not forwarded.
            Analytics::ItemConsumed(itemId, 0, publisher::ItemFlowReason::Obsolete);
            break;
        case ResourceFlowType::Source:
            Analytics::ItemObtained(itemId, 0, publisher::ItemFlowReason::Obsolete);
            break;
        default:
            break;
    }
}

}  // namespace PeloraExtension

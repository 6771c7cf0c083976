/*
 * Turns the SDK's enumerations and its revenue record into text. Each enumeration has a table of
 * names indexed by its values, and one shared lookup reads them all. Pelora's tracking methods put
 * these names into analytics events, so renaming an entry changes what is recorded.
 */
#include "platform/publisher/PeloraTypes.h"

#include <iterator>

namespace publisher {
namespace {

// N is deduced from the table, so the bound follows its length. For AdType, 4 gives "Interstitial"
// and 9 gives "9"; the signed type lets a negative value fail the first test.
template <std::size_t N, class E>
std::string Name(const char* const (&names)[N], E v) {
    const auto i = static_cast<long long>(v);
    if (i >= 0 && i < static_cast<long long>(N)) return names[i];
    return std::to_string(i);
}

}  // namespace

// The position in the table is the value, so entries must keep the order of the enumeration.
std::string ToString(ProgressionStatus v) {
    static const char* const n[] = {"Undefined", "Start", "Complete", "Fail"};
    return Name(n, v);
}
std::string ToString(ResourceFlowType v) {
    static const char* const n[] = {"Undefined", "Source", "Sink"};
    return Name(n, v);
}
std::string ToString(AdType v) {
    static const char* const n[] = {"Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
    return Name(n, v);
}
// Value 0 is a real type here, with no Undefined entry in front.
std::string ToString(AdPlacementType v) {
    static const char* const n[] = {"HighValue", "Default", "User"};
    return Name(n, v);
}
std::string ToString(ErrorSeverity v) {
    static const char* const n[] = {"Undefined", "Debug", "Info", "Warning", "Error", "Critical"};
    return Name(n, v);
}
std::string ToString(AdAction v) {
    static const char* const n[] = {"Undefined", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    return Name(n, v);
}
// This table too starts with a real member at 0.
std::string ToString(ItemFlowReason v) {
    static const char* const n[] = {"RewardedVideoAd", "InterstitialAd", "InAppPurchase", "Progression", "Obsolete", "Other"};
    return Name(n, v);
}

// std::to_string writes Revenue with six decimals, so 0.0125 appears as 0.012500 and smaller
// fractions are rounded away.
std::string AdRevenueData::ToString() const {
    std::string s = "{AdPlatform=" + AdPlatform + ", Currency=" + Currency + ", Revenue=" + std::to_string(Revenue) +
                    ", NetworkName=" + NetworkName + ", AdType=" + AdType + ", AdGroupType=" + AdGroupType +
                    ", ImpressionId=" + ImpressionId + ", AdPlacamentName=" + AdPlacamentName +
                    ", AdUnitId=" + AdUnitId + ", AdUnitName=" + AdUnitName + ", AdGroupId=" + AdGroupId +
                    ", AdGroupName=" + AdGroupName + ", AdGroupPriority=" + AdGroupPriority +
                    ", Precision=" + Precision + ", PlacementId=" + PlacementId + "}";
    return s;
}

}  // namespace publisher

#pragma once
// Records and enumerations of the publisher SDK (the bridge has its own of the same names, members
// and order; values pass between the two unchanged).
#include <string>

namespace publisher {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class AdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };
enum class AdPlacementType { HighValue = 0, Default = 1, User = 2 };
enum class ErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };
enum class BannerPosition { TOP, BOTTOM };
// Why an item came or went.
enum class ItemFlowReason { RewardedVideoAd, InterstitialAd, InAppPurchase, Progression, Obsolete, Other };

// Member names; a value outside the enumeration gives its decimal digits.
std::string ToString(ProgressionStatus v);
std::string ToString(ResourceFlowType v);
std::string ToString(AdType v);
std::string ToString(AdPlacementType v);
std::string ToString(ErrorSeverity v);
std::string ToString(AdAction v);
std::string ToString(ItemFlowReason v);

struct AdInfo {
    std::string PlacementId;
    publisher::AdType AdType = publisher::AdType::Undefined;
    publisher::AdPlacementType AdPlacementType = publisher::AdPlacementType::Default;

    AdInfo() = default;
    AdInfo(std::string placementId, publisher::AdType type, publisher::AdPlacementType placementType)
        : PlacementId(std::move(placementId)), AdType(type), AdPlacementType(placementType) {}
    bool operator==(const AdInfo&) const = default;
};

struct VideoAdReward {
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;

    VideoAdReward() = default;
    VideoAdReward(std::string placement, std::string reward, int amount)
        : rewardName(std::move(reward)), rewardAmount(amount), placementName(std::move(placement)) {}
};

struct AdRevenueData {
    std::string AdPlatform;
    std::string Currency;
    double Revenue = 0;
    std::string NetworkName;
    std::string AdType;
    std::string AdGroupType;
    std::string ImpressionId;
    std::string AdPlacamentName;  // spelled as the SDK spells it
    std::string AdUnitId;
    std::string AdUnitName;
    std::string AdGroupId;
    std::string AdGroupName;
    std::string AdGroupPriority;
    std::string Precision;
    std::string PlacementId;

    // "{AdPlatform=..., Currency=..., ...}" in field order.
    std::string ToString() const;
};

}  // namespace publisher

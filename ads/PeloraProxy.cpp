/*
 * Implements the locator: one slot for the bridge and one for the events source, each answered by
 * a built-in default while its pointer is null. Installing sets a pointer, and destroying a
 * PeloraBridge clears the slots that still point to it. The rest converts records field by field
 * between the bridge's types and the SDK's.
 */
#include "ads/PeloraProxy.h"

#include "engine/Format.h"

namespace PeloraExtension {
namespace {

// Before any installation: no ads, every call ignored.
class DefaultBridge : public IPeloraBridge {
public:
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    void ShowInterstitial(const std::string&, const std::string&) override {}
    bool IsInterstitialAvailable(const std::string&) override { return false; }
    void TrackDesignEvent(const std::string&, float) override {}
};

// Keeps its subscribers and never raises them.
class DefaultEvents : public IEvents {
public:
// Each use writes the add and remove overrides of one event. Events with the same handler type
// share a list, which is enough because nothing is ever raised from it.
#define KEEP(Name, H, list) \
    void add_##Name(H h) override { list.push_back(std::move(h)); } \
    void remove_##Name(H h) override { Drop(list, h); }
    KEEP(onRewardedVideoAdClosedEvent, AdInfoHandler, info_)
    KEEP(onRewardedVideoAvailabilityChangedEvent, AvailabilityHandler, availability_)
    KEEP(onRewardedVideoAdStartedEvent, AdInfoHandler, info_)
    KEEP(onRewardedVideoAdRewardedEvent, RewardedHandler, rewarded_)
    KEEP(onInterstitialAdShowSucceededEvent, AdInfoHandler, info_)
    KEEP(onInterstitialAdOpenedEvent, AdInfoHandler, info_)
    KEEP(onInterstitialAdClosedEvent, AdInfoHandler, info_)
#undef KEEP

private:
    template <class H>
    static void Drop(std::vector<H>& list, const H& h) {
        // Searches from the back, so the latest of several equal handlers goes first. One call
        // removes one entry: a handler added twice needs two removals, and an unknown one changes
        // nothing.
        for (auto it = list.end(); it != list.begin();) {
            --it;
            if (*it == h) {
                list.erase(it);
                return;
            }
        }
    }
    std::vector<AdInfoHandler> info_;
    std::vector<AvailabilityHandler> availability_;
    std::vector<RewardedHandler> rewarded_;
};

struct Locator {
    DefaultBridge defaultBridge;
    // Held by pointer so that ResetForTests can swap in a fresh one.
    std::unique_ptr<DefaultEvents> defaultEvents = std::make_unique<DefaultEvents>();
    // Neither pointer owns its object; null selects the default.
    IPeloraBridge* bridge = nullptr;
    IEvents* events = nullptr;
};

Locator& L() {
    // Built on first use, so the locator also works when called from another file's static
    // initializer.
    static Locator l;
    return l;
}

}  // namespace

IPeloraBridge& PeloraProxy::Instance() {
    auto& l = L();
    return l.bridge ? *l.bridge : l.defaultBridge;
}

IEvents& PeloraProxy::Events() {
    auto& l = L();
    return l.events ? *l.events : *l.defaultEvents;
}

void PeloraProxy::InjectImplementation(IPeloraBridge* bridge) {
    if (bridge) L().bridge = bridge;
}

void PeloraProxy::InjectEventsImplementation(IEvents* events) {
    // Only the pointer changes: handlers already added to the previous source stay there and must
    // be added again to the new one.
    if (events) L().events = events;
}

void PeloraProxy::Forget(const void* object) {
    auto& l = L();
    // The bridge and events bases of one object lie at different addresses. Casting to const void*
    // gives the start of the whole object, so both slots can be compared with one pointer.
    if (l.bridge && dynamic_cast<const void*>(l.bridge) == object) l.bridge = nullptr;
    if (l.events && dynamic_cast<const void*>(l.events) == object) l.events = nullptr;
}

void PeloraProxy::ResetForTests() {
    auto& l = L();
    l.bridge = nullptr;
    l.events = nullptr;
    // References obtained earlier from Events() to the old default are invalid after this.
    l.defaultEvents = std::make_unique<DefaultEvents>();
}

// During this destructor the casts here and in Forget both resolve to the PeloraBridge object, so
// the addresses still match. A slot that meanwhile holds another object is left alone.
PeloraBridge::~PeloraBridge() { PeloraProxy::Forget(dynamic_cast<const void*>(this)); }

void PeloraBridge::Inject() {
    PeloraProxy::InjectImplementation(this);
    PeloraProxy::InjectEventsImplementation(this);
}

std::string AdRevenueData::ToString() const {
    return "{AdPlatform=" + AdPlatform + ", Currency=" + Currency + ", Revenue=" + engine::ToText(Revenue) +
           ", NetworkName=" + NetworkName + ", AdType=" + AdType + ", AdGroupType=" + AdGroupType +
           ", ImpressionId=" + ImpressionId + ", AdPlacamentName=" + AdPlacamentName + ", AdUnitId=" + AdUnitId +
           ", AdUnitName=" + AdUnitName + ", AdGroupId=" + AdGroupId + ", AdGroupName=" + AdGroupName +
           ", AdGroupPriority=" + AdGroupPriority + ", Precision=" + Precision + ", PlacementId=" + PlacementId +
           "}";
}

AdInfo FromSdk(const publisher::AdInfo& info) { return AdInfo(info.PlacementId, info.AdType, info.AdPlacementType); }

VideoAdReward FromSdk(const publisher::VideoAdReward& reward) {
    // The constructor takes the placement first, though the struct declares the reward name first.
    // Both are strings, so a swap would compile unnoticed.
    return VideoAdReward(reward.placementName, reward.rewardName, reward.rewardAmount);
}

// Copied by hand: a field added to the record must be added here and in ToString, or it silently
// keeps its default in the SDK record.
publisher::AdRevenueData ToSdk(const AdRevenueData& d) {
    publisher::AdRevenueData r;
    r.AdPlatform = d.AdPlatform;
    r.Currency = d.Currency;
    r.Revenue = d.Revenue;
    r.NetworkName = d.NetworkName;
    r.AdType = d.AdType;
    r.AdGroupType = d.AdGroupType;
    r.ImpressionId = d.ImpressionId;
    r.AdPlacamentName = d.AdPlacamentName;
    r.AdUnitId = d.AdUnitId;
    r.AdUnitName = d.AdUnitName;
    r.AdGroupId = d.AdGroupId;
    r.AdGroupName = d.AdGroupName;
    r.AdGroupPriority = d.AdGroupPriority;
    r.Precision = d.Precision;
    r.PlacementId = d.PlacementId;
    return r;
}

}  // namespace PeloraExtension

#pragma once
// The bridge that forwards every call to the publisher SDK's singleton and every event from its
// event hub. Nothing creates it; Inject installs it. Each wrapped event keeps a map from subscriber
// to the SDK-side wrapper built for it, so a subscriber is added once and removed by equality.
#include <cstdint>
#include <vector>

#include "ads/PeloraProxy.h"
#include "engine/Event.h"

namespace PeloraExtension {

class PeloraProxyImplementation : public PeloraBridge {
public:
    PeloraProxyImplementation() = default;
    // Takes its wrappers off the SDK's events.
    ~PeloraProxyImplementation() override;
    PeloraProxyImplementation(const PeloraProxyImplementation&) = delete;
    PeloraProxyImplementation& operator=(const PeloraProxyImplementation&) = delete;

    bool IsRewardedVideoAdAvailable(const std::string& placementId = {}) override;
    void ShowInterstitial(const std::string& placementName, const std::string& placementId) override;
    bool IsInterstitialAvailable(const std::string& placementId = {}) override;
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;

#define PELORA_EVENT(Name, H) \
    void add_##Name(H h) override; \
    void remove_##Name(H h) override;
    PELORA_ALL_EVENTS(PELORA_EVENT)
#undef PELORA_EVENT

    void ValidateIntegration() override;
    bool IsInitialized() override;
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) override;
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementId, float r, float g,
                    float b, float a) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;
    void DestroyBanner(const std::string& placementId) override;
    void SetUserIsAboveRequiredAge(bool consent) override;
    void SetTermsAndConditionsAcceptance(bool consent) override;
    void SetAnalyticsTrackingConsentGranted(bool consent) override;
    void SetTailoredAdsConsentGranted(bool consent) override;
    void TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode, double unitPrice,
                                 const std::string& transactionId, const std::string& payload, bool restored) override;
    void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& itemId) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, int score) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                               int score) override;
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                               const std::string& part3, int score) override;
    void TrackErrorEvent(ErrorSeverity severity, const std::string& message) override;
    void TrackAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placementId) override;
    void TrackAdRevenue(const AdRevenueData& data) override;
    void TrackAttributionEvent(const std::string& eventName,
                               const std::map<std::string, std::string>* arguments) override;

    // Subscribers held for one wrapped event (for tests).
    std::size_t WrappedCount(const std::string& mapName) const;

private:
    // One add: the subscriber as given, and the SDK-side handler, removed when the entry goes.
    template <class H>
    struct Entry {
        H subscriber;
        engine::Subscription sdkHandler;
    };
    template <class H>
    using Map = std::vector<Entry<H>>;

    Map<AdInfoHandler> onRewardedVideoAdClosedEventFunctions;
    Map<AvailabilityHandler> onRewardedVideoAvailabilityChangedEventFunctions;
    Map<AdInfoHandler> onRewardedVideoAdStartedEventFunctions;
    Map<RewardedHandler> registeredRewardedFunctions;
    Map<AdInfoHandler> onRewardedVideoAdShowFailedEventFunctions;
    Map<AdInfoHandler> onRewardedVideoAdClickedEventFunctions;
    Map<AdInfoHandler> onInterstitialAdReadyEventFunctions;
    Map<AdInfoHandler> onInterstitialAdLoadFailedEventFunctions;
    Map<AdInfoHandler> onInterstitialAdShowSucceededEventFunctions;
    Map<AdInfoHandler> onInterstitialAdShowFailedEventFunctions;
    Map<AdInfoHandler> onInterstitialAdClickedEventFunctions;
    Map<AdInfoHandler> onInterstitialAdOpenedEventFunctions;
    Map<AdInfoHandler> onInterstitialAdClosedEventFunctions;
    Map<AdInfoHandler> onBannerAdClickedEventFunctions;
    Map<AdInfoHandler> onBannerAdLoadFailedEventFunctions;
    Map<AdInfoHandler> onBannerAdLoadedEventFunctions;

    // The four events passed through unwrapped: every add is its own SDK subscription.
    Map<VoidHandler> initializedSubscriptions_;
    Map<VoidHandler> bannerLeftApplicationSubscriptions_;
    Map<VoidHandler> bannerScreenDismissedSubscriptions_;
    Map<TextHandler> bannerScreenPresentedSubscriptions_;
};

}  // namespace PeloraExtension

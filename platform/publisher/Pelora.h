#pragma once
// The desktop stand-in of the publisher SDK: its singleton `Pelora::Instance()` (ads, banner,
// consent, tracking) and its static event hub `Events`. Full-screen ads go through the shared
// ad card (AdCard.h); their outcome and availability follow the card's outcome settings, which the
// driver's `ads` command sets. Remote values are in Config.h, analytics in Analytics.h.
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/publisher/PeloraTypes.h"

namespace publisher {

// The SDK's event hub. Events raised by the stand-in come on the main thread, in the order a real
// SDK raises them: rewarded started, rewarded, closed; interstitial opened, displayed, closed.
class Events {
public:
    static inline engine::Event<> onInitialized;
    static inline engine::Event<AdInfo> onRewardedVideoAdClosedEvent;
    static inline engine::Event<bool, AdInfo> onRewardedVideoAvailabilityChangedEvent;
    static inline engine::Event<AdInfo> onRewardedVideoAdStartedEvent;
    static inline engine::Event<VideoAdReward, AdInfo> onRewardedVideoAdRewardedEvent;
    static inline engine::Event<AdInfo> onRewardedVideoAdShowFailedEvent;
    static inline engine::Event<AdInfo> onRewardedVideoAdClickedEvent;
    static inline engine::Event<AdInfo> onInterstitialAdReadyEvent;
    static inline engine::Event<AdInfo> onInterstitialAdLoadFailedEvent;
    static inline engine::Event<AdInfo> onInterstitialAdShowSucceededEvent;
    static inline engine::Event<AdInfo> onInterstitialAdShowFailedEvent;
    static inline engine::Event<AdInfo> onInterstitialAdClickedEvent;
    static inline engine::Event<AdInfo> onInterstitialAdOpenedEvent;
    static inline engine::Event<AdInfo> onInterstitialAdClosedEvent;
    static inline engine::Event<> onBannerAdLeftApplicationEvent;
    static inline engine::Event<> onBannerAdScreenDismissedEvent;
    static inline engine::Event<std::string> onBannerAdScreenPresentedEvent;
    static inline engine::Event<AdInfo> onBannerAdClickedEvent;
    static inline engine::Event<AdInfo> onBannerAdLoadFailedEvent;
    static inline engine::Event<AdInfo> onBannerAdLoadedEvent;

    // Drops every subscriber of every event.
    static void ClearForTests();
};

class Pelora {
public:
    static Pelora& Instance();

    void ValidateIntegration();
    // The SDK is initialised once its remote configuration is ready (Config::initialized()).
    bool IsInitialized() const;

    // Rewarded video. Available unless the driver set `ads rewarded unavailable`; the high-value
    // unit also needs LoadHighValueRewardedVideo first. A rewarded video pays (the rewarded event)
    // only when watched to the end.
    bool IsRewardedVideoAdAvailable(const std::string& placementId = {}) const;
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId = {});
    void LoadHighValueRewardedVideo();
    bool IsHighValueRewardedVideoAvailable(const std::string& placementId = {}) const;
    void ShowHighValueRewardedVideo(const std::string& placementName, const std::string& placementId = {});

    // Interstitial, the same with `ads interstitial`.
    bool IsInterstitialAvailable(const std::string& placementId = {}) const;
    void ShowInterstitial(const std::string& placementName, const std::string& placementId = {});
    void LoadHighValueInterstitial();
    bool IsHighValueInterstitialAvailable(const std::string& placementId = {}) const;
    void ShowHighValueInterstitial(const std::string& placementName, const std::string& placementId = {});

    // Banner: loading raises the banner-loaded event on the next frame; a loaded banner can be
    // shown and hidden; its height is 0 while hidden.
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementId, float r = 0,
                    float g = 0, float b = 0, float a = 0);
    void ShowBanner(const std::string& placementId = {});
    void HideBanner(const std::string& placementId = {});
    void DestroyBanner(const std::string& placementId = {});
    bool IsBannerShown() const { return bannerShown_; }
    bool IsBannerLoaded() const { return bannerLoaded_; }
    // Pixels: the banner's height when shown (by its size), else 0.
    float GetBannerHeight() const;

    void SetUserIsAboveRequiredAge(bool consent);
    void SetTermsAndConditionsAcceptance(bool consent);
    void SetAnalyticsTrackingConsentGranted(bool consent);
    void SetTailoredAdsConsentGranted(bool consent);
    struct Consents {
        bool aboveRequiredAge = false, termsAccepted = false, analyticsTracking = false, tailoredAds = false;
    };
    const Consents& consents() const { return consents_; }

    // Tracking; each becomes one analytics line (Analytics.h).
    void TrackInAppPurchaseEvent(const std::string& productId, const std::string& currencyCode, double unitPrice,
                                 const std::string& transactionId, const std::string& payload, bool restored);
    void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& itemId);
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, int score);
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2, int score);
    void TrackProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                               const std::string& part3, int score);
    void TrackErrorEvent(ErrorSeverity severity, const std::string& message);
    void TrackDesignEvent(const std::string& eventName, float eventValue);
    void TrackAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placementId);
    void TrackAdRevenue(const AdRevenueData& data);
    // Values are written as their JSON form (numbers, texts, bools).
    void TrackAttributionEvent(const std::string& eventName, const std::map<std::string, std::string>& arguments);

    // Called once per frame by the stand-in's engine system: raises availability changes and the
    // pending banner-loaded event.
    void Update();

    // Back to a fresh SDK (no banner, no high-value loads, nothing pending).
    static void Reset();

private:
    Pelora() = default;
    void ShowRewarded(const std::string& placementName, const std::string& placementId, AdPlacementType type);
    void ShowInter(const std::string& placementName, const std::string& placementId, AdPlacementType type);

    bool highValueRewardedLoaded_ = false;
    bool highValueInterstitialLoaded_ = false;
    bool bannerLoaded_ = false;
    bool bannerLoadPending_ = false;
    bool bannerShown_ = false;
    BannerSize bannerSize_ = BannerSize::BANNER;
    std::string bannerPlacement_;
    int lastRewardedAvailable_ = -1;  // -1: not reported yet
    int lastInterstitialAvailable_ = -1;
    bool showing_ = false;            // a full-screen ad of this SDK is on its card
    Consents consents_;
};

}  // namespace publisher

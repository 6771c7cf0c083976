/*
 * Fulfils the PeloraBridge interface with in-process event fields and many empty bodies. Each
 * event of PELORA_ALL_EVENTS gets an add_ and a remove_ method that hand the subscriber to the
 * field of the same name. A field keeps its subscribers in an unchanging list behind an atomic
 * shared pointer: subscribing swaps the list, and raising walks the list that was current when the
 * raise began.
 */
#pragma once
// A bridge that needs no publisher SDK: every ad is available and "plays" at once by raising the
// events a successful ad raises; tracking calls only go to the log.
#include <atomic>
#include <memory>
#include <vector>

#include "ads/PeloraProxy.h"

namespace PeloraExtension {

// A multicast event field: add and remove swap in a changed copy with compare-and-exchange, so
// concurrent changes lose nothing; raising reads the field once. A subscriber added twice is
// called twice; remove takes out its last addition.
template <class... Args>
class MulticastField {
public:
    using H = Handler<Args...>;
    // Starts with an empty list, not a null pointer, and later swaps store only real lists, so the
    // other methods dereference without a check.
    MulticastField() : list_(std::make_shared<const std::vector<H>>()) {}

    // The handler is pushed as a copy, not moved, because a lost exchange runs the loop again and
    // needs it once more.
    void Add(H h) {
        auto cur = list_.load();
        for (;;) {
            auto next = std::make_shared<std::vector<H>>(*cur);
            next->push_back(h);
            // On failure the exchange reloads cur with the list that is now current, so the next
            // turn copies that one. The weak form may also fail for no reason, which costs just
            // one more copy.
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const std::vector<H>>(std::move(next)))) return;
        }
    }
    void Remove(const H& h) {
        auto cur = list_.load();
        for (;;) {
            auto next = std::make_shared<std::vector<H>>(*cur);
            // Searches from the back: with subscribers a, b, a, removing a leaves a, b. The
            // iterator steps back before it is read because end() is no element; an empty list
            // skips the loop.
            for (auto it = next->end(); it != next->begin();) {
                --it;
                if (*it == h) {
                    next->erase(it);
                    // erase invalidates the iterator, so the search has to stop here; this also
                    // limits one call to one removal.
                    break;
                }
            }
            // Equal sizes mean nothing matched, so removing an unknown handler publishes no new
            // list.
            if (next->size() == cur->size()) return;
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const std::vector<H>>(std::move(next)))) return;
        }
    }
    // Calls the handlers one after another on the raising thread, in the order they were added. An
    // exception from one handler skips the rest and reaches the raiser. The arguments are passed
    // on without moving, so that the first handler can't empty them for the next.
    void Raise(Args... args) const {
        // This local owns the list for the whole loop. A handler may therefore add or remove
        // subscribers while it runs: the change shows from the next raise, and a handler removed
        // halfway can still be called by this one.
        const auto snapshot = list_.load();
        for (const H& h : *snapshot) h(args...);
    }
    // A momentary figure: another thread may change the list before the caller uses it.
    std::size_t Count() const { return list_.load()->size(); }

private:
    // The vector is const once published and changes go into a copy, which is why readers need no
    // lock.
    std::atomic<std::shared_ptr<const std::vector<H>>> list_;
};

class VoidPeloraProxyImplementation : public PeloraBridge {
public:
    VoidPeloraProxyImplementation() = default;
    VoidPeloraProxyImplementation(const VoidPeloraProxyImplementation&) = delete;
    VoidPeloraProxyImplementation& operator=(const VoidPeloraProxyImplementation&) = delete;

    // Default arguments follow the static type at the call, so a call through PeloraBridge takes
    // the default declared there, not this one.
    bool IsRewardedVideoAdAvailable(const std::string& placementId = {}) override;
    void ShowInterstitial(const std::string& placementName, const std::string& placementId) override;
    bool IsInterstitialAvailable(const std::string& placementId = {}) override;
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;

// For the event onInitialized this yields add_onInitialized and remove_onInitialized, which work
// on the field onInitialized below. An event in the list without a field of that exact name and a
// matching handler type doesn't compile.
#define PELORA_EVENT(Name, H) \
    void add_##Name(H h) override { Name.Add(std::move(h)); } \
    void remove_##Name(H h) override { Name.Remove(h); }
    PELORA_ALL_EVENTS(PELORA_EVENT)
#undef PELORA_EVENT

    void ValidateIntegration() override {}
    // True from construction on, whether or not onInitialized has been raised.
    bool IsInitialized() override { return true; }
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId) override;
    // The banner calls are empty and raise nothing, so LoadBanner is not followed by
    // onBannerAdLoadedEvent or onBannerAdLoadFailedEvent.
    void LoadBanner(BannerSize, BannerPosition, const std::string&, float, float, float, float) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    // The age and consent values are dropped, so nothing in this class can depend on them later.
    void SetUserIsAboveRequiredAge(bool) override {}
    void SetTermsAndConditionsAcceptance(bool) override {}
    void SetAnalyticsTrackingConsentGranted(bool) override {}
    void SetTailoredAdsConsentGranted(bool) override {}
    // Empty body: a purchase reported here doesn't even write a log line.
    void TrackInAppPurchaseEvent(const std::string&, const std::string&, double, const std::string&,
                                 const std::string&, bool) override {}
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

    // The fields are public, so code that holds this concrete type can raise an event or count its
    // subscribers directly; the generated pairs only add and remove.
    MulticastField<> onInitialized;
    MulticastField<AdInfo> onRewardedVideoAdClosedEvent;
    MulticastField<bool, AdInfo> onRewardedVideoAvailabilityChangedEvent;
    MulticastField<AdInfo> onRewardedVideoAdStartedEvent;
    MulticastField<VideoAdReward, AdInfo> onRewardedVideoAdRewardedEvent;
    MulticastField<AdInfo> onRewardedVideoAdShowFailedEvent;
    MulticastField<AdInfo> onRewardedVideoAdClickedEvent;
    MulticastField<AdInfo> onInterstitialAdReadyEvent;
    MulticastField<AdInfo> onInterstitialAdLoadFailedEvent;
    MulticastField<AdInfo> onInterstitialAdShowSucceededEvent;
    MulticastField<AdInfo> onInterstitialAdShowFailedEvent;
    MulticastField<AdInfo> onInterstitialAdClickedEvent;
    MulticastField<AdInfo> onInterstitialAdOpenedEvent;
    MulticastField<AdInfo> onInterstitialAdClosedEvent;
    MulticastField<> onBannerAdLeftApplicationEvent;
    MulticastField<> onBannerAdScreenDismissedEvent;
    MulticastField<std::string> onBannerAdScreenPresentedEvent;
    MulticastField<AdInfo> onBannerAdClickedEvent;
    MulticastField<AdInfo> onBannerAdLoadFailedEvent;
    MulticastField<AdInfo> onBannerAdLoadedEvent;

private:
    const bool _isRewardedVideoAdAvailable = true;
};

}  // namespace PeloraExtension

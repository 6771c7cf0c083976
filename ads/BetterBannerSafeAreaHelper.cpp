/*
 * Turns the safe area and the banner height into vertical anchors, as fractions of the screen
 * height. The helper fits its rectangle once at Start and again whenever AdManager reports a
 * banner change; the filler then follows that rectangle's edge in each LateUpdate.
 */
#include "ads/BetterBannerSafeAreaHelper.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace {

// With offsets and size delta at zero the anchors alone set the edges, which Fit and the filler
// rely on.
void ZeroPlacement(engine::RectTransform* rt) {
    rt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    rt->SetSizeDelta({0, 0});
    rt->SetPivot({0.5f, 0.5f});
}

}  // namespace

BetterBannerSafeAreaHelper::Anchors BetterBannerSafeAreaHelper::Compute(engine::Rect safeArea, float screenHeight,
                                                                          bool bannerShown, float bannerHeight) const {
    Anchors a;
    // Without a usable height the defaults 0 and 1 stand, the full screen, and the division is
    // avoided.
    if (screenHeight <= 0) return a;
    a.bottom = ignoreBottomSafeArea ? 0.0f : safeArea.yMin() / screenHeight;
    a.top = ignoreTopSafeArea ? 1.0f : safeArea.yMax() / screenHeight;
    if (!bannerShown) return a;
    const float h = bannerHeight / screenHeight;
    // On a screen 2000 high with a bottom inset of 100 and a banner of 200, the fractions are 0.05
    // and 0.1. The anchor becomes 0.1 when the banner covers the inset, and 0.15 when the two add
    // up.
    if (bannerPosition == BannerPosition::BOTTOM && !ignoreBottomBanner)
        a.bottom = bannerDisplaysOnTopOfSafeArea ? std::max(a.bottom, h) : a.bottom + h;
    if (bannerPosition == BannerPosition::TOP && !ignoreTopBanner)
        a.top = bannerDisplaysOnTopOfSafeArea ? std::min(a.top, 1.0f - h) : a.top - h;
    return a;
}

void BetterBannerSafeAreaHelper::Start() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    ZeroPlacement(rt);
    rt->SetAnchors({rt->anchorMin().x, 0}, {rt->anchorMax().x, 1});
    Fit();
    if (AdManager* ads = AdManager::Instance.get()) {
        // The manager is remembered so that OnDestroy removes the handler from the same object,
        // even if Instance has changed by then.
        ads->OnBannerStateChanged.Add(this, &BetterBannerSafeAreaHelper::OnBannerStateChanged);
        subscribedTo_ = ads;
    }
}

void BetterBannerSafeAreaHelper::OnDestroy() {
    if (auto* ads = static_cast<AdManager*>(subscribedTo_.get()))
        ads->OnBannerStateChanged.Remove(this, &BetterBannerSafeAreaHelper::OnBannerStateChanged);
    subscribedTo_.reset();
}

void BetterBannerSafeAreaHelper::OnBannerStateChanged(bool) { Fit(); }

void BetterBannerSafeAreaHelper::Fit() {
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    const AdManager* ads = AdManager::Instance.get();
    const bool shown = ads && ads->IsBannerShown;
    // The SDK is asked for a height only while a banner is shown.
    const Anchors a = Compute(engine::Screen::safeArea(), static_cast<float>(engine::Screen::height()), shown,
                              shown ? AdManager::GetBannerHeight() : 0.0f);
    rt->SetAnchors({rt->anchorMin().x, a.bottom}, {rt->anchorMax().x, a.top});
}

void BannerSafeAreaFiller::Start() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    ZeroPlacement(rt);
    // Starts as a strip of no height along its screen edge; LateUpdate moves only the inner edge.
    if (position == BannerPosition::TOP) rt->SetAnchors({0, 1}, {1, 1});
    else rt->SetAnchors({0, 0}, {1, 0});
}

// Runs late so that anchor changes made during Update are picked up in the same frame.
void BannerSafeAreaFiller::LateUpdate() {
    engine::RectTransform* rt = rectTransform.get();
    const engine::RectTransform* followed = bannerSafeAreaRectTransform.get();
    if (!rt || !followed) return;
    if (position == BannerPosition::TOP) rt->SetAnchorMin({rt->anchorMin().x, followed->anchorMax().y});
    else rt->SetAnchorMax({rt->anchorMax().x, followed->anchorMin().y});
}

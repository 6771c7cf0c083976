#pragma once
// Fits a UI rectangle to the screen's safe area and keeps it clear of the publisher banner, and a
// filler that covers the strip between the screen edge and that rectangle.
#include "engine/GameObject.h"

namespace engine {
class RectTransform;
}

enum class BannerPosition { TOP = 0, BOTTOM = 1 };

class BetterBannerSafeAreaHelper : public engine::Component {
public:
    BannerPosition bannerPosition = BannerPosition::BOTTOM;
    // The banner covers the unsafe strip, so the larger inset applies; when false they add.
    bool bannerDisplaysOnTopOfSafeArea = true;
    bool ignoreTopSafeArea = false, ignoreBottomSafeArea = false;
    bool ignoreTopBanner = false, ignoreBottomBanner = false;
    // Own rectangle when unset.
    engine::Ref<engine::RectTransform> rectTransform;

    struct Anchors {
        float bottom = 0;
        float top = 1;
    };
    // The vertical anchors for a safe area (pixels) on a screen `screenHeight` high, with a banner
    // `bannerHeight` pixels high when shown.
    Anchors Compute(engine::Rect safeArea, float screenHeight, bool bannerShown, float bannerHeight) const;

    void Start() override;
    void OnDestroy() override;

    void Fit();

private:
    void OnBannerStateChanged(bool shown);
    engine::Ref<engine::Component> subscribedTo_;
};

class BannerSafeAreaFiller : public engine::Component {
public:
    engine::Ref<engine::RectTransform> bannerSafeAreaRectTransform;
    engine::Ref<engine::RectTransform> rectTransform;
    BannerPosition position = BannerPosition::BOTTOM;

    void Start() override;
    void LateUpdate() override;
};

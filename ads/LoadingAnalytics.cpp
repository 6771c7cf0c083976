/*
 * Measures two start-up spans by the wall clock and sends each as a design event. Init subscribes
 * to SDK initialization and to the start of loading, which in turn subscribes to its end; each
 * handler first drops its own subscription, so it reports once.
 */
#include "ads/LoadingAnalytics.h"

#include <cmath>

#include "engine/StartupHooks.h"
#include "engine/WallClock.h"
#include "frame/Kontrol.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Pelora.h"

namespace {

// Whole seconds since `from`, the fraction dropped.
double WholeSecondsSince(engine::DateTime from) {
    // 3.9 seconds give 3.
    return std::trunc((engine::WallClock::Now() - from).TotalSeconds());
}

}  // namespace

void LoadingAnalytics::Init() {
    _startTime = engine::WallClock::Now();
    initialized_ = publisher::Events::onInitialized.Subscribe([] { OnSdkInitialized(); });
    begin_ = Kontrol::BeginLoading.Subscribe([] { OnBeginLoading(); });
}

void LoadingAnalytics::OnBeginLoading() {
    begin_.Reset();
    _beginLoadingTime = engine::WallClock::Now();
    // Subscribed only now, so a finish always has a start time to measure from.
    finished_ = Kontrol::FinishedLoading.Subscribe([] { OnFinishedLoading(); });
}

void LoadingAnalytics::OnFinishedLoading() {
    finished_.Reset();
    publisher::DesignDimensions d("LoadingScreen");
    d.Score = WholeSecondsSince(_beginLoadingTime);
    publisher::Analytics::DesignEvent("LoadingTime", d);
}

void LoadingAnalytics::OnSdkInitialized() {
    initialized_.Reset();
    publisher::DesignDimensions d("Pelora");
    d.Score = WholeSecondsSince(_startTime);
    publisher::Analytics::DesignEvent("LoadingTime", d);
}

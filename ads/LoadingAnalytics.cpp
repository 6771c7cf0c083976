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
    return std::trunc((engine::WallClock::Now() - from).TotalSeconds());
}

}  // namespace

void LoadingAnalytics::Init() {
    _startTime = engine::WallClock::Now();
    initializedId_ = publisher::Events::onInitialized.Add([] { OnSdkInitialized(); });
    beginId_ = Kontrol::BeginLoading.Add([] { OnBeginLoading(); });
}

void LoadingAnalytics::OnBeginLoading() {
    Kontrol::BeginLoading.Remove(beginId_);
    _beginLoadingTime = engine::WallClock::Now();
    finishedId_ = Kontrol::FinishedLoading.Add([] { OnFinishedLoading(); });
}

void LoadingAnalytics::OnFinishedLoading() {
    Kontrol::FinishedLoading.Remove(finishedId_);
    publisher::DesignDimensions d("LoadingScreen");
    d.Score = WholeSecondsSince(_beginLoadingTime);
    publisher::Analytics::DesignEvent("LoadingTime", d);
}

void LoadingAnalytics::OnSdkInitialized() {
    publisher::Events::onInitialized.Remove(initializedId_);
    publisher::DesignDimensions d("Pelora");
    d.Score = WholeSecondsSince(_startTime);
    publisher::Analytics::DesignEvent("LoadingTime", d);
}

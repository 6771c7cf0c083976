#pragma once
// How long the loading screen and the publisher SDK's start-up take, sent once each as the design
// event "LoadingTime" in whole seconds.
#include "engine/DateTime.h"
#include "engine/Event.h"

class LoadingAnalytics {
public:
    // The start-up hook: runs before the splash screen.
    static void Init();

    static inline engine::DateTime _startTime;
    static inline engine::DateTime _beginLoadingTime;

private:
    static void OnBeginLoading();
    static void OnFinishedLoading();
    static void OnSdkInitialized();
    static inline engine::Subscription begin_, finished_, initialized_;
};

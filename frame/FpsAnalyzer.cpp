/*
 * Counts frames over short intervals and turns them into an averaged rate. The average keeps its
 * last value until three new samples are in, also across a restart.
 */
#include "frame/FpsAnalyzer.h"

#include "engine/Singleton.h"
#include "engine/Time.h"

engine::Ref<FpsAnalyzer> FpsAnalyzer::Instance;

void FpsAnalyzer::Awake() { engine::ClaimFirst(Instance, this); }

void FpsAnalyzer::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void FpsAnalyzer::SetIsRunning(bool on) {
    isRunning_ = on;
    if (!on) return;
    frameRateCounts_ = 0;
    frameRateTotal_ = 0;
    framesCounted_ = 0;
    lastRenderScaleUpdateTime_ = engine::Time::unscaledTimeAsDouble();
}

void FpsAnalyzer::Update() {
    if (!isRunning_) return;
    ++framesCounted_;
    const double now = engine::Time::unscaledTimeAsDouble();
    const double elapsed = now - lastRenderScaleUpdateTime_;
    if (elapsed < updateInterval) return;
    // Truncated to a whole number: 7 frames in 0.117 s give 59.
    frameRateTotal_ += static_cast<int>(framesCounted_ / elapsed);
    ++frameRateCounts_;
    lastRenderScaleUpdateTime_ = now;
    framesCounted_ = 0;
    if (frameRateCounts_ >= 3) {
        // Integer division: samples 59, 60 and 62 sum to 181 and average 60.
        averageFrameRate_ = static_cast<float>(frameRateTotal_ / frameRateCounts_);
        frameRateTotal_ = 0;
        frameRateCounts_ = 0;
    }
}

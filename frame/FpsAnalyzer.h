#pragma once
// Measures the frame rate in unscaled time while running: a sample every 0.1 s, and the average of
// each three samples (whole numbers) in AverageFrameRate.
#include "engine/GameObject.h"

class FpsAnalyzer : public engine::Component {
public:
    static engine::Ref<FpsAnalyzer> Instance;

    float updateInterval = 0.1f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool IsRunning() const { return isRunning_; }
    // Turning it on starts a fresh count; turning it off only stops it.
    void SetIsRunning(bool on);
    float AverageFrameRate() const { return averageFrameRate_; }

private:
    bool isRunning_ = false;
    int framesCounted_ = 0;
    int frameRateCounts_ = 0;
    int frameRateTotal_ = 0;
    double lastRenderScaleUpdateTime_ = 0;
    float averageFrameRate_ = 0;
};

#pragma once
// The loading screen's pieces: the variants that show the bar, the sequencer that plays a
// variant's opening animation, and two older components the first scene may carry.
#include <functional>
#include <vector>

#include "engine/Ease.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

// A list of timed steps played as one, with a completion callback. Each step runs `apply` from 0
// to 1 over its duration, `start` seconds after the play began.
class AnimationSequencer : public engine::Component {
public:
    struct Step {
        float start = 0;
        float duration = 0;
        engine::Ease ease = engine::Ease::Linear;
        std::function<void(float)> apply;
    };
    std::vector<Step> steps;

    // A play in progress is killed first; onComplete runs once the last step has ended.
    void PlaySequence(std::function<void()> onComplete);
    bool IsPlaying() const;

private:
    engine::Sequence sequence_;
};

namespace UI {

class UILoadingScreenVariant : public engine::Component {
public:
    // Wired in the scene to the variant's visuals. The value is passed on unclamped.
    engine::Event<float> onLoadingProgressChanged;
    // May be unset: the variant then has no opening animation.
    engine::Ref<AnimationSequencer> sequencer;

    float LoadingProgress() const { return loadingProgress_; }
    void SetLoadingProgress(float value);

    // Ends at once without a sequencer; else on the frame after the sequencer has completed.
    engine::Routine Play();

private:
    float loadingProgress_ = 0;
};

}  // namespace UI

// An older bar nothing drives any more; its routine is never started by the game.
class LoadingController : public engine::Component {
public:
    // The image whose fill amount shows the progress.
    engine::Ref<engine::Image> bar;
    void Start() override;
    engine::Routine StartEnum();
    float Value() const { return value_; }

private:
    float value_ = 0;
};

// Moves on to the scene at build index 1 five seconds after it starts.
class NextLevel : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Run();
};

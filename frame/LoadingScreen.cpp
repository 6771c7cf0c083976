#include "frame/LoadingScreen.h"

#include <memory>
#include <utility>

#include "engine/Scene.h"

void AnimationSequencer::PlaySequence(std::function<void()> onComplete) {
    if (sequence_.IsActive()) sequence_.Kill();
    sequence_ = engine::Tweens::NewSequence(this);
    for (const Step& step : steps) {
        if (!step.apply) continue;
        auto apply = step.apply;
        engine::Tween t = engine::Tweens::Value(this, 0.0f, 1.0f, step.duration, [apply](float v) { apply(v); })
                              .SetEase(step.ease);
        sequence_.Insert(step.start, t);
    }
    // A sequence with no steps still completes, on its first update.
    sequence_.OnComplete(std::move(onComplete));
}

bool AnimationSequencer::IsPlaying() const { return sequence_.IsActive() && !sequence_.IsComplete(); }

namespace UI {

void UILoadingScreenVariant::SetLoadingProgress(float value) {
    loadingProgress_ = value;
    onLoadingProgressChanged(value);
}

engine::Routine UILoadingScreenVariant::Play() {
    engine::Ref<AnimationSequencer> seq = sequencer;
    if (!seq) co_return;
    auto done = std::make_shared<bool>(false);
    seq->PlaySequence([done] { *done = true; });
    // Ends as well if the sequencer is destroyed mid-play (its sequence dies with it). (Captures by
    // reference: g++ 12 mishandles owning captures in a co_await operand.)
    co_await engine::WaitUntil(seq, [&](AnimationSequencer&) { return *done; });
    co_await engine::NextFrame();
}

}  // namespace UI

void LoadingController::Start() { engine::DontDestroyOnLoad(gameObject()); }

engine::Routine LoadingController::StartEnum() {
    value_ = 0;
    while (bar && bar->fillAmount() < 0.15f) {
        value_ += 0.005f;
        bar->SetFillAmount(value_);
        co_await engine::NextFrame();
    }
}

void NextLevel::Start() { engine::Routines::Start(this, Run()); }

engine::Routine NextLevel::Run() {
    co_await engine::WaitForSeconds(5.0f);
    engine::SceneManager::LoadScene(1);
}

#pragma once
// The revive page's countdown: about five seconds to watch the "Revive" video and run on, or to
// decline; running out or declining ends the level through the final stage's high score.
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

class ReviewUI : public engine::Component {
public:
    static engine::Ref<ReviewUI> Instance;

    engine::Ref<engine::Text> _reviewText;
    int currentCount = 3;
    bool stopped = false;
    bool durdurSayac = false;

    void Awake() override;
    void Start() override;

    void ClickContinueRewardedButton();
    void GoFever();
    void ClickNoThanks();
    void GoWinUI() {}

private:
    engine::Routine Countdown();
    // The level end through the high score, once.
    void EndLevel();
    void Hide();
    bool ended_ = false;
};

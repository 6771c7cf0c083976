/*
 * Runs the revive page as a coroutine that races the two buttons. The coroutine and the buttons
 * share two flags: stopped cancels the countdown's outcome, while durdurSayac holds it in place as
 * a video is asked for. Timeout and refusal both reach EndLevel, whereas the reward callback goes
 * to GoFever and gives the player a life.
 */
#include "runner/ReviewUI.h"

#include <string>

#include "ads/AdManager.h"
#include "engine/Debug.h"
#include "engine/Singleton.h"
#include "engine/ui/Graphic.h"
#include "frame/CameraController.h"
#include "frame/UIManager.h"
#include "platform/publisher/Pelora.h"
#include "runner/FinalManager.h"
#include "runner/PlayerController.h"

engine::Ref<ReviewUI> ReviewUI::Instance;

void ReviewUI::Awake() { engine::ClaimNewest(Instance, this); }

void ReviewUI::Start() { StartCoroutine(Countdown()); }

engine::Routine ReviewUI::Countdown() {
    UIManager::SlideIn(gameObject());
    currentCount = 2;
    co_await engine::NextFrame();
    if (stopped) co_return;
    co_await engine::WaitForSeconds(1.0f);
    // With no hold, the text becomes 2, 1 and 0 at about two, three and four seconds, and EndLevel
    // follows at about five. A stop skips the remaining rounds.
    for (int round = 0; round < 3; ++round) {
        if (stopped) continue;
        co_await engine::WaitForSeconds(1.0f);
        co_await engine::WaitWhile([this] { return durdurSayac; });
        if (_reviewText) _reviewText->SetText(std::to_string(currentCount));
        --currentCount;
    }
    if (stopped) co_return;
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitWhile([this] { return durdurSayac; });
    if (!stopped) EndLevel();
}

void ReviewUI::ClickContinueRewardedButton() {
    // Checked before either flag is touched, so a click with no video ready leaves the countdown
    // running.
    if (!publisher::Pelora::Instance().IsRewardedVideoAdAvailable()) return;
    stopped = true;
    durdurSayac = true;
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::LogWarning("ReviewUI: no ad manager; the revive video cannot play");
        return;
    }
    // The page may be gone when the video ends, so the callback looks it up again through the Ref.
    engine::Ref<ReviewUI> self(this);
    ads->CallRewarded("Revive", [self] {
        if (ReviewUI* page = self.get()) page->GoFever();
    });
}

void ReviewUI::GoFever() {
    if (ended_) return;
    if (PlayerController* player = PlayerController::Instance.get()) player->GoLife();
    else engine::Debug::LogWarning("ReviewUI: no player; the revive is skipped");
    // Set before the hold is lifted, so a waiting countdown wakes, finds it and leaves without
    // ending the level.
    stopped = true;
    durdurSayac = false;
    Hide();
}

void ReviewUI::ClickNoThanks() {
    stopped = true;
    EndLevel();
}

void ReviewUI::EndLevel() {
    if (ended_) return;
    ended_ = true;
    if (CameraController* rig = CameraController::Instance.get()) rig->FailAction();
    if (FinalManager* stage = FinalManager::Instance.get()) stage->AdjustHighScore();
    else engine::Debug::LogWarning("ReviewUI: no final stage; the level end is skipped");
    Hide();
}

void ReviewUI::Hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

/*
 * Turns slots into their text and passes them to Zq::ADManager, which is fetched anew on each call
 * because it may be null. One OpenAd drops the outcome, the other reports it through a callback.
 * The level_up cool-down is the state kept between calls: setPlaqueTime, its timer and the engine
 * reset hook share a flag and a generation counter.
 */
#include "ads/platform/AdManager.h"

#include <mutex>

#include "ads/platform/CallActivity.h"
#include "ads/platform/QxToolTimeManager.h"
#include "ads/platform/TjManager.h"
#include "ads/platform/ZqAdManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "platform/native/DesktopNative.h"

namespace ZQTOOL {

namespace {
constexpr float kLevelUpCoolDown = 30.0f;

const char* ResultText(Zq::ADResult r) {
    switch (r) {
        case Zq::ADResult::Success: return "Success";
        case Zq::ADResult::Failed: return "Failed";
        case Zq::ADResult::NotReady: return "NotReady";
    }
    // Reached only by a value outside the three results, which then reads as NotReady.
    return "NotReady";
}
}  // namespace

AdManager& AdManager::Instance() {
    static AdManager instance;
    return instance;
}

AdManager::AdManager() {
    // A cool-down routine dies with the engine's reset; its flag must not outlive it.
    engine::Engine::AddResetHook([this] {
        _plaqueTime = false;
        // Makes a timer callback from before the reset outdated, so it can't end a cool-down
        // started afterwards.
        ++_coolDownGeneration;
    });
}

bool AdManager::IsAdBe(ADNAME adName) const {
    for (ADNAME n : _plaqueName)
        if (n == adName) return true;
    return false;
}

// Each start takes a new generation and only the latest timer may clear the flag. If a start gets
// 1, a reset makes it 2 and the next start gets 3, the first timer compares 1 with 3 and does
// nothing.
void AdManager::setPlaqueTime(bool) {
    _plaqueTime = true;
    const unsigned generation = ++_coolDownGeneration;
    QxToolTimeManager* time = QxToolTimeManager::Instance();
    time->CallBackTimeOne(kLevelUpCoolDown, [this, generation] {
        if (generation == _coolDownGeneration) _plaqueTime = false;
    });
}

void AdManager::OpenAd(ADNAME adName) {
    if (adName == ADNAME::level_up) {
        if (_plaqueTime) return;
        // The cool-down counts from the request: it begins before the checks below, so a level_up
        // request that ends at one of them uses it too.
        setPlaqueTime(true);
    }
    const std::string slot(ToString(adName));
    GameLog::Log(std::string(AdLog) + "打开插屏广告:" + slot);
    if (CallActivity::IsAdDebug()) return;
    if (IsAdBe(adName)) {
        GameLog::Log("IsAdBeOpenInLevel---返回false");
        return;
    }
    Zq::ADManager* sdk = Zq::ADManager::Instance();
    if (!sdk) return;
    if (adName == ADNAME::banner)
        sdk->OpenAd(slot);
    else
        sdk->OpenAd(slot, [](Zq::ADResult, const Zq::ADParam*) {});
}

void AdManager::OpenAd(ADNAME adName, std::function<void(bool)> callBackFun) {
    // Holds callBackFun by reference, so it works only until the callback is moved into the SDK
    // request; the paths that use it return before that. An empty callback is allowed.
    auto answer = [&callBackFun](bool ok) {
        if (callBackFun) callBackFun(ok);
    };
    const std::string slot(ToString(adName));
    Zq::ADManager* sdk = Zq::ADManager::Instance();
    // Runs ahead of the checks, so load_msg is closed even when the video is then refused.
    if (sdk) sdk->CloseAd(std::string(ToString(ADNAME::load_msg)));
    if (CallActivity::IsAdDebug()) {
        GameLog::Log("debugOpen:" + slot);
        // Debug mode grants the reward at once, without a video.
        answer(true);
        return;
    }
    if (IsAdBe(adName)) {
        GameLog::Log("IsAdBeOpenInLevel---返回false");
        answer(false);
        return;
    }
    if (!sdk) {
        answer(false);
        return;
    }
    // One video, one reward: a slot whose video is still out takes no second request.
    if (sdk->IsWaiting(slot)) {
        GameLog::Log(std::string(AdLog) + "视频未结束，拒绝重复请求:" + slot);
        answer(false);
        return;
    }
    if (!IsAdReady(adName)) {
        native::DesktopNative::NoteRefusedNotReady(slot);
        answer(false);
        return;
    }
    GameLog::Log(std::string(AdLog) + "打开视频广告:" + slot);
    // The lambda owns its slot text and the callback because the answer may come after this method
    // has returned.
    sdk->OpenAd(slot, [slot, cb = std::move(callBackFun)](Zq::ADResult result, const Zq::ADParam*) {
        GameLog::Log(engine::Format("视频adName:{0}--- 视频状态{1}", slot, ResultText(result)));
        // Failed and NotReady both become false.
        if (cb) cb(result == Zq::ADResult::Success);
    });
}

bool AdManager::IsAdReady(ADNAME adName) {
    const std::string slot(ToString(adName));
    GameLog::Log("debugReady:" + slot);
    if (CallActivity::IsAdDebug()) return true;
    Zq::ADManager* sdk = Zq::ADManager::Instance();
    if (!sdk || !sdk->IsAdReady(slot)) return false;
    // Every positive answer from the SDK is also reported here, so asking repeatedly reports
    // repeatedly; the debug answer returns earlier and reports nothing.
    TJ::Ad_video_ready(slot);
    return true;
}

void AdManager::CloseAd(ADNAME adName) {
    if (Zq::ADManager* sdk = Zq::ADManager::Instance()) sdk->CloseAd(std::string(ToString(adName)));
}

}  // namespace ZQTOOL

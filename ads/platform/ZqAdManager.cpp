/*
 * Carries the game's ad requests to the Android side and brings the answers back. ADAndroid turns
 * each request into a bridge call, and ADManager keeps the waiting callbacks by slot name until
 * OnNativeReply hands a native message to the handler that answers them. A rewarded open also
 * pauses the audio and starts a wait record, and Update fails requests whose result never comes.
 * Callbacks are taken out of their map before they are called, so they may open the same slot
 * again.
 */
#include "ads/platform/ZqAdManager.h"

#include "ads/platform/CallActivity.h"
#include "ads/platform/CoreManager.h"
#include "ads/platform/NativeReply.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/native/DesktopNative.h"

namespace Zq {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
JavaValue S(const std::string& s) { return JavaValue::String(s); }
JavaValue I(int v) { return JavaValue::Integer(v); }

// Fills one field if the key exists with the right type; otherwise out keeps its value. A reply
// with missing or odd fields thus still gives a usable record with defaults in the gaps.
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        // Whole numbers only; a number beyond int keeps the default.
        if (it->is_number_integer()) {
            const auto v = it->template get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
        }
    }
}
}  // namespace

// --- ADParam ---------------------------------------------------------------------------------

ADResult ADParam::GetResult() const {
    // Only 0 and 1 have a meaning of their own; any other number, such as 2 or -1, reads as
    // NotReady.
    if (adResult == 0) return ADResult::Success;
    if (adResult == 1) return ADResult::Failed;
    return ADResult::NotReady;
}

ADRewardStatus ADParam::GetRewardStatus() const {
    // The range is checked before the cast, so an unknown number such as 0 or 5 becomes NoReward
    // and not an enum value without a name.
    return rewardStatus >= 1 && rewardStatus <= 4 ? static_cast<ADRewardStatus>(rewardStatus)
                                                  : ADRewardStatus::NoReward;
}

std::optional<ADParam> ADParam::FromJson(std::string_view text) {
    ADParam p;
    // Empty text counts as a record of defaults, unlike malformed JSON or a non-object, which
    // gives nullopt. Callers that must not accept an empty reply test for it themselves.
    if (text.empty()) return p;
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // tested on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ReadField(j, "palatformName", p.palatformName);
    ReadField(j, "msg", p.msg);
    ReadField(j, "adName", p.adName);
    ReadField(j, "adPos", p.adPos);
    ReadField(j, "adType", p.adType);
    ReadField(j, "adSourceType", p.adSourceType);
    ReadField(j, "adResult", p.adResult);
    ReadField(j, "code", p.code);
    ReadField(j, "ecpm", p.ecpm);
    ReadField(j, "isPlayAgain", p.isPlayAgain);
    ReadField(j, "rewardStatus", p.rewardStatus);
    ReadField(j, "tradeId", p.tradeId);
    ReadField(j, "sid", p.sid);
    ReadField(j, "openType", p.openType);
    ReadField(j, "status", p.status);
    if (auto it = j.find("error"); it != j.end() && it->is_object()) p.error = *it;
    return p;
}

std::string ADParam::ToString() const {
    // ordered_json writes the keys in the order they are added here, where the plain json type
    // would sort them.
    nlohmann::ordered_json j;
    j["palatformName"] = palatformName;
    j["msg"] = msg;
    j["adName"] = adName;
    j["adPos"] = adPos;
    j["adType"] = adType;
    j["adSourceType"] = adSourceType;
    j["adResult"] = adResult;
    j["code"] = code;
    j["ecpm"] = ecpm;
    j["isPlayAgain"] = isPlayAgain;
    j["rewardStatus"] = rewardStatus;
    j["tradeId"] = tradeId;
    j["sid"] = sid;
    j["openType"] = openType;
    j["status"] = status;
    // An absent error is written as null, which FromJson does not take for an object, so it reads
    // back as absent.
    j["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
    return j.dump();
}

// --- ADAndroid -------------------------------------------------------------------------------

bool ADAndroid::OpenAd(const std::string& adName) { return Bridge().CallFunDelivered("openAd", {S(adName)}); }
void ADAndroid::OpenAd(const std::string& adName, int width, int height, int x, int y) {
    Bridge().CallFun("openYsAd", {S(adName), I(width), I(height), I(x), I(y)});
}
// Calls the same native method as the rectangle form of OpenAd; the sixth argument, 1, is what
// tells the two apart.
void ADAndroid::OpenYsAd(const std::string& adName, int width, int height, int x, int y) {
    Bridge().CallFun("openYsAd", {S(adName), I(width), I(height), I(x), I(y), I(1)});
}
void ADAndroid::CloseAd(const std::string& adName) { Bridge().CallFun("closeAd", {S(adName)}); }
bool ADAndroid::IsAdReady(const std::string& adName) { return Bridge().CallFun<bool>("isAdReady", {S(adName)}); }
bool ADAndroid::IsAdBeOpenInLevel(const std::string& adName, int level) {
    return Bridge().CallFun<bool>("isAdBeOpenInLevel", {S(adName), I(level)});
}
std::string ADAndroid::GetAdPositionParam(const std::string& adName, const std::string& param) {
    return Bridge().CallFun<std::string>("getAdPositionParam", {S(adName), S(param)});
}
bool ADAndroid::IsAdTypeExist(const std::string& adName) {
    return Bridge().CallFun<bool>("isAdTypeExist", {S(adName)});
}
int ADAndroid::GetVideoLimitOpenNum() { return Bridge().CallFun<std::int32_t>("getVideoLimitOpenNum", {}); }
std::string ADAndroid::GetNativeData(const std::string& posName) {
    return Bridge().CallFun<std::string>("getNativeData", {S(posName)});
}
void ADAndroid::ShowMsgAD(const std::string& posName, const std::string& rectInfo) {
    Bridge().CallFun("showMsgAD", {S(posName), S(rectInfo)});
}
void ADAndroid::CloseMSGAD(const std::string& posName) { Bridge().CallFun("closeMSGAD", {S(posName)}); }
void ADAndroid::SetHideAdFlag(bool isHide) { Bridge().CallFun("setHideAdFlag", {I(isHide ? 1 : 0)}); }
// The flag crosses the bridge as an integer, and any reply other than 1 reads as false.
bool ADAndroid::GetHideAdFlag() { return Bridge().CallFun<std::int32_t>("getHideAdFlag", {}) == 1; }
void ADAndroid::OpenAutoPos(const std::string& pos) { Bridge().CallFun("openAutoPos", {S(pos)}); }
void ADAndroid::CloseAutoPos(const std::string& pos) { Bridge().CallFun("closeAutoPos", {S(pos)}); }
int ADAndroid::GetBannerHeight(const std::string& pos) {
    return Bridge().CallFun<std::int32_t>("getBannerHeight", {S(pos)});
}

// --- ADManager -------------------------------------------------------------------------------

void ADManager::init() {
    if (mInterface) return;
    mInterface = std::make_unique<ADAndroid>();
    mInterface->init();
}

// Creates the interface on first use, so a request made before init still works.
ADBase& ADManager::Impl() {
    if (!mInterface) init();
    return *mInterface;
}

// Without a CoreManager the message is dropped, so logging never stands in the way of an ad call.
void ADManager::Log(const std::string& msg) {
    if (CoreManager* core = CoreManager::Instance()) core->Log(Tag, msg);
}

void ADManager::PauseAudio() {
    // The first ad of several remembers the state from before any of them.
    if (audioPauseBefore_) return;
    // Keeps the state from before the ad, so a game that had already paused its audio finds it
    // still paused afterwards.
    audioPauseBefore_ = engine::AudioListener::pause;
    engine::AudioListener::pause = true;
}

void ADManager::RestoreAudio() {
    // Audio comes back once no ad that paused it is still waiting for its result.
    if (!audioPauseBefore_ || !callFunDt.empty()) return;
    engine::AudioListener::pause = *audioPauseBefore_;
    audioPauseBefore_.reset();
}

// Routes a message by its method name. False means the name is not one of this manager's; a known
// name gives true even if its handler ignores the text.
bool ADManager::OnNativeReply(std::string_view method, const std::string& text) {
    if (method == "VideoCallBack") VideoCallBack(text);
    else if (method == "AdStart") AdStart(text);
    else if (method == "AdClicked") AdClicked(text);
    else if (method == "MsgCallBack") MsgCallBack(text);
    else if (method == "CoolSplashCallBack") CoolSplashCallBack(text);
    else return false;
    return true;
}

void ADManager::OpenAd(const std::string& adName, ADCallback callback, AdStartCallback onShow) {
    Log("OpenAd : " + adName);
    // Read now because callback is moved from further down, after which it could no longer be
    // tested.
    const bool awaitsResult = static_cast<bool>(callback);
    // The slot "banner" is opened without asking whether it is ready. Other slots are refused
    // here, before audio, maps or waits change, so a refusal leaves nothing to undo.
    if (adName != "banner" && !Impl().IsAdReady(adName)) {
        if (callback) {
            native::DesktopNative::NoteRefusedNotReady(adName);
            callback(ADResult::NotReady, nullptr);
        }
        return;
    }
    if (callback) {
        PauseAudio();
        // The map creates an empty function for a new slot, so a non-empty one means a request is
        // already out. Both maps are filled before the native call, so a reply that arrives during
        // it finds its callback.
        ADCallback& waiting = callFunDt[adName];
        if (waiting) {
            // One result answers every request made for the slot while it was out.
            waiting = [first = std::move(waiting), second = std::move(callback)](ADResult r, const ADParam* p) {
                first(r, p);
                second(r, p);
            };
        } else {
            waiting = std::move(callback);
        }
        // The latest open is the one whose result is awaited now.
        waits_[adName] = Wait{engine::Time::unscaledTimeAsDouble(), false, std::nullopt};
    }
    if (onShow) {
        AdStartCallback& waiting = callOnShowFunDt[adName];
        if (waiting) {
            waiting = [first = std::move(waiting), second = std::move(onShow)](bool shown, const std::string& slot) {
                first(shown, slot);
                second(shown, slot);
            };
        } else {
            waiting = std::move(onShow);
        }
    }
    {
        // Tells the desktop stand-in a banner from a rewarded video on the shared slot.
        const native::DesktopNative::AdOpenNote note(adName, awaitsResult);
        // True means the call was delivered, not that the ad was shown. The result comes later
        // through VideoCallBack, or GiveUpUnanswered ends the wait.
        if (Impl().OpenAd(adName)) return;
    }
    // Nothing reached a native side, so no result will come: answer now instead of holding the
    // slot and the audio for good.
    engine::Debug::LogWarning("ADManager: \"openAd\" for " + adName + " reached no native side");
    callOnShowFunDt.erase(adName);
    waits_.erase(adName);
    auto it = callFunDt.find(adName);
    if (it == callFunDt.end()) return;
    // Order matters: the entry must leave the map before RestoreAudio, which does nothing while a
    // callback waits, and the callback runs last, so it may open another ad. A merged callback
    // passes the failure to each request joined in it.
    ADCallback cb = std::move(it->second);
    callFunDt.erase(it);
    RestoreAudio();
    if (cb) cb(ADResult::Failed, nullptr);
}

void ADManager::Update() { GiveUpUnanswered(); }

// Records focus changes for every waiting slot. Losing focus at 5 s and regaining it at 35 s
// starts the short clock at 35; losing it again at 36 clears that clock until focus returns.
void ADManager::OnApplicationFocus(bool focused) {
    const double now = engine::Time::unscaledTimeAsDouble();
    for (auto& [slot, w] : waits_) {
        if (!focused) {
            w.focusLost = true;
            w.focusBackAt.reset();
        } else if (w.focusLost) {
            w.focusBackAt = now;
        }
    }
}

void ADManager::GiveUpUnanswered() {
    if (waits_.empty()) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    // A request falls due in one of two ways. If focus was lost, the time since it came back
    // counts, so an ad that still holds the screen is not timed out however long it plays. If
    // focus was never lost, the time since the open counts.
    auto isDue = [now](const Wait& w) {
        const bool afterFocus = w.focusBackAt && now - *w.focusBackAt >= kGiveUpAfterFocusBack;
        const bool longWait = !w.focusLost && now - w.openedAt >= kGiveUpWithoutFocusChange;
        return afterFocus || longWait;
    };
    // The slots are collected first because the callbacks below may open ads and change waits_,
    // which would upset a loop running over it.
    std::vector<std::string> due;
    for (const auto& [slot, w] : waits_)
        if (isDue(w)) due.push_back(slot);
    for (const std::string& slot : due) {
        // An earlier callback may have opened this slot afresh.
        auto wait = waits_.find(slot);
        if (wait == waits_.end() || !isDue(wait->second)) continue;
        waits_.erase(wait);
        auto it = callFunDt.find(slot);
        if (it == callFunDt.end()) continue;
        ADCallback cb = std::move(it->second);
        callFunDt.erase(it);
        callOnShowFunDt.erase(slot);
        // Counts the failures already given, so that VideoCallBack can recognise a result that
        // turns up late for this slot.
        ++givenUp_[slot];
        engine::Debug::LogWarning("ADManager: no result came for " + slot + "; the request is given up as failed");
        RestoreAudio();
        if (cb) cb(ADResult::Failed, nullptr);
    }
}

void ADManager::OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                       float winSizeH) {
    // Scales from the caller's window size to screen pixels: on a 1080-pixel screen with winSizeW
    // 540, sx is 2 and a width of 100 becomes 200. A window size of zero or less gives a factor of
    // 0, which avoids the division and sends zeros. The casts drop fractions.
    const float sx = winSizeW > 0 ? static_cast<float>(engine::Screen::width()) / winSizeW : 0.0f;
    const float sy = winSizeH > 0 ? static_cast<float>(engine::Screen::height()) / winSizeH : 0.0f;
    OpenAd(adName, static_cast<int>(width * sx), static_cast<int>(height * sy), static_cast<int>(x * sx),
           static_cast<int>(y * sy));
}

void ADManager::OpenAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY) {
    Log("OpenAd : " + adName);
    Impl().OpenAd(adName, pxWidth, pxHeight, pxX, pxY);
}

// Gives the rectangle in pixels relative to its root canvas. With no rectangle, no root canvas or
// no RectTransform on it, the untouched default comes back and not an error.
ADManager::Measured ADManager::Measure(engine::RectTransform* rect) {
    Measured m;
    if (!rect) return m;
    engine::Canvas* root = rect->rootCanvas();
    if (!root) return m;
    auto* rootRect = root->gameObject()->GetComponent<engine::RectTransform>();
    if (!rootRect) return m;
    // Screen rectangles are already in pixels, which is where the canvas measure ends up after
    // scaling by screen size over canvas size.
    const engine::Rect r = rect->GetScreenRect();
    const engine::Rect c = rootRect->GetScreenRect();
    m.px.w = static_cast<int>(r.width);
    m.px.h = static_cast<int>(r.height);
    m.px.x = static_cast<int>(r.x - c.x);
    // Turns a bottom-up y into the distance from the top edge. With a canvas at y 0 of height 1920
    // and a rectangle at y 100 of height 200, this is 1920 - 300 = 1620.
    m.px.y = static_cast<int>((c.y + c.height) - (r.y + r.height));
    m.winW = static_cast<int>(c.width);
    m.winH = static_cast<int>(c.height);
    return m;
}

AdRect ADManager::MeasureRect(engine::RectTransform* rect) { return Measure(rect).px; }

std::string ADManager::GetRectJson(engine::RectTransform* rect) {
    // The function is static and uses the manager for logging only, so a null Instance costs the
    // log line but not the result.
    if (ADManager* m = Instance()) m->Log("ADManger getRectJson : 整理rect数据为json");
    const AdRect r = MeasureRect(rect);
    nlohmann::ordered_json j;
    j["w"] = r.w;
    j["h"] = r.h;
    j["x"] = r.x;
    j["y"] = r.y;
    std::string text = j.dump();
    if (ADManager* m = Instance()) m->Log("ADManger getRectJson : " + text);
    return text;
}

// Measures at the moment of the call, so a rectangle that moves later needs a new open. The canvas
// size is only logged.
void ADManager::OpenYsAd(engine::RectTransform* rect, const std::string& adName) {
    const Measured m = Measure(rect);
    Log(engine::Format("openYsAd: w: {0}  h:{1}  x:{2}  y:{3}, {4},{5}", m.px.w, m.px.h, m.px.x, m.px.y, m.winW,
                       m.winH));
    Impl().OpenYsAd(adName, m.px.w, m.px.h, m.px.x, m.px.y);
}

void ADManager::OpenYsAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                         float winSizeH) {
    // The same scaling to screen pixels as in the rectangle form of OpenAd.
    const float sx = winSizeW > 0 ? static_cast<float>(engine::Screen::width()) / winSizeW : 0.0f;
    const float sy = winSizeH > 0 ? static_cast<float>(engine::Screen::height()) / winSizeH : 0.0f;
    OpenYsAd(adName, static_cast<int>(width * sx), static_cast<int>(height * sy), static_cast<int>(x * sx),
             static_cast<int>(y * sy));
}

void ADManager::OpenYsAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY) {
    Log(engine::Format("openYsAd: w: {0}  h:{1}  x:{2}  y:{3}", pxWidth, pxHeight, pxX, pxY));
    Impl().OpenYsAd(adName, pxWidth, pxHeight, pxX, pxY);
}

void ADManager::OpenYsAdWhenReady(engine::RectTransform* rect, const std::string& positionName) {
    // One wait per slot: a second request is dropped even if it names another rectangle. Running
    // is tested as well as presence, because a finished handle left in the map must not block a
    // new open.
    if (auto it = ysEnumDics.find(positionName); it != ysEnumDics.end() && it->second.Running()) {
        Log("Don't open same positionName repeated!");
        return;
    }
    // The rectangle is held as a Ref because it may be destroyed while the slot is still loading.
    ysEnumDics[positionName] = StartCoroutine(ExecuteWhenAdReady(positionName, engine::Ref<engine::RectTransform>(rect)));
}

// Takes its arguments by value, since the routine outlives the call that started it and references
// to the caller's strings would dangle.
engine::Routine ADManager::ExecuteWhenAdReady(std::string positionName, engine::Ref<engine::RectTransform> rect) {
    while (!IsAdReady(positionName)) co_await engine::WaitForSeconds(1.0f);
    Log("ExecuteWhenAdReady callback");
    // Removed before the open, so from here on the slot no longer counts as waiting and CloseAd
    // finds no routine to stop.
    ysEnumDics.erase(positionName);
    OpenYsAd(rect.get(), positionName);
}

void ADManager::CloseAd(const std::string& adName) {
    Log("CloseAd : " + adName);
    // The pending wait is ended first; left running, it would open the ad again once the slot
    // became ready. The native close is sent whether or not there was a wait.
    if (auto it = ysEnumDics.find(adName); it != ysEnumDics.end()) {
        engine::Routines::Stop(it->second);
        ysEnumDics.erase(it);
    }
    Impl().CloseAd(adName);
}

bool ADManager::IsAdReady(const std::string& adName) {
    if (ZQTOOL::InEditor()) return true;
    return Impl().IsAdReady(adName);
}

bool ADManager::IsAdBeOpenInLevel(const std::string& adName, int level) {
    return Impl().IsAdBeOpenInLevel(adName, level);
}
std::string ADManager::GetAdPositionParam(const std::string& positionName, const std::string& param) {
    return Impl().GetAdPositionParam(positionName, param);
}
bool ADManager::IsAdTypeExist(const std::string& positionName) { return Impl().IsAdTypeExist(positionName); }
int ADManager::GetVideoLimitOpenNum() { return Impl().GetVideoLimitOpenNum(); }

std::optional<std::string> ADManager::GetNativeData(const std::string& adName) {
    // Nullopt means the slot is not ready, which a caller can tell from an empty string returned
    // by the native side.
    if (!IsAdReady(adName)) return std::nullopt;
    return Impl().GetNativeData(adName);
}

void ADManager::ShowMsgAD(const std::string& adName, engine::RectTransform* showRect,
                          const std::vector<engine::RectTransform*>& clickRects, ADCallback callback1,
                          ADCallback callback2) {
    Log("ADManger ShowMsgAD : " + adName);
    // The two callbacks answer to different messages: callback1 to MsgCallBack, replacing an
    // earlier one for the slot, and callback2 to VideoCallBack, where a callback already waiting
    // is kept.
    if (callback1) msgCallFunDt[adName] = std::move(callback1);
    if (callback2 && !callFunDt.count(adName)) callFunDt[adName] = std::move(callback2);
    // Builds {"showRect":{...},"clickRect":[{...},{...}]}. The rectangles are already JSON and are
    // joined as text; no click rectangles gives an empty array.
    std::string text = "{\"showRect\":" + GetRectJson(showRect) + ",\"clickRect\":[";
    for (std::size_t i = 0; i < clickRects.size(); ++i) text += (i ? "," : "") + GetRectJson(clickRects[i]);
    text += "]}";
    Log("ADManger ShowMsgAD json : " + text);
    Impl().ShowMsgAD(adName, text);
}

void ADManager::CloseMSGAD(const std::string& adName) {
    Log("ADManger CloseMSGAD : " + adName);
    Impl().CloseMSGAD(adName);
}

// Passed on unchanged: true sets the native hide flag to 1.
void ADManager::SetWakeAdFlag(bool isHide) { Impl().SetHideAdFlag(isHide); }
bool ADManager::GetWakeAdFlag() { return Impl().GetHideAdFlag(); }
void ADManager::OpenAutoPos(const std::string& adName) { Impl().OpenAutoPos(adName); }
void ADManager::CloseAutoPos(const std::string& pos) { Impl().CloseAutoPos(pos); }
int ADManager::GetBannerHeight() { return Impl().GetBannerHeight("banner"); }

void ADManager::SetIsShowPcAd(bool on) {
    // Only an existing manager forwards; asking must not create one.
    if (ADManager* m = engine::FindObjectOfType<ADManager>(true)) m->Impl().SetIsShowPcAd(on);
}

// Ends a rewarded request. Text that cannot be a result is turned away first, then the record's
// adName selects the waiting callback. One that is ignored leaves the request waiting, for a later
// result or for GiveUpUnanswered.
void ADManager::VideoCallBack(const std::string& param) {
    Log("VideoCallBack param = " + param);
    // Must be caught here, because FromJson would accept empty text as a record of defaults.
    if (param.empty()) {
        engine::Debug::LogWarning("ADManager: empty VideoCallBack ignored");
        return;
    }
    if (NativeReply::Split(param, 0).size() > 5) {
        engine::Debug::LogWarning("ADManager: VideoCallBack with more than 5 \"#\" fields ignored");
        return;
    }
    std::optional<ADParam> rec = ADParam::FromJson(param);
    if (!rec) {
        engine::Debug::LogWarning("ADManager: VideoCallBack that is not an ad result ignored");
        return;
    }
    Log("positionName = " + rec->adName);
    const ADResult result = rec->GetResult();
    auto it = callFunDt.find(rec->adName);
    if (it == callFunDt.end()) {
        // Never a second answer: a request given up has already heard its failure.
        if (auto late = givenUp_.find(rec->adName); late != givenUp_.end()) {
            engine::Debug::LogWarning("ADManager: a result for " + rec->adName +
                                      " came after its request was given up; ignored");
            // Each late result uses up one give-up: after two give-ups on a slot, two late results
            // are logged as such and the entry is then gone.
            if (--late->second == 0) givenUp_.erase(late);
        } else {
            Log("no request waits for " + rec->adName + "; the result is ignored");
        }
        return;
    }
    Log("ecpm = " + std::to_string(rec->ecpm));
    // Taken out first, so the callback may request the same slot again.
    ADCallback cb = std::move(it->second);
    callFunDt.erase(it);
    // The wait goes together with the callback, or Update would later treat the answered request
    // as overdue.
    waits_.erase(rec->adName);
    RestoreAudio();
    // The record is a local variable, so the pointer is good only during the call; a callback that
    // needs it longer must copy it.
    if (cb) cb(result, &*rec);
    Log("openType = " + rec->openType);
}

void ADManager::AdStart(const std::string& param) {
    Log("AdStart param = " + param);
    if (param.empty()) return;
    const auto parts = NativeReply::Split(param, 2);
    // Only the exact word "true" counts as shown. The second field names the slot, and if it is
    // missing the lookup uses an empty name.
    const bool flag = parts[0] == "true";
    const std::string slot = parts.size() > 1 ? parts[1] : std::string();
    auto it = callOnShowFunDt.find(slot);
    if (it == callOnShowFunDt.end()) return;
    AdStartCallback cb = std::move(it->second);
    // Each onShow is told once; a further start message for the slot finds nothing until the next
    // open registers one.
    callOnShowFunDt.erase(it);
    if (cb) cb(flag, slot);
}

void ADManager::AdClicked(const std::string& positionName) {
    // Unlike the per-slot callbacks, this listener stays set and hears the clicks of all slots,
    // with the text passed on as the slot name.
    if (adClickFun) adClickFun(positionName);
}

void ADManager::MsgCallBack(const std::string& param) {
    Log("ADManager MsgCallBack param = " + param);
    if (param.empty()) return;
    std::optional<ADParam> rec = ADParam::FromJson(param);
    if (!rec) {
        engine::Debug::LogWarning("ADManager: MsgCallBack that is not an ad result ignored");
        return;
    }
    auto it = msgCallFunDt.find(rec->adName);
    if (it == msgCallFunDt.end()) return;
    // Taken out before the call, as in VideoCallBack, so the callback may show the same message ad
    // again.
    ADCallback cb = std::move(it->second);
    msgCallFunDt.erase(it);
    // Has an effect only if an ad paused the audio and no rewarded request is still waiting.
    RestoreAudio();
    if (cb) cb(rec->GetResult(), &*rec);
}

void ADManager::CoolSplashCallBack(const std::string& param) {
    Log("ADManager CoolSplashCallBack param = " + param);
    if (param.empty() || !coolSplashCallBack) return;
    const auto parts = NativeReply::Split(param, 2);
    const std::string info = parts.size() > 1 ? parts[1] : std::string();
    const std::string& first = parts[0];
    // Both "Show" and "0" report Show, but only "0" passes on the second field. A first field that
    // matches none of these words makes no call.
    if (first == "Show") coolSplashCallBack(CoolSplash::Show, "");
    else if (first == "0") coolSplashCallBack(CoolSplash::Show, info);
    else if (first == "1") coolSplashCallBack(CoolSplash::Error, info);
    else if (first == "2") coolSplashCallBack(CoolSplash::Close, info);
    else if (first == "Loading") coolSplashCallBack(CoolSplash::Loading, "");
    else if (first == "OpenSuccess") coolSplashCallBack(CoolSplash::OpenSuccess, "");
    else if (first == "OpenFail") coolSplashCallBack(CoolSplash::OpenFail, info);
}

void ADManager::OnDestroy() {
    // Audio held for ads that will never answer comes back with the manager's end.
    callFunDt.clear();
    // The callbacks are dropped without being called. Their map has to be empty before
    // RestoreAudio, which otherwise leaves the audio paused.
    waits_.clear();
    RestoreAudio();
    MonoSingleton::OnDestroy();
}

}  // namespace Zq

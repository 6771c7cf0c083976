#pragma once
// The SDK's ad manager "Zq.ADManager": result callbacks kept by slot name, audio paused while an
// ad plays, native ads opened once they become ready, every call forwarded to its Android
// implementation (one bridge call each). The native side answers through the reply methods
// (VideoCallBack, AdStart, AdClicked, MsgCallBack, CoolSplashCallBack); their texts are outside
// input: a text that does not parse is logged and ignored, nothing throws.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/ZqSingleton.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "platform/native/JavaInterop.h"

namespace engine {
class RectTransform;
}

namespace Zq {

enum class ADResult { NotReady = -1, Success = 0, Failed = 1 };
enum class ADRewardStatus { NoReward = 0, Plaque = 1, Stage1 = 2, Stage2 = 3, Stage3 = 4 };
enum class CoolSplash { Show = 0, Error = 1, Close = 2, Loading = 3, OpenSuccess = 4, OpenFail = 5 };

// The ad result record, filled from the native JSON by field name.
struct ADParam {
    std::string palatformName;
    std::string msg;
    std::string adName;
    std::string adPos;
    std::string adType;
    std::string adSourceType;
    int adResult = 1;
    int code = 0;
    int ecpm = 0;
    int isPlayAgain = 1;
    int rewardStatus = 0;
    std::string tradeId;
    std::string sid;
    std::string openType;
    int status = 0;
    std::optional<nlohmann::json> error;

    std::string GetAgentName() const { return palatformName; }
    std::string GetPositionName() const { return adName; }
    ADResult GetResult() const;
    int GetEcpm() const { return ecpm; }
    bool GetIsPlayAgain() const { return isPlayAgain == 0; }
    ADRewardStatus GetRewardStatus() const;
    std::string GetTradeId() const { return tradeId; }
    std::string GetSid() const { return sid; }
    std::string GetOpenType() const { return openType; }

    // Fields of the wrong type or missing keep their defaults; nothing when the text is not a
    // JSON object. An empty text gives the default record (Failed).
    static std::optional<ADParam> FromJson(std::string_view text);
    std::string ToString() const;
};

using ADCallback = std::function<void(ADResult, const ADParam*)>;
using AdStartCallback = std::function<void(bool, const std::string& positionName)>;
using CoolSplashDelegate = std::function<void(CoolSplash, const std::string& info)>;

class ADBase {
public:
    virtual ~ADBase() = default;
    virtual void init() {}
    // True when the call reached a native side, so that a result will follow.
    virtual bool OpenAd(const std::string&) { return false; }
    virtual void OpenAd(const std::string&, int, int, int, int) {}
    virtual void OpenYsAd(const std::string&, int, int, int, int) {}
    virtual void CloseAd(const std::string&) {}
    virtual bool IsAdReady(const std::string&) { return false; }
    virtual bool IsAdBeOpenInLevel(const std::string&, int) { return false; }
    virtual std::string GetAdPositionParam(const std::string&, const std::string&) { return {}; }
    virtual bool IsAdTypeExist(const std::string&) { return false; }
    virtual int GetVideoLimitOpenNum() { return 0; }
    virtual std::string GetNativeData(const std::string&) { return {}; }
    virtual void ShowMsgAD(const std::string&, const std::string&) {}
    virtual void CloseMSGAD(const std::string&) {}
    virtual void SetHideAdFlag(bool) {}
    virtual bool GetHideAdFlag() { return false; }
    virtual void OpenAutoPos(const std::string&) {}
    virtual void CloseAutoPos(const std::string&) {}
    virtual int GetBannerHeight(const std::string&) { return 0; }
    virtual void SetIsShowPcAd(bool) {}
};

class ADAndroid : public ADBase {
public:
    bool OpenAd(const std::string& adName) override;
    void OpenAd(const std::string& adName, int width, int height, int x, int y) override;
    void OpenYsAd(const std::string& adName, int width, int height, int x, int y) override;
    void CloseAd(const std::string& adName) override;
    bool IsAdReady(const std::string& adName) override;
    bool IsAdBeOpenInLevel(const std::string& adName, int level) override;
    std::string GetAdPositionParam(const std::string& adName, const std::string& param) override;
    bool IsAdTypeExist(const std::string& adName) override;
    int GetVideoLimitOpenNum() override;
    std::string GetNativeData(const std::string& posName) override;
    void ShowMsgAD(const std::string& posName, const std::string& rectInfo) override;
    void CloseMSGAD(const std::string& posName) override;
    void SetHideAdFlag(bool isHide) override;
    bool GetHideAdFlag() override;
    void OpenAutoPos(const std::string& pos) override;
    void CloseAutoPos(const std::string& pos) override;
    int GetBannerHeight(const std::string& pos) override;
};

// A UI rectangle measured against its root canvas, in pixels.
struct AdRect {
    int w = 0, h = 0, x = 0, y = 0;
};

class ADManager : public Extend::MonoSingleton<ADManager, ADBase>, public native::IReplyReceiver {
public:
    static constexpr const char* Tag = "ADManger";

    void init() override;
    bool OnNativeReply(std::string_view method, const std::string& text) override;

    // A callback is kept until the result for its slot arrives; a further request for the slot
    // meanwhile is combined with it, and that one result answers both (the tool kit refuses a
    // second rewarded request before it gets here). A result that never comes is given up
    // (Failed, the slot freed, the audio back) 3 s of real time after the game has lost and
    // regained focus since the open, or 60 s after the open while the focus never went.
    void OpenAd(const std::string& adName, ADCallback callback = {}, AdStartCallback onShow = {});
    static constexpr double kGiveUpAfterFocusBack = 3.0;
    static constexpr double kGiveUpWithoutFocusChange = 60.0;
    void OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                float winSizeH);
    void OpenAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY);
    void OpenNativeAd(engine::RectTransform* rect, const std::string& adName) { OpenYsAd(rect, adName); }
    void OpenYsAd(engine::RectTransform* rect, const std::string& adName);
    void OpenYsAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                  float winSizeH);
    void OpenYsAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY);
    void OpenYsAdWhenReady(engine::RectTransform* rect, const std::string& positionName);
    void CloseAd(const std::string& adName);
    bool IsAdReady(const std::string& adName);
    bool IsAdBeOpenInLevel(const std::string& adName, int level);
    std::string GetAdPositionParam(const std::string& positionName, const std::string& param);
    bool IsAdTypeExist(const std::string& positionName);
    int GetVideoLimitOpenNum();
    std::optional<std::string> GetNativeData(const std::string& adName);
    void ShowMsgAD(const std::string& adName, engine::RectTransform* showRect,
                   const std::vector<engine::RectTransform*>& clickRects, ADCallback callback1, ADCallback callback2);
    void CloseMSGAD(const std::string& adName);
    void SetWakeAdFlag(bool isHide);
    bool GetWakeAdFlag();
    void OpenAutoPos(const std::string& adName);
    void CloseAutoPos(const std::string& pos);
    int GetBannerHeight();
    static void SetIsShowPcAd(bool on);
    void RegisterAdClickedCallFun(std::function<void(const std::string&)> fn) { adClickFun = std::move(fn); }
    void UnRegisterAdClickedCallFun() { adClickFun = nullptr; }
    void SetCoolSplashCallBack(CoolSplashDelegate fn) { coolSplashCallBack = std::move(fn); }

    // The reply methods.
    void VideoCallBack(const std::string& param);
    void AdStart(const std::string& param);
    void AdClicked(const std::string& positionName);
    void MsgCallBack(const std::string& param);
    void CoolSplashCallBack(const std::string& param);

    // Measures a rectangle against its root canvas (zeros without one).
    static AdRect MeasureRect(engine::RectTransform* rect);
    // {"w":W,"h":H,"x":X,"y":Y}
    static std::string GetRectJson(engine::RectTransform* rect);

    // What waits, for tests and the tool kit.
    bool IsWaiting(const std::string& adName) const { return callFunDt.count(adName) > 0; }
    bool IsWaitingForReady(const std::string& adName) const { return ysEnumDics.count(adName) > 0; }

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // Real time (unscaled) of a pending result's open, and of the focus coming back since.
    struct Wait {
        double openedAt = 0;
        bool focusLost = false;
        std::optional<double> focusBackAt;
    };
    void GiveUpUnanswered();
    struct Measured {
        AdRect px;
        int winW = 0, winH = 0;
    };
    static Measured Measure(engine::RectTransform* rect);
    ADBase& Impl();
    void Log(const std::string& msg);
    void PauseAudio();
    void RestoreAudio();
    engine::Routine ExecuteWhenAdReady(std::string positionName, engine::Ref<engine::RectTransform> rect);

    std::map<std::string, ADCallback, std::less<>> callFunDt;
    std::function<void(const std::string&)> adClickFun;
    std::map<std::string, AdStartCallback, std::less<>> callOnShowFunDt;
    std::map<std::string, ADCallback, std::less<>> msgCallFunDt;
    CoolSplashDelegate coolSplashCallBack;
    std::map<std::string, engine::RoutineHandle, std::less<>> ysEnumDics;
    std::optional<bool> audioPauseBefore_;  // the pause state to restore, while an ad holds the audio
    std::map<std::string, Wait, std::less<>> waits_;        // by slot, for the callbacks in callFunDt
    std::map<std::string, int, std::less<>> givenUp_;       // slots given up, by count, for late replies
};

}  // namespace Zq

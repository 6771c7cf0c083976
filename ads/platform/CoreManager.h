#pragma once
// The SDK's core facade "Zq.CoreManager": app and device information, the remote game
// configuration and switches, update information, the word filter and the native log. Each
// operation forwards to the implementation (CoreAndroid over the bridge, or the CoreBase
// defaults), and the facade takes the native replies for the object "Zq.CoreManager".
//
// Configuration requests: every waiting callback is kept and each is told the reply once, so two
// requesters both learn the result. A request that cannot reach a native side is answered at once
// with failure and not kept.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/platform/CoreReplies.h"
#include "ads/platform/SdkRecords.h"
#include "ads/platform/ZqSingleton.h"
#include "platform/native/JavaInterop.h"

namespace Zq {

using LaunchOptions = std::map<std::string, std::string>;

// The operations of the core facade that this layer offers, in the SDK's slot order, with the
// results a build without the native SDK shows.
class CoreBase {
public:
    virtual ~CoreBase() = default;
    virtual void init() {}
    virtual bool CDKeyIsSupport() { return false; }
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreementByWeb() {}
    virtual void SetGameName(const std::string&) {}
    virtual std::string GetAppName() { return ""; }
    virtual std::string GetChannel() { return ""; }
    virtual std::string GetPrjid() { return ""; }
    virtual std::string GetAppid() { return ""; }
    virtual std::string GetLsn() { return ""; }
    virtual std::string GetCLsn() { return ""; }
    virtual std::string GetUuid() { return ""; }
    virtual std::string GetImsi() { return ""; }
    virtual std::string GetImei() { return ""; }
    virtual std::string GetOaid() { return ""; }
    virtual std::string GetAndroidId() { return ""; }
    virtual std::string GetAppKey() { return ""; }
    virtual std::int32_t GetNetState() { return -1; }
    virtual std::string GetPackageName() { return ""; }
    virtual std::string GetVerName() { return ""; }
    virtual bool GetAuditSwitch() { return true; }
    virtual std::string GetCustomSwitch(const std::string&) { return ""; }
    virtual bool GetIsHarmonyOs() { return false; }
    // True when the request reached the native side, so that a reply will follow.
    virtual bool InitGameConfig(std::int32_t) { return false; }
    virtual std::string GetConfigValue(const std::string&) { return ""; }
    virtual void wordFilterUpdate() {}
    virtual std::string wordFilter(const std::string&) { return ""; }
    virtual bool isRedeemEnable() { return true; }
    virtual std::string getBuyChannel() { return ""; }
    virtual std::string getBuyUserId() { return ""; }
    virtual std::string getAssetsFileData(const std::string&) { return ""; }
    virtual std::string getUpdateInfo() { return ""; }
    virtual std::string getConfigPlexaValue(const std::string&) { return ""; }
    virtual void setNodeInfo(const std::string&) {}
    virtual std::string getOpenGLVersion() { return ""; }
    virtual std::string getQuonid() { return ""; }
    virtual void setIsShowLog(bool) {}
    virtual bool IsExistModule(const std::string&) { return true; }
    virtual void ReportAbTestAction(const std::string&) {}
    virtual std::string GetLaunchOption() { return ""; }
    virtual void InitMockConfig(const std::string&, const std::string&, const std::string&) {}
    virtual std::string GetLocationInfo() { return ""; }
    virtual std::string GetCity() { return ""; }
    virtual std::string GetIp() { return ""; }
    virtual std::string GetHostUrl(const std::string&, const std::string&) { return ""; }
    virtual void SetDebug(bool) {}
    virtual void Log(const std::string&, const std::string&) {}
};

// One bridge call per operation; InitMockConfig keeps the base behaviour.
class CoreAndroid : public CoreBase {
public:
    bool CDKeyIsSupport() override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreementByWeb() override;
    void SetGameName(const std::string& gameName) override;
    std::string GetAppName() override;
    std::string GetChannel() override;
    std::string GetPrjid() override;
    std::string GetAppid() override;
    std::string GetLsn() override;
    std::string GetCLsn() override;
    std::string GetUuid() override;
    std::string GetImsi() override;
    std::string GetImei() override;
    std::string GetOaid() override;
    std::string GetAndroidId() override;
    std::string GetAppKey() override;
    std::int32_t GetNetState() override;
    std::string GetPackageName() override;
    std::string GetVerName() override;
    bool GetAuditSwitch() override;
    std::string GetCustomSwitch(const std::string& key) override;
    bool GetIsHarmonyOs() override;
    bool InitGameConfig(std::int32_t version) override;
    std::string GetConfigValue(const std::string& key) override;
    void wordFilterUpdate() override;
    std::string wordFilter(const std::string& sentence) override;
    bool isRedeemEnable() override;
    std::string getBuyChannel() override;
    std::string getBuyUserId() override;
    std::string getAssetsFileData(const std::string& fileName) override;
    std::string getUpdateInfo() override;
    std::string getConfigPlexaValue(const std::string& key) override;
    void setNodeInfo(const std::string& nodeInfo) override;
    std::string getOpenGLVersion() override;
    std::string getQuonid() override;
    void setIsShowLog(bool flag) override;
    bool IsExistModule(const std::string& moduleName) override;
    void ReportAbTestAction(const std::string& action) override;
    std::string GetLaunchOption() override;
    std::string GetLocationInfo() override;
    std::string GetCity() override;
    std::string GetIp() override;
    std::string GetHostUrl(const std::string& host, const std::string& pro) override;
    void SetDebug(bool isDebug) override;
    void Log(const std::string& tag, const std::string& msg) override;
};

class CoreManager : public Extend::MonoSingleton<CoreManager, CoreBase>, public native::IReplyReceiver {
public:
    static constexpr const char* Tag = "CoreManager";
    using ConfigCallback = std::function<void(bool ok)>;

    void init() override;
    void Update() override;
    bool OnNativeReply(std::string_view method, const std::string& text) override;

    // One beat of the task list when the timer runs out; a long frame never gives two beats.
    void Tick(float deltaSeconds);
    float timer = 1;

    CoreReplies& Replies() { return replies_; }

    // Logging.
    void Log(const std::string& tag, const std::string& msg);
    void setIsShowLog(bool flag);
    void SetDebug(bool isDebug);

    // App and device information.
    std::string GetAppName();
    std::string GetChannel();
    std::string GetPrjid();
    std::string GetAppid();
    std::string GetAppKey();
    std::string GetLsn();
    std::string GetCLsn();
    std::string GetUuid();
    std::string GetImsi();
    std::string GetImei();
    std::string GetOaid();
    std::string GetAndroidId();
    std::string GetQuonid();
    std::string GetPackageName();
    std::string GetVerName();
    std::string getOpenGLVersion();
    std::string GetBuyChannel();
    std::string GetBuyUserId();
    std::string GetCity();
    std::string GetIp();
    std::int32_t GetNetState();
    bool GetIsHarmonyOs();
    std::string GetHostUrl(const std::string& host, const std::string& pro);
    // A JSON object is read as one (values as text); otherwise "{k:v,k2:v2}" with each piece split
    // at its first colon. Empty for texts of four characters or fewer.
    LaunchOptions GetLaunchOption();
    static LaunchOptions ParseLaunchOption(const std::string& text);
    void SetGameName(const std::string& gameName);

    // Native pages.
    void OpenPrivacyPolicy();
    void OpenUserAgreementByWeb();

    // Configuration and switches.
    void InitGameConfig(std::int32_t version, ConfigCallback callback);
    // Adds a callback for the next configuration reply without asking for one.
    void SetOnNewConfigFectched(ConfigCallback callback);
    std::size_t ConfigWaiting() const { return configWaiting_.size(); }
    std::string GetGameConfigValue(const std::string& key);
    std::string GetConfigValue(const std::string& key);
    std::string GetCustomSwitch(const std::string& key);
    std::string GetRedPacketSwitch();
    std::string getConfigPlexaValue(const std::string& key);
    bool GetAuditSwitch();
    bool isRedeemEnable();
    bool IsExistModule(const std::string& moduleName);
    std::string getAssetsFileData(const std::string& fileName);
    // The inner text of the first element `key` under an element named after the channel in the
    // packaged "GameConfig.xml"; "" when there is none or the file is unreadable (logged).
    std::string getGameConfigXmlByKey(const std::string& key);
    UpdateInfo GetUpdateInfo();
    void SetApkUpdateInfoCallBack(CoreReplies::UpdateCallback callback);
    void wordFilterUpdate();
    std::string wordFilter(const std::string& sentence);
    void ReportAbTestAction(const std::string& action);
    void InitMockConfig(const std::string& appId, const std::string& prjId, const std::string& appKey);

    // Reached by no facade operation in the SDK; offered for completeness.
    void setNodeInfo(const std::string& nodeInfo);
    std::string GetLocationInfo();
    bool CDKeyIsSupport();

private:
    CoreBase& Impl();
    void NativeLog(const std::string& msg) { Log(Tag, msg); }
    void ArmConfigSlot();

    CoreReplies replies_;
    std::vector<ConfigCallback> configWaiting_;
};

}  // namespace Zq

/*
 * Splits the SDK access into a replaceable layer and the facade that callers use. CoreBase gives
 * its virtual operations a harmless default, CoreAndroid overrides most of them with native calls,
 * and CoreManager owns one implementation and reaches it through Impl(). Operations that return a
 * value answer at once; those with a callback are answered later, when OnNativeReply hands the
 * native text to the CoreReplies member. The virtual signatures therefore carry no callbacks, and
 * the facade has to keep them until the reply. Update also drives a one-second beat for the timer
 * tasks.
 */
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

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/CoreReplies.h"
#include "ads/platform/SdkRecords.h"
#include "ads/platform/ZqSingleton.h"
#include "platform/native/JavaInterop.h"

namespace engine {
// Declared and not included, since this header uses both types by pointer alone.
class Canvas;
class RectTransform;
}  // namespace engine

namespace Zq {

using LaunchOptions = std::map<std::string, std::string>;

// The operations of the core facade that this layer offers, in the SDK's slot order, with the
// results a build without the native SDK shows.
class CoreBase {
public:
    // Lets the facade destroy a CoreAndroid through a CoreBase pointer.
    virtual ~CoreBase() = default;
    // Runs once, straight after CoreManager::init has created the implementation. CoreAndroid adds
    // nothing here.
    virtual void init() {}
    // CoreAndroid passes the same value as its bridge fallback. Change a default and its fallback
    // together, or a build without the SDK and a device with an unreachable native side will
    // answer differently.
    virtual bool CDKeyIsSupport() { return false; }
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreementByWeb() {}
    virtual void SetGameName(const std::string&) {}
    // In this group of texts "" stands for "not known"; callers have no separate error signal.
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
    // -1 means no answer was obtained.
    virtual std::int32_t GetNetState() { return -1; }
    virtual std::string GetPackageName() { return ""; }
    virtual std::string GetVerName() { return ""; }
    // Defaults to true, so code that asks without a native side takes its audit path.
    virtual bool GetAuditSwitch() { return true; }
    // An unset switch and an unreachable native side both read as "".
    virtual std::string GetCustomSwitch(const std::string&) { return ""; }
    virtual bool GetIsHarmonyOs() { return false; }
    // True when the request reached the native side, so that a reply will follow.
    virtual bool InitGameConfig(std::int32_t) { return false; }
    // The key isn't echoed or checked; "" is the one sign that no value is available.
    virtual std::string GetConfigValue(const std::string&) { return ""; }
    virtual void wordFilterUpdate() {}
    // The default result is "" and not the sentence passed in, so check for empty before showing
    // the result as text.
    virtual std::string wordFilter(const std::string&) { return ""; }
    // Unlike CDKeyIsSupport, this defaults to true; the two answers are independent native calls.
    virtual bool isRedeemEnable() { return true; }
    virtual std::string getBuyChannel() { return ""; }
    virtual std::string getBuyUserId() { return ""; }
    // An empty result makes getGameConfigXmlByKey return "" without logging a warning.
    virtual std::string getAssetsFileData(const std::string&) { return ""; }
    // The raw text; CoreManager::GetUpdateInfo turns it into a record with UpdateInfo::Read.
    virtual std::string getUpdateInfo() { return ""; }
    virtual std::string getConfigPlexaValue(const std::string&) { return ""; }
    virtual void setNodeInfo(const std::string&) {}
    virtual std::string getOpenGLVersion() { return ""; }
    virtual std::string getQuonid() { return ""; }
    virtual void setIsShowLog(bool) {}
    // True is also the answer when nothing could be asked, so it doesn't prove that the module is
    // there.
    virtual bool IsExistModule(const std::string&) { return true; }
    virtual void ReportAbTestAction(const std::string&) {}
    // The raw text; "" falls under the length limit of ParseLaunchOption and becomes an empty map.
    virtual std::string GetLaunchOption() { return ""; }
    virtual void InitMockConfig(const std::string&, const std::string&, const std::string&) {}
    virtual std::string GetLocationInfo() { return ""; }
    virtual std::string GetCity() { return ""; }
    virtual std::string GetIp() { return ""; }
    virtual std::string GetHostUrl(const std::string&, const std::string&) { return ""; }
    virtual void SetDebug(bool) {}
    virtual void Log(const std::string&, const std::string&) {}

    // Pages and web.
    virtual void OpenActivityPage() {}
    virtual void OpenActivityNotice() {}
    virtual void OpenUserAgreement() {}
    virtual void OpenUserAgreementNoCompany() {}
    virtual void OpenFeedback() {}
    // Same name as the form above with different arguments. A subclass that overrides just one of
    // the two hides the other from callers using the subclass type.
    virtual void OpenFeedback(const std::string&, const std::string&) {}
    virtual void OpenClientCenter(const std::string&, const std::string&) {}
    virtual void OpenMarketPlus(const std::string&, const std::string&) {}
    virtual void OpenUrl(const std::string&) {}
    virtual void OpenInnerUrl(const std::string&) {}
    virtual void OpenDialogWeb(const std::string&, const std::string&) {}
    virtual void OpenActivityWeb(const std::string&, const std::string&) {}
    virtual void OpenWebGLGame(const std::string&) {}
    virtual void PullLaunchAppList(const std::string&) {}
    virtual void OpenDB() {}
    virtual bool openDeepLink(const std::string&) { return false; }
    // CoreAndroid has no override, so false is also the answer on the device.
    virtual bool Fastmark() { return false; }
    // Not overridden by CoreAndroid; the call does nothing under either implementation.
    virtual void JumpComment() {}

    // Notifications.
    virtual void NotifyNotification(std::int32_t, const std::string&, std::int64_t, std::int32_t,
                                    const StringPairs*) {}
    virtual void CancleNotification(std::int32_t) {}
    // Not overridden by CoreAndroid, unlike the cancellation by id above, so this empty body is
    // what runs under it.
    virtual void CancleNotificationAll() {}
    // False by default, which tells the caller that no settings page was opened.
    virtual bool OpenNotificationSettings() { return false; }
    // The id and policy arrive as text here, while the facade takes a number and typed records;
    // the conversion belongs to the facade.
    virtual void PushSubscribe(const std::string&, const std::string&, const std::string&) {}
    virtual void PushCancel(const std::string&) {}

    // Permissions and real-name verification.
    virtual void RequestPermission(const std::string&) {}
    // Without an answer a permission counts as not granted, the cautious reading.
    virtual bool GrantedPermission(const std::string&) { return false; }
    virtual void OpenRealNameAuth() {}
    // 0 is the value without a native side, so it can't be told apart from a native answer of 0.
    virtual std::int32_t GetAuthState() { return 0; }
    virtual void SetAuthForceClose(bool) {}
    virtual void AuthCertify(const std::string&, const std::string&) {}
    // Answers directly, while AuthCertify returns nothing and its result comes as a reply.
    virtual bool IdentityCardVerification(const std::string&) { return false; }
    virtual void GameHolidays() {}
    // This and realNameAuthStart have no override in CoreAndroid and keep their empty bodies
    // there.
    virtual void closeAutoAlertUserAuth() {}
    virtual void realNameAuthStart() {}

    // Screen and debug.
    virtual std::string GetScreenSafeRect() { return ""; }
    // True without a native side, although GetScreenSafeRect then gives no measurements.
    virtual bool SpecialScreenCheck() { return true; }
    virtual void ShowPelkDebugDialog() {}

    // Account and game system; the callbacks wait in the facade.
    virtual void ReportUserData(const std::string&) {}
    virtual void GetReportUserData() {}
    // The item list is a ready JavaValue, so an implementation doesn't need to know whether the
    // caller gave pairs or text.
    virtual void gameSystemLogin(const std::string&, const std::string&, const std::string&, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, const JavaValue&) {}
    // Takes no arguments and isn't overridden by CoreAndroid, so the values given to the facade
    // method of this name can't travel through this call.
    virtual void gameSystemExchangeData() {}
    virtual void gameSystemQuery(const std::string&, std::int32_t, const JavaValue&) {}
    // The two logs come after the item list. Both are strings, so swapping them compiles without
    // complaint.
    virtual void gameSystemReport(const std::string&, std::int32_t, std::int32_t, std::int32_t, const JavaValue&,
                                  const std::string&, const std::string&) {}
    virtual void gameSystemBind(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, std::int32_t) {}
    virtual void setGameSystemUrl(const std::string&) {}
    // The facade chooses between the two forms by comparing texts, not numbers: "2.1" sorts after
    // "2", but "10" sorts before it because "1" is less than "2".
    virtual void setGameSystemUrl(const std::string&, const std::string&) {}
    virtual void gameSystemGetServerTime() {}
    virtual void gameSystemFlushAesKey() {}
    // The four configuration requests from here on return nothing; their facade versions take a
    // ReportCallback for the answer.
    virtual void GetMailConfig(const std::string&) {}
    virtual void GetBlackConfig(const std::string&) {}
    virtual void GetLoginNoticeConfig() {}
    virtual void GetGameNoticeConfig() {}
    virtual void SetLoginId(const std::string&) {}
    virtual void GetAccountLevel() {}
    virtual void GetAccountInfo() {}
    virtual void CloseAccount() {}
    virtual void OpenRank() {}
    // Four integers in a row: level, score, used coins, left coins. The compiler can't catch a
    // wrong order.
    virtual void SumbitRankData(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

    // Gift codes.
    virtual void UseCDKey(const std::string&) {}
    // Same argument as UseCDKey, and in the facade the same callback type.
    virtual void GetCDKeyInfo(const std::string&) {}

    // Question and survey windows.
    virtual void openQuestionH5(const std::string&) {}
    virtual void getQuestionWinConfig() {}
    virtual void getVerForNet() {}
    // A direct answer, unlike the window requests around it; 0 when no native side exists.
    virtual std::int32_t getQuestionResState() { return 0; }
    virtual void openSurveyH5(const std::string&) {}
    virtual void getSurveyWinConfig() {}
    virtual void getSurveyVerForNet() {}
    virtual std::int32_t getSurveyResState() { return 0; }
    virtual void OpenQuestionnaire(const std::string&) {}
};

// One bridge call per operation; InitMockConfig keeps the base behaviour.
class CoreAndroid : public CoreBase {
public:
    // Every method from here on is marked override, so a signature changed in CoreBase alone fails
    // to compile instead of silently falling back to the default.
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
    // Keeps the default's -1 as the fallback for an unreachable native side.
    std::int32_t GetNetState() override;
    std::string GetPackageName() override;
    std::string GetVerName() override;
    bool GetAuditSwitch() override;
    std::string GetCustomSwitch(const std::string& key) override;
    bool GetIsHarmonyOs() override;
    // True when the bridge delivered the request. Returning true without delivery would leave the
    // facade's callback waiting for a reply that doesn't come.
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
    // Its fallback is true, as in CoreBase.
    bool IsExistModule(const std::string& moduleName) override;
    void ReportAbTestAction(const std::string& action) override;
    std::string GetLaunchOption() override;
    std::string GetLocationInfo() override;
    std::string GetCity() override;
    std::string GetIp() override;
    std::string GetHostUrl(const std::string& host, const std::string& pro) override;
    void SetDebug(bool isDebug) override;
    void Log(const std::string& tag, const std::string& msg) override;

    void OpenActivityPage() override;
    void OpenActivityNotice() override;
    void OpenUserAgreement() override;
    void OpenUserAgreementNoCompany() override;
    // Both forms are overridden, which also keeps both visible to callers that hold a CoreAndroid.
    void OpenFeedback() override;
    void OpenFeedback(const std::string& loginId, const std::string& title) override;
    void OpenClientCenter(const std::string& title, const std::string& loginId) override;
    void OpenMarketPlus(const std::string& url, const std::string& param) override;
    void OpenUrl(const std::string& url) override;
    void OpenInnerUrl(const std::string& url) override;
    void OpenDialogWeb(const std::string& url, const std::string& title) override;
    void OpenActivityWeb(const std::string& url, const std::string& title) override;
    void OpenWebGLGame(const std::string& url) override;
    void PullLaunchAppList(const std::string& url) override;
    void OpenDB() override;
    bool openDeepLink(const std::string& openUrl) override;

    // userinfo may be null: the facade method passes a null pointer by default, so test it before
    // reading.
    void NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate, std::int32_t unitInterval,
                            const StringPairs* userinfo) override;
    void CancleNotification(std::int32_t id) override;
    bool OpenNotificationSettings() override;
    void PushSubscribe(const std::string& pushId, const std::string& body, const std::string& policy) override;
    void PushCancel(const std::string& pushId) override;

    void RequestPermission(const std::string& permissions) override;
    bool GrantedPermission(const std::string& per) override;
    void OpenRealNameAuth() override;
    std::int32_t GetAuthState() override;
    void SetAuthForceClose(bool isForce) override;
    // Carries personal data; keep both arguments out of log lines.
    void AuthCertify(const std::string& name, const std::string& cardId) override;
    bool IdentityCardVerification(const std::string& cardId) override;
    void GameHolidays() override;

    std::string GetScreenSafeRect() override;
    bool SpecialScreenCheck() override;
    void ShowPelkDebugDialog() override;

    void ReportUserData(const std::string& json) override;
    void GetReportUserData() override;
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                         std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                         const JavaValue& itemList) override;
    void gameSystemQuery(const std::string& loginId, std::int32_t accountType, const JavaValue& itemList) override;
    void gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                          const JavaValue& itemList, const std::string& goldLog, const std::string& toolLog) override;
    void gameSystemBind(const std::string& loginId, const std::string& accountId, const std::string& verifyCode,
                        const std::string& accountHead, const std::string& accountName,
                        std::int32_t accountType) override;
    // Both URL forms are overridden, so the facade can leave the version out altogether instead of
    // sending an empty one.
    void setGameSystemUrl(const std::string& url) override;
    void setGameSystemUrl(const std::string& url, const std::string& version) override;
    void gameSystemGetServerTime() override;
    void gameSystemFlushAesKey() override;
    void GetMailConfig(const std::string& userId) override;
    void GetBlackConfig(const std::string& userId) override;
    void GetLoginNoticeConfig() override;
    void GetGameNoticeConfig() override;
    void SetLoginId(const std::string& loginId) override;
    void GetAccountLevel() override;
    void GetAccountInfo() override;
    void CloseAccount() override;
    void OpenRank() override;
    void SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score, std::int32_t usedCoins,
                        std::int32_t leftCoins) override;

    void UseCDKey(const std::string& dhm) override;
    void GetCDKeyInfo(const std::string& dhm) override;

    void openQuestionH5(const std::string& winId) override;
    void getQuestionWinConfig() override;
    void getVerForNet() override;
    std::int32_t getQuestionResState() override;
    void openSurveyH5(const std::string& winId) override;
    void getSurveyWinConfig() override;
    void getSurveyVerForNet() override;
    std::int32_t getSurveyResState() override;
    void OpenQuestionnaire(const std::string& url) override;
};

// Takes two roles: a component with per-frame updates and access to one shared implementation, and
// the receiver the native layer calls with replies.
class CoreManager : public Extend::MonoSingleton<CoreManager, CoreBase>, public native::IReplyReceiver {
public:
    // Passed by NativeLog as the tag of this class's own log lines.
    static constexpr const char* Tag = "CoreManager";
    using ConfigCallback = std::function<void(bool ok)>;

    // May be called more than once; calls after the first change nothing. Impl() runs it on
    // demand.
    void init() override;
    // Hands the frame time to Tick, which can also be driven directly with a chosen step and
    // without the engine clock.
    void Update() override;
    // Forwards the method name and text to replies_ and returns what the dispatch reports.
    bool OnNativeReply(std::string_view method, const std::string& text) override;

    // One beat of the task list when the timer runs out; a long frame never gives two beats.
    void Tick(float deltaSeconds);
    // Seconds left until the next beat. Starting at 1 puts the first beat one second after the
    // start, not on the first frame.
    float timer = 1;

    // Gives access to the live slots, not a copy. Setting the game configuration callback through
    // it displaces the function that serves configWaiting_, and the waiting requests then go
    // unanswered.
    CoreReplies& Replies() { return replies_; }

    // Logging.
    void Log(const std::string& tag, const std::string& msg);
    // Separate from SetDebug: the two set different native flags, and neither changes the other
    // here.
    void setIsShowLog(bool flag);
    void SetDebug(bool isDebug);

    // App and device information.
    std::string GetAppName();
    // Besides being reported, this text selects the element that getGameConfigXmlByKey reads, so
    // an empty channel finds no value there.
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
    // -1 when the native side can't be reached.
    std::int32_t GetNetState();
    // True just for a native answer of 1.
    bool GetIsHarmonyOs();
    std::string GetHostUrl(const std::string& host, const std::string& pro);
    // A JSON object is read as one (values as text); otherwise "{k:v,k2:v2}" with each piece split
    // at its first colon. Empty for texts of four characters or fewer.
    LaunchOptions GetLaunchOption();
    // Static and without side effects, so a text can be parsed with no facade object and no native
    // side.
    static LaunchOptions ParseLaunchOption(const std::string& text);
    void SetGameName(const std::string& gameName);

    // Native pages.
    void OpenPrivacyPolicy();
    // Forwards directly; there is no callback to tell whether the page appeared.
    void OpenUserAgreementByWeb();
    void OpenActivityPage();
    void OpenActivityNotice();
    void OpenUserAgreement();
    void OpenUserAgreementNoCompany();
    void OpenFeedback();
    // One argument when the title is empty.
    void OpenFeedback(const std::string& loginId, const std::string& title);
    // The title comes first here, but in OpenFeedback the login id does. Both are strings, so a
    // swap compiles and shows up only at run time.
    void OpenClientCenter(const std::string& title, const std::string& loginId);
    void OpenMarketPlus(const std::string& url, const std::string& param);
    void OpenUrl(const std::string& url);
    void OpenInnerUrl(const std::string& url);
    void OpenDialogWeb(const std::string& url, const std::string& title);
    // The address comes before the title, as in OpenDialogWeb and unlike OpenClientCenter.
    void OpenActivityWeb(const std::string& url, const std::string& title);
    void OpenWebGLGame(const std::string& url);
    void PullLaunchAppList(const std::string& url);
    void OpenDB();
    // The result is immediate; no callback follows.
    bool openDeepLink(const std::string& openUrl);
    bool Fastmark();
    void JumpComment();

    // Notifications.
    void NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate, std::int32_t unitInterval,
                            const StringPairs* userinfo = nullptr);
    // Takes the same id that was given to NotifyNotification, so callers have to remember the ids
    // they use.
    void CancleNotification(std::int32_t id);
    void CancleNotificationAll();
    bool OpenNotificationSettings();
    // One subscription and one cancellation may wait at a time: a second one sends nothing and
    // tells its own callback (-1, "") at once; the waiting one stays.
    void PushSubscribe(std::int64_t pushId, const PushBody& pushBody, const PushPolicy& pushPolicy,
                       CoreReplies::PushCallback callBack);
    // The number becomes text for the native call, as CoreBase::PushCancel takes a string.
    void PushCancel(std::int64_t pushId, CoreReplies::PushCallback callBack);
    // The record's JSON text as the inside of a JSON string literal.
    static std::string EscapedJson(const std::string& json);

    // Permissions and real-name verification. Names and card numbers reach only the native call.
    static std::string JoinPermissions(const std::vector<std::string>& permissions);
    // The list has to be joined to one text, because the implementation's RequestPermission takes
    // a single string; JoinPermissions does this.
    void RequestPermission(const std::vector<std::string>& permissions, CoreReplies::PermissionCallback callback);
    // Asks about one permission and answers directly, without showing a request or waiting for a
    // callback.
    bool GrantedPermission(const std::string& per);
    void OpenRealNameAuth();
    std::int32_t GetAuthSwith();
    void SetAuthForceClose(bool isForce);
    void AuthCertify(const std::string& name, const std::string& cardId, CoreReplies::AuthCallback callback);
    // Returns its verdict at once, so it needs no callback, in contrast to AuthCertify.
    bool IdentityCardVerification(const std::string& cardId);
    void GameHolidays();
    void CloseAutoAlertUserAuth();
    void RealNameAuthStart();

    // Screen and debug.
    SafeArea GetScreenSafeRect();
    // True by default when no native side exists; don't read it as a measured result.
    bool SpecialScreenCheck();
    // The root canvas above the element, or null.
    static engine::Canvas* FindRootCanvas(engine::RectTransform* rect);
    // Width, height, centre x from the canvas's left edge and centre y from its top edge, and the
    // canvas size, in canvas units; the outputs stay as given without a canvas.
    void ConvertNativeParam(engine::RectTransform* rect, float& x, float& y, float& width, float& height,
                            float& winWidth, float& winHeight);
    // Takes a plain pointer to an engine object and doesn't own it.
    bool SafeAreaCheck(engine::RectTransform* rect);
    void ShowPelkDebugDialog();

    // Account and game system. Every request registers its callback under its action first.
    using ReportCallback = CoreReplies::ResultCallback;
    // The user id is a separate argument here, although the virtual of this name accepts one text.
    void ReportUserData(const std::string& userId, const std::string& json, ReportCallback callback);
    void GetReportUserData(const std::string& userId, ReportCallback callback);
    // This form takes the items as pairs; the next one takes them as finished text and adds the
    // force flag.
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                         std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                         const StringPairs& itemList, ReportCallback callback);
    void gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                         std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                         const std::string& itemList, bool force, ReportCallback callback);
    // Three groups of values in one call: the new login id, the old progress, and the new
    // account's identity. Several neighbours share a type, so check the order at the call site.
    void gameSystemExchangeData(const std::string& newLoginId, std::int32_t oldLv, std::int32_t oldLevel,
                                std::int32_t oldGold, const std::string& oldItemList, const std::string& newOpenId,
                                const std::string& newWxName, const std::string& newWxHead, ReportCallback callback);
    // The shortest of three query forms. The others add the items as text with an account type, or
    // as pairs without one.
    void gameSystemQuery(const std::string& loginId, ReportCallback callback);
    void gameSystemQuery(const std::string& loginId, std::int32_t accountType, const std::string& itemList,
                         ReportCallback callback);
    void gameSystemQuery(const std::string& loginId, const StringPairs& itemList, ReportCallback callback);
    void gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                          const StringPairs& itemList, const std::string& goldLog, const std::string& toolLog,
                          ReportCallback callback);
    // Same arguments as the form above with the item list as text; the form below also leaves out
    // both logs.
    void gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                          const std::string& itemList, const std::string& goldLog, const std::string& toolLog,
                          ReportCallback callback);
    void gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                          const std::string& itemList, ReportCallback callback);
    void gameSystemBind(const std::string& loginId, const std::string& accountId, const std::string& verifyCode,
                        const std::string& accountHead, const std::string& accountName, std::int32_t accountType,
                        ReportCallback callback);
    // The version goes along only when it sorts after "2" as text.
    void setGameSystemUrl(const std::string& url, const std::string& version);
    // From here to gameSystemLockLogin, CoreBase has no virtual of the same name, so a new
    // implementation class can't change these operations by overriding a namesake.
    void gameSystemInviteShare(const std::string& loginId, ReportCallback callback);
    void gameSystemInviteAward(const std::string& loginId, const std::string& posId, ReportCallback callback);
    void gameSystemGiftPanel(const std::string& loginId, ReportCallback callback);
    void gameSystemGiftShare(const std::string& loginId, ReportCallback callback);
    void gameSystemGiftEnter(const std::string& loginId, ReportCallback callback);
    void gameSystemGiftAward(const std::string& loginId, std::int32_t awardType, const std::string& giftId,
                             const std::string& shareGiftInfo, ReportCallback callback);
    void gameSystemUpdateWxInfo(const std::string& loginId, const std::string& wxName, const std::string& wxHead,
                                ReportCallback callback);
    void gameSystemGetRankConfig(const std::string& loginId, ReportCallback callback);
    void gameSystemUpdateRankScore(const std::string& loginId, const std::string& rankId, std::int32_t score,
                                   ReportCallback callback);
    void gameSystemGetRankList(const std::string& loginId, const std::string& rankId, std::int32_t pageNum,
                               ReportCallback callback);
    void gameSystemLockLogin(const std::string& loginId, ReportCallback callback);
    // Answers through a ReportCallback, while GetServerTime below takes a TextCallback; the two
    // aren't interchangeable.
    void gameSystemGetServerTime(ReportCallback callback);
    void gameSystemFlushAesKey(ReportCallback callback);
    void GetMailConfig(const std::string& userId, ReportCallback callback);
    void GetBlackConfig(const std::string& userId, ReportCallback callback);
    void GetLoginNoticeConfig(ReportCallback callback);
    void GetGameNoticeConfig(ReportCallback callback);

    void SetLoginId(const std::string& loginId);
    // The level comes through the callback and not as a return value, so it isn't available when
    // this call returns.
    void GetAccountLevel(CoreReplies::ResultCallback callback);
    void GetAccountInfo(CoreReplies::AccountInfoCallback callback);
    void CloseAccount();
    void GetServerTime(CoreReplies::TextCallback callback);
    // Sets an address and takes no callback. It is distinct from setGameSystemUrl, which also
    // accepts a version.
    void SetServeTimeUrl(const std::string& url);
    void OpenRank();
    void SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score, std::int32_t usedCoins,
                        std::int32_t leftCoins);

    // Gift codes.
    void UseCDKey(const std::string& dhm, CoreReplies::CDKeyCallback callback);
    // Shares its callback type with UseCDKey, so one handler can serve both.
    void GetCDKeyInfo(const std::string& dhm, CoreReplies::CDKeyCallback callback);

    // Question and survey windows.
    void openQuestionH5(const std::string& winId, CoreReplies::ResultCallback callback);
    void getQuestionWinConfig(CoreReplies::ResultCallback callback);
    void getVerForNet(CoreReplies::ResultCallback callback);
    // Read directly, without a callback; 0 is the default without a native side.
    std::int32_t getQuestionResState();
    void openSurveyH5(const std::string& winId, CoreReplies::ResultCallback callback);
    void getSurveyWinConfig(CoreReplies::ResultCallback callback);
    void getSurveyVerForNet(CoreReplies::ResultCallback callback);
    std::int32_t getSurveyResState();
    // The result is a plain yes or no, unlike the question and survey requests above.
    void OpenQuestionnaire(const std::string& url, CoreReplies::BoolCallback callback);

    // Configuration and switches.
    void InitGameConfig(std::int32_t version, ConfigCallback callback);
    // Adds a callback for the next configuration reply without asking for one.
    void SetOnNewConfigFectched(ConfigCallback callback);
    // Counts queued entries, empty callbacks included, because they are queued unchecked. Two
    // delivered requests plus one SetOnNewConfigFectched give 3; a reply empties the queue, and a
    // callback that asks again during it makes the count rise anew.
    std::size_t ConfigWaiting() const { return configWaiting_.size(); }
    // Identical to GetConfigValue: both ask the implementation for the same key.
    std::string GetGameConfigValue(const std::string& key);
    std::string GetConfigValue(const std::string& key);
    std::string GetCustomSwitch(const std::string& key);
    // GetCustomSwitch with the fixed key "redpacket"; "" when the switch has no value.
    std::string GetRedPacketSwitch();
    std::string getConfigPlexaValue(const std::string& key);
    // Reads true when the native side can't be reached.
    bool GetAuditSwitch();
    bool isRedeemEnable();
    // Also true when the question couldn't be asked, so don't use it as the sole proof before
    // relying on a module.
    bool IsExistModule(const std::string& moduleName);
    std::string getAssetsFileData(const std::string& fileName);
    // The inner text of the first element `key` under an element named after the channel in the
    // packaged "GameConfig.xml"; "" when there is none or the file is unreadable (logged).
    std::string getGameConfigXmlByKey(const std::string& key);
    // Asks and parses anew on every call; the record isn't kept.
    UpdateInfo GetUpdateInfo();
    // Waits for an update reply but doesn't ask for one; GetUpdateInfo is a separate, direct read.
    void SetApkUpdateInfoCallBack(CoreReplies::UpdateCallback callback);
    void wordFilterUpdate();
    std::string wordFilter(const std::string& sentence);
    void ReportAbTestAction(const std::string& action);
    // Has an effect only with an implementation that overrides it, which CoreAndroid doesn't.
    void InitMockConfig(const std::string& appId, const std::string& prjId, const std::string& appKey);

    // Reached by no facade operation in the SDK; offered for completeness.
    void setNodeInfo(const std::string& nodeInfo);
    // Returns the text as received, with no parsing in the facade.
    std::string GetLocationInfo();
    bool CDKeyIsSupport();

private:
    // The way to the implementation for every forwarding method. Using mInterface directly would
    // fail before init() has run.
    CoreBase& Impl();
    // Goes through Log and so through Impl(), which means that logging can itself create the
    // implementation.
    void NativeLog(const std::string& msg) { Log(Tag, msg); }
    // Call it after adding to configWaiting_; the function it installs reads the list when the
    // reply comes, not when it is armed.
    void ArmConfigSlot();

    // Holds the reply callbacks. The configuration one captures this object's address, so the
    // object must stay in place while that callback is set.
    CoreReplies replies_;
    // Callbacks for the next configuration reply, told in the order they were added. Entries may
    // be empty and are skipped when the reply is handed out.
    std::vector<ConfigCallback> configWaiting_;
};

}  // namespace Zq

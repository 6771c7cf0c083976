// The core facade's pages, notifications, permissions, screen, account, game-system, gift-code and
// survey operations: each one makes its native call, and the ones that expect an answer register
// their callback before the call.
#include <algorithm>

#include "ads/platform/CoreManager.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Zq {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
JavaValue S(const std::string& s) { return JavaValue::String(s); }
JavaValue I(std::int32_t v) { return JavaValue::Integer(v); }
void Call(const char* method, JavaArgs args = {}) { Bridge().CallFun(method, args); }
JavaValue ItemMap(const StringPairs& items) { return AndroidBridge::MapArg(AndroidBridge::DicToMap(&items)); }

using Q = CoreReplies::Queue;
}  // namespace

// --- CoreAndroid -------------------------------------------------------------------------------

void CoreAndroid::OpenActivityPage() { Call("openActivityPage"); }
void CoreAndroid::OpenActivityNotice() { Call("openActivityNotice"); }
void CoreAndroid::OpenUserAgreement() { Call("openUserAgreement"); }
void CoreAndroid::OpenUserAgreementNoCompany() { Call("openUserAgreementNoCompany"); }
void CoreAndroid::OpenFeedback() { Call("openFeedback"); }
void CoreAndroid::OpenFeedback(const std::string& loginId, const std::string& title) {
    if (title.empty()) Call("openFeedback", {S(loginId)});
    else Call("openFeedback", {S(loginId), S(title)});
}
void CoreAndroid::OpenClientCenter(const std::string& title, const std::string& loginId) {
    Call("openClientCenter", {S(title), S(loginId), JavaValue::Boolean(true)});
}
void CoreAndroid::OpenMarketPlus(const std::string& url, const std::string& param) {
    Call("openMarketPlus", {S(url), S(param)});
}
void CoreAndroid::OpenUrl(const std::string& url) { Call("openUrl", {S(url)}); }
void CoreAndroid::OpenInnerUrl(const std::string& url) { Call("openInnerUrl", {S(url)}); }
void CoreAndroid::OpenDialogWeb(const std::string& url, const std::string& title) {
    Call("openDialogWeb", {S(url), S(title)});
}
void CoreAndroid::OpenActivityWeb(const std::string& url, const std::string& title) {
    Call("openActivityWeb", {S(url), S(title)});
}
void CoreAndroid::OpenWebGLGame(const std::string& url) { Call("OpenWebGLGame", {S(url)}); }
void CoreAndroid::PullLaunchAppList(const std::string& url) { Call("pullLaunchAppList", {S(url)}); }
void CoreAndroid::OpenDB() { Call("openDB"); }
bool CoreAndroid::openDeepLink(const std::string& openUrl) {
    return Bridge().CallFun<std::int32_t>("openDeepLink", {S(openUrl)}, 0) == 1;
}

void CoreAndroid::NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate,
                                     std::int32_t unitInterval, const StringPairs* userinfo) {
    Call("notifyNotification", {I(id), S(body), JavaValue::Long(fireDate), I(unitInterval),
                                AndroidBridge::MapArg(AndroidBridge::DicToMap(userinfo))});
}
void CoreAndroid::CancleNotification(std::int32_t id) { Call("cancleNotification", {I(id)}); }
bool CoreAndroid::OpenNotificationSettings() { return Bridge().CallFun<bool>("openNotificationSettings", {}, false); }
void CoreAndroid::PushSubscribe(const std::string& pushId, const std::string& body, const std::string& policy) {
    Call("pushSubscribe", {S(pushId), S(body), S(policy)});
}
void CoreAndroid::PushCancel(const std::string& pushId) { Call("pushCancel", {S(pushId)}); }

void CoreAndroid::RequestPermission(const std::string& permissions) { Call("requestPermissions", {S(permissions)}); }
bool CoreAndroid::GrantedPermission(const std::string& per) { return Bridge().CallFun<bool>("grantedPermission", {S(per)}, false); }
void CoreAndroid::OpenRealNameAuth() { Call("openAuth"); }
std::int32_t CoreAndroid::GetAuthState() { return Bridge().CallFun<std::int32_t>("authState", {}, 0); }
void CoreAndroid::SetAuthForceClose(bool isForce) { Call("setAuthForceClose", {JavaValue::Boolean(isForce)}); }
void CoreAndroid::AuthCertify(const std::string& name, const std::string& cardId) {
    Call("certification", {S(name), S(cardId)});
}
bool CoreAndroid::IdentityCardVerification(const std::string& cardId) {
    return Bridge().CallFun<bool>("identityCardVerification", {S(cardId)}, false);
}
void CoreAndroid::GameHolidays() { Call("gameHolidays"); }

std::string CoreAndroid::GetScreenSafeRect() { return Bridge().CallFun<std::string>("getScreenSafeRect", {}); }
bool CoreAndroid::SpecialScreenCheck() { return Bridge().CallFun<bool>("checkHasCutout", {}, true); }
void CoreAndroid::ShowPelkDebugDialog() { Call("showPelkDebugDialog"); }

void CoreAndroid::ReportUserData(const std::string& json) { Call("reportUserData", {S(json)}); }
void CoreAndroid::GetReportUserData() { Call("getReportUserData"); }
void CoreAndroid::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                                  std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                  const JavaValue& itemList) {
    // pwd, email, userName, lv, level, gold, accountType, itemList, wxId, wxName, wxHead
    Call("gameSystemLogin", {S(""), S(""), S(""), I(lv), I(level), I(gold), I(accountType), itemList, S(openId),
                             S(wxName), S(wxHead)});
}
void CoreAndroid::gameSystemQuery(const std::string& loginId, std::int32_t accountType, const JavaValue& itemList) {
    // loginId, pwd, email, userName, lv, level, gold, accountType, itemList, wxId, wxName, wxHead
    Call("gameSystemQuery", {S(loginId), S(""), S(""), S(""), I(0), I(0), I(0), I(accountType), itemList, S(""), S(""),
                             S("")});
}
void CoreAndroid::gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                   const JavaValue& itemList, const std::string& goldLog, const std::string& toolLog) {
    Call("gameSystemReport", {S(loginId), I(lv), I(level), I(gold), itemList, S(goldLog), S(toolLog)});
}
void CoreAndroid::gameSystemBind(const std::string& loginId, const std::string& accountId,
                                 const std::string& verifyCode, const std::string& accountHead,
                                 const std::string& accountName, std::int32_t accountType) {
    Call("gameSystemBind", {S(loginId), S(accountId), S(verifyCode), S(accountHead), S(accountName), I(accountType)});
}
void CoreAndroid::setGameSystemUrl(const std::string& url) { Call("setGameSystemUrl", {S(url)}); }
void CoreAndroid::setGameSystemUrl(const std::string& url, const std::string& version) {
    Call("setGameSystemUrl", {S(url), S(version)});
}
void CoreAndroid::gameSystemGetServerTime() { Call("gameSystemServerTime"); }
void CoreAndroid::gameSystemFlushAesKey() { Call("gameSystemFlushAesKey"); }
void CoreAndroid::GetMailConfig(const std::string& userId) { Call("getMailConfig", {S(userId)}); }
void CoreAndroid::GetBlackConfig(const std::string& userId) { Call("getBlackConfig", {S(userId)}); }
void CoreAndroid::GetLoginNoticeConfig() { Call("getLoginNoticeConfig"); }
void CoreAndroid::GetGameNoticeConfig() { Call("getGameNoticeConfig"); }
void CoreAndroid::SetLoginId(const std::string& loginId) { Call("setAccountId", {S(loginId)}); }
void CoreAndroid::GetAccountLevel() { Call("getAccountLevel"); }
void CoreAndroid::GetAccountInfo() { Call("getAccountInfo"); }
void CoreAndroid::CloseAccount() { Call("closeAccount"); }
void CoreAndroid::OpenRank() { Call("openRank"); }
void CoreAndroid::SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score,
                                 std::int32_t usedCoins, std::int32_t leftCoins) {
    Call("sumbitRankData", {S(userId), I(level), I(score), I(usedCoins), I(leftCoins)});
}

void CoreAndroid::UseCDKey(const std::string& dhm) { Call("useCDKey", {S(dhm)}); }
void CoreAndroid::GetCDKeyInfo(const std::string& dhm) { Call("getDhmInfo", {S(dhm)}); }

void CoreAndroid::openQuestionH5(const std::string& winId) { Call("openQuestionH5", {S(winId)}); }
void CoreAndroid::getQuestionWinConfig() { Call("getQuestionWinConfig"); }
void CoreAndroid::getVerForNet() { Call("getVerForNet"); }
std::int32_t CoreAndroid::getQuestionResState() { return Bridge().CallFun<std::int32_t>("getQuestionResState", {}, 0); }
void CoreAndroid::openSurveyH5(const std::string& winId) { Call("openSurveyH5", {S(winId)}); }
void CoreAndroid::getSurveyWinConfig() { Call("getSurveyWinConfig"); }
void CoreAndroid::getSurveyVerForNet() { Call("getSurveyVerForNet"); }
std::int32_t CoreAndroid::getSurveyResState() { return Bridge().CallFun<std::int32_t>("getSurveyResState", {}, 0); }
void CoreAndroid::OpenQuestionnaire(const std::string& url) { Call("openQuestionnaire", {S(url)}); }

// --- CoreManager: pages -------------------------------------------------------------------------

void CoreManager::OpenActivityPage() { Impl().OpenActivityPage(); }
void CoreManager::OpenActivityNotice() { Impl().OpenActivityNotice(); }
void CoreManager::OpenUserAgreement() { Impl().OpenUserAgreement(); }
void CoreManager::OpenUserAgreementNoCompany() { Impl().OpenUserAgreementNoCompany(); }
void CoreManager::OpenFeedback() { Impl().OpenFeedback(); }
void CoreManager::OpenFeedback(const std::string& loginId, const std::string& title) {
    Impl().OpenFeedback(loginId, title);
}
void CoreManager::OpenClientCenter(const std::string& title, const std::string& loginId) {
    Impl().OpenClientCenter(title, loginId);
}
void CoreManager::OpenMarketPlus(const std::string& url, const std::string& param) { Impl().OpenMarketPlus(url, param); }
void CoreManager::OpenUrl(const std::string& url) { Impl().OpenUrl(url); }
void CoreManager::OpenInnerUrl(const std::string& url) { Impl().OpenInnerUrl(url); }
void CoreManager::OpenDialogWeb(const std::string& url, const std::string& title) { Impl().OpenDialogWeb(url, title); }
void CoreManager::OpenActivityWeb(const std::string& url, const std::string& title) {
    Impl().OpenActivityWeb(url, title);
}
void CoreManager::OpenWebGLGame(const std::string& url) { Impl().OpenWebGLGame(url); }
void CoreManager::PullLaunchAppList(const std::string& url) { Impl().PullLaunchAppList(url); }
void CoreManager::OpenDB() { Impl().OpenDB(); }
bool CoreManager::openDeepLink(const std::string& openUrl) { return Impl().openDeepLink(openUrl); }
bool CoreManager::Fastmark() { return Impl().Fastmark(); }
void CoreManager::JumpComment() { Impl().JumpComment(); }

// --- notifications ------------------------------------------------------------------------------

void CoreManager::NotifyNotification(std::int32_t id, const std::string& body, std::int64_t fireDate,
                                     std::int32_t unitInterval, const StringPairs* userinfo) {
    Impl().NotifyNotification(id, body, fireDate, unitInterval, userinfo);
}
void CoreManager::CancleNotification(std::int32_t id) { Impl().CancleNotification(id); }
void CoreManager::CancleNotificationAll() { Impl().CancleNotificationAll(); }
bool CoreManager::OpenNotificationSettings() { return Impl().OpenNotificationSettings(); }

std::string CoreManager::EscapedJson(const std::string& json) {
    const std::string literal = nlohmann::json(json).dump();
    return literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : std::string();
}

void CoreManager::PushSubscribe(std::int64_t pushId, const PushBody& pushBody, const PushPolicy& pushPolicy,
                                CoreReplies::PushCallback callBack) {
    engine::Debug::Log("PushSubscribe pushId = " + std::to_string(pushId));
    if (!replies_.AddPushCallback("subscribe", callBack)) {
        // The waiting subscription keeps its entry; this one hears at once that it was not sent.
        if (callBack) callBack(-1, "");
        return;
    }
    const std::string body = EscapedJson(pushBody.ToJson());
    engine::Debug::Log("PushSubscribe body = " + body);
    const std::string policy = EscapedJson(pushPolicy.ToJson());
    engine::Debug::Log("PushSubscribe policy = " + policy);
    Impl().PushSubscribe(std::to_string(pushId), body, policy);
}

void CoreManager::PushCancel(std::int64_t pushId, CoreReplies::PushCallback callBack) {
    if (!replies_.AddPushCallback("cancel", callBack)) {
        if (callBack) callBack(-1, "");
        return;
    }
    engine::Debug::Log("PushCancel pushId = " + std::to_string(pushId));
    Impl().PushCancel(std::to_string(pushId));
}

// --- permissions and real-name verification -----------------------------------------------------

std::string CoreManager::JoinPermissions(const std::vector<std::string>& permissions) {
    std::string text;
    for (std::size_t i = 0; i < permissions.size(); ++i) {
        if (i) text += "#";
        text += permissions[i];
    }
    return text;
}

void CoreManager::RequestPermission(const std::vector<std::string>& permissions,
                                    CoreReplies::PermissionCallback callback) {
    const std::string text = JoinPermissions(permissions);
    NativeLog("CoreManager RequestPermission per = " + text);
    replies_.SetRequestPermissionCallback(std::move(callback));
    Impl().RequestPermission(text);
}
bool CoreManager::GrantedPermission(const std::string& per) { return Impl().GrantedPermission(per); }
void CoreManager::OpenRealNameAuth() { Impl().OpenRealNameAuth(); }
std::int32_t CoreManager::GetAuthSwith() { return Impl().GetAuthState(); }
void CoreManager::SetAuthForceClose(bool isForce) { Impl().SetAuthForceClose(isForce); }
void CoreManager::AuthCertify(const std::string& name, const std::string& cardId, CoreReplies::AuthCallback callback) {
    replies_.SetAuthCertifyCallback(std::move(callback));
    Impl().AuthCertify(name, cardId);
}
bool CoreManager::IdentityCardVerification(const std::string& cardId) { return Impl().IdentityCardVerification(cardId); }
void CoreManager::GameHolidays() { Impl().GameHolidays(); }
void CoreManager::CloseAutoAlertUserAuth() { Impl().closeAutoAlertUserAuth(); }
void CoreManager::RealNameAuthStart() { Impl().realNameAuthStart(); }

// --- screen and debug ---------------------------------------------------------------------------

SafeArea CoreManager::GetScreenSafeRect() { return SafeArea::Read(Impl().GetScreenSafeRect()); }
bool CoreManager::SpecialScreenCheck() { return Impl().SpecialScreenCheck(); }
void CoreManager::ShowPelkDebugDialog() { Impl().ShowPelkDebugDialog(); }

engine::Canvas* CoreManager::FindRootCanvas(engine::RectTransform* rect) {
    return rect ? rect->rootCanvas() : nullptr;
}

void CoreManager::ConvertNativeParam(engine::RectTransform* rect, float& x, float& y, float& width, float& height,
                                     float& winWidth, float& winHeight) {
    engine::Canvas* root = FindRootCanvas(rect);
    auto* rootRect = root ? root->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rootRect) return;
    // Measured on screen and brought back to canvas units by the canvas's own scale, which is what
    // a helper rectangle covering the canvas from its lower-left corner would give.
    const engine::Rect r = rect->GetScreenRect();
    const engine::Rect c = rootRect->GetScreenRect();
    const engine::Rect units = rootRect->rect();
    if (units.width <= 0 || units.height <= 0 || c.width <= 0 || c.height <= 0) return;
    const float kx = units.width / c.width;
    const float ky = units.height / c.height;
    width = r.width * kx;
    height = r.height * ky;
    winWidth = units.width;
    winHeight = units.height;
    x = (r.x + r.width * 0.5f - c.x) * kx;
    y = (c.y + c.height - (r.y + r.height * 0.5f)) * ky;
    NativeLog("ConvertNativeParam: width:" + engine::Format("{0}", width) + " height:" + engine::Format("{0}", height) +
              " x:" + engine::Format("{0}", x) + " y:" + engine::Format("{0}", y) +
              " winWidth:" + engine::Format("{0}", winWidth) + " winHeight:" + engine::Format("{0}", winHeight));
}

bool CoreManager::SafeAreaCheck(engine::RectTransform* rect) {
    const SafeArea area = GetScreenSafeRect();
    float x = 0, y = 0, width = 0, height = 0, winWidth = 0, winHeight = 0;
    ConvertNativeParam(rect, x, y, width, height, winWidth, winHeight);
    if (winWidth <= 0 || winHeight <= 0) return false;
    const double sx = engine::Screen::width() / static_cast<double>(winWidth);
    const double sy = engine::Screen::height() / static_cast<double>(winHeight);
    const double cx = sx * x, cy = sy * y;
    const double hw = sx * width * 0.5, hh = sy * height * 0.5;
    // A small tolerance keeps an element drawn exactly on the edge inside despite float rounding.
    constexpr double eps = 1e-3;
    return area.left <= cx - hw + eps && cy + hh - eps <= area.bottom && cx + hw - eps <= area.right &&
           cy - hh + eps >= area.top;
}

// --- account and game system --------------------------------------------------------------------

void CoreManager::ReportUserData(const std::string& /*userId*/, const std::string& json, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "update", std::move(callback));
    Impl().ReportUserData(json);
}
void CoreManager::GetReportUserData(const std::string& /*userId*/, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "getinfo", std::move(callback));
    Impl().GetReportUserData();
}
void CoreManager::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                                  std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                  const StringPairs& itemList, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "login", std::move(callback));
    Impl().gameSystemLogin(openId, wxName, wxHead, accountType, lv, level, gold, ItemMap(itemList));
}
void CoreManager::gameSystemLogin(const std::string& openId, const std::string& wxName, const std::string& wxHead,
                                  std::int32_t accountType, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                  const std::string& itemList, bool /*force*/, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "login", std::move(callback));
    Impl().gameSystemLogin(openId, wxName, wxHead, accountType, lv, level, gold, S(itemList));
}
void CoreManager::gameSystemExchangeData(const std::string&, std::int32_t, std::int32_t, std::int32_t,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "exchange", std::move(callback));
    Impl().gameSystemExchangeData();
}
void CoreManager::gameSystemQuery(const std::string& loginId, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "login", std::move(callback));
    Impl().gameSystemQuery(loginId, 0, S(""));
}
void CoreManager::gameSystemQuery(const std::string& loginId, std::int32_t accountType, const std::string& itemList,
                                  ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "login", std::move(callback));
    Impl().gameSystemQuery(loginId, accountType, S(itemList));
}
void CoreManager::gameSystemQuery(const std::string& loginId, const StringPairs& itemList, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "login", std::move(callback));
    Impl().gameSystemQuery(loginId, 0, ItemMap(itemList));
}
void CoreManager::gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                   const StringPairs& itemList, const std::string& goldLog,
                                   const std::string& toolLog, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "report", std::move(callback));
    Impl().gameSystemReport(loginId, lv, level, gold, ItemMap(itemList), goldLog, toolLog);
}
void CoreManager::gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                   const std::string& itemList, const std::string& goldLog,
                                   const std::string& toolLog, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "report", std::move(callback));
    Impl().gameSystemReport(loginId, lv, level, gold, S(itemList), goldLog, toolLog);
}
void CoreManager::gameSystemReport(const std::string& loginId, std::int32_t lv, std::int32_t level, std::int32_t gold,
                                   const std::string& itemList, ReportCallback callback) {
    gameSystemReport(loginId, lv, level, gold, itemList, "", "", std::move(callback));
}
void CoreManager::gameSystemBind(const std::string& loginId, const std::string& accountId,
                                 const std::string& verifyCode, const std::string& accountHead,
                                 const std::string& accountName, std::int32_t accountType, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "bind", std::move(callback));
    Impl().gameSystemBind(loginId, accountId, verifyCode, accountHead, accountName, accountType);
}
void CoreManager::setGameSystemUrl(const std::string& url, const std::string& version) {
    std::string full = url;
    if (full.empty() || full.back() != '/') full += "/";
    // Ordinal text comparison: "10" sorts before "2".
    if (version.compare("2") > 0) Impl().setGameSystemUrl(full, version);
    else Impl().setGameSystemUrl(full);
}

// The game-system requests without a native call on this platform: their callbacks wait in the
// queue, and a later answer with the same action would reach them.
void CoreManager::gameSystemInviteShare(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "inviteShare", std::move(callback));
}
void CoreManager::gameSystemInviteAward(const std::string&, const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "inviteAward", std::move(callback));
}
void CoreManager::gameSystemGiftPanel(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "giftPanel", std::move(callback));
}
void CoreManager::gameSystemGiftShare(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "giftShare", std::move(callback));
}
void CoreManager::gameSystemGiftEnter(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "giftEnter", std::move(callback));
}
void CoreManager::gameSystemGiftAward(const std::string&, std::int32_t, const std::string&, const std::string&,
                                      ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "giftAward", std::move(callback));
}
void CoreManager::gameSystemUpdateWxInfo(const std::string&, const std::string&, const std::string&,
                                         ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "updateWxInfo", std::move(callback));
}
void CoreManager::gameSystemGetRankConfig(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "rankConfig", std::move(callback));
}
void CoreManager::gameSystemUpdateRankScore(const std::string&, const std::string&, std::int32_t,
                                            ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "rankUpScore", std::move(callback));
}
void CoreManager::gameSystemGetRankList(const std::string&, const std::string&, std::int32_t, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "rankList", std::move(callback));
}
void CoreManager::gameSystemLockLogin(const std::string&, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "lock", std::move(callback));
}
void CoreManager::gameSystemGetServerTime(ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "getTime", std::move(callback));
    Impl().gameSystemGetServerTime();
}
void CoreManager::gameSystemFlushAesKey(ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "aes", std::move(callback));
    Impl().gameSystemFlushAesKey();
}
void CoreManager::GetMailConfig(const std::string& userId, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "mail", std::move(callback));
    Impl().GetMailConfig(userId);
}
void CoreManager::GetBlackConfig(const std::string& userId, ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "black", std::move(callback));
    Impl().GetBlackConfig(userId);
}
void CoreManager::GetLoginNoticeConfig(ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "loginNotice", std::move(callback));
    Impl().GetLoginNoticeConfig();
}
void CoreManager::GetGameNoticeConfig(ReportCallback callback) {
    replies_.Enqueue(Q::ReportUserData, "gameNotice", std::move(callback));
    Impl().GetGameNoticeConfig();
}

void CoreManager::SetLoginId(const std::string& loginId) { Impl().SetLoginId(loginId); }
void CoreManager::GetAccountLevel(CoreReplies::ResultCallback callback) {
    replies_.SetAccountLevelCallback(std::move(callback));
    Impl().GetAccountLevel();
}
void CoreManager::GetAccountInfo(CoreReplies::AccountInfoCallback callback) {
    replies_.SetAccountInfoCallback(std::move(callback));
    Impl().GetAccountInfo();
}
void CoreManager::CloseAccount() { Impl().CloseAccount(); }
void CoreManager::GetServerTime(CoreReplies::TextCallback callback) { replies_.SetDataCallback(std::move(callback)); }
void CoreManager::SetServeTimeUrl(const std::string&) {}
void CoreManager::OpenRank() { Impl().OpenRank(); }
void CoreManager::SumbitRankData(const std::string& userId, std::int32_t level, std::int32_t score,
                                 std::int32_t usedCoins, std::int32_t leftCoins) {
    Impl().SumbitRankData(userId, level, score, usedCoins, leftCoins);
}

// --- gift codes ---------------------------------------------------------------------------------

void CoreManager::UseCDKey(const std::string& dhm, CoreReplies::CDKeyCallback callback) {
    replies_.SetCDKeyCallback(std::move(callback));
    Impl().UseCDKey(dhm);
}
void CoreManager::GetCDKeyInfo(const std::string& dhm, CoreReplies::CDKeyCallback callback) {
    replies_.SetCDKeyCallback(std::move(callback));
    Impl().GetCDKeyInfo(dhm);
}

// --- question and survey windows ----------------------------------------------------------------

void CoreManager::openQuestionH5(const std::string& winId, CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Question, "close", std::move(callback));
    Impl().openQuestionH5(winId);
}
void CoreManager::getQuestionWinConfig(CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Question, "queryPopList", std::move(callback));
    Impl().getQuestionWinConfig();
}
void CoreManager::getVerForNet(CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Question, "downComplete", std::move(callback));
    Impl().getVerForNet();
}
std::int32_t CoreManager::getQuestionResState() { return Impl().getQuestionResState(); }
void CoreManager::openSurveyH5(const std::string& winId, CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Survey, "close", std::move(callback));
    Impl().openSurveyH5(winId);
}
void CoreManager::getSurveyWinConfig(CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Survey, "queryPopList", std::move(callback));
    Impl().getSurveyWinConfig();
}
void CoreManager::getSurveyVerForNet(CoreReplies::ResultCallback callback) {
    replies_.Enqueue(Q::Survey, "downComplete", std::move(callback));
    Impl().getSurveyVerForNet();
}
std::int32_t CoreManager::getSurveyResState() { return Impl().getSurveyResState(); }
void CoreManager::OpenQuestionnaire(const std::string& url, CoreReplies::BoolCallback callback) {
    replies_.SetSurveyCallback(std::move(callback));
    Impl().OpenQuestionnaire(url);
}

}  // namespace Zq

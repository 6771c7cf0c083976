#include "platform/native/DesktopNative.h"
#include "platform/toast/Toast.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "platform/publisher/AdCard.h"
#include "platform/AnalyticsLog.h"

namespace native {

namespace {

constexpr const char* kCoreObject = "Zq.CoreManager";

// The identifiers of the machine and its owner; never answered on the desktop.
const std::set<std::string, std::less<>>& DeviceIds() {
    static const std::set<std::string, std::less<>> ids{"getUuid", "getImsi", "getImei", "getOaid", "getAndroidId",
                                                        "getQuonid"};
    return ids;
}

bool bannerOpen = false;
// Holds at most one entry per slot, because RunAdEffects moves an existing entry instead of adding
// a second.
std::vector<DesktopNative::NativeAdView>& NativeAds() {
    static std::vector<DesktopNative::NativeAdView> ads;
    return ads;
}
// Slot -> whether the "openAd" being made for it awaits a result.
std::map<std::string, bool, std::less<>>& OpenNotes() {
    static std::map<std::string, bool, std::less<>> notes;
    return notes;
}

// Stand-ins alive now, so the one engine reset hook can clear each of them.
std::set<DesktopNative*>& Live() {
    static std::set<DesktopNative*> live;
    return live;
}

void RegisterResetHookOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::Engine::AddResetHook([] {
            for (DesktopNative* n : Live()) n->ClearRecords();
            bannerOpen = false;
            NativeAds().clear();
            OpenNotes().clear();
        });
    });
}

// Accepts text only if all of it is a decimal number within lo..hi. Empty text, a leading space or
// plus sign and trailing characters all give nullopt: "12" is 12, "12x" is refused. For an Int
// method "2147483648" is out of range, while a Long method takes it.
std::optional<std::int64_t> WholeNumber(std::string_view s, std::int64_t lo, std::int64_t hi) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

constexpr const char* kAdObject = "Zq.ADManager";

// The platform ad layer's slots as the native side knows them: "banner" and slots 10-24 show a
// rewarded video, slots 1-9 an interstitial or native ad.
enum class AdSlotKind { Rewarded, Interstitial, Unknown };

// Sorts a slot by exact name. A name in neither set is Unknown, which AdSlotReady reports as not
// ready, so a new slot has to be listed here before it can show an ad.
AdSlotKind SlotKind(std::string_view slot) {
    static const std::set<std::string, std::less<>> rewarded{
        "banner",      "dj_mfzs",       "upgrade_dj_mfzs", "gift_mfzs",  "buff_mfzs",       "shop_mfzs",
        "skin_mfzs",   "box_mfzs",      "item_mfzs",       "double_mfzs", "level_up_mfzs",  "extra_mfzs",
        "fast_mfzs",   "level_fail_mfzs", "level_win_mfzs", "bank_mfz"};
    static const std::set<std::string, std::less<>> interstitial{
        "load_msg", "active_plaqueA", "level_up", "level_win", "level_fail", "extra_win", "extra_fail",
        "game_win", "game_fail", "mini_video"};
    if (rewarded.count(slot)) return AdSlotKind::Rewarded;
    if (interstitial.count(slot)) return AdSlotKind::Interstitial;
    return AdSlotKind::Unknown;
}

// Readiness follows the ad card's outcome settings.
bool AdSlotReady(std::string_view slot) {
    switch (SlotKind(slot)) {
        case AdSlotKind::Rewarded: return publisher::AdCard::rewardedOutcome() != publisher::RewardedOutcome::Unavailable;
        case AdSlotKind::Interstitial:
            return publisher::AdCard::interstitialOutcome() != publisher::InterstitialOutcome::Unavailable;
        case AdSlotKind::Unknown: return false;
    }
    // Reached only by a value outside the enumerators; each named kind has returned above.
    return false;
}

// The ad result record the SDK sends back for a slot.
std::string AdResultJson(const std::string& slot, int adResult, const char* msg) {
    nlohmann::ordered_json j;
    j["palatformName"] = "desktop";
    j["msg"] = msg;
    j["adName"] = slot;
    j["adPos"] = slot;
    j["adType"] = SlotKind(slot) == AdSlotKind::Rewarded ? "video" : "interstitial";
    j["adSourceType"] = "desktop";
    j["adResult"] = adResult;
    j["code"] = 0;
    j["ecpm"] = 0;
    j["isPlayAgain"] = 1;
    j["rewardStatus"] = 0;
    j["openType"] = "card";
    j["status"] = 0;
    return j.dump();
}

// Plays out openAd, openYsAd and closeAd. The first argument is the slot; without arguments it is
// empty, which counts as an unknown slot. closeAd only updates the banner flag and the native list
// and sends no reply.
void RunAdEffects(DesktopNative& self, std::string_view method, const JavaArgs& args) {
    const std::string slot = !args.empty() ? args[0].text : std::string();
    if (method == "closeAd") {
        if (slot == "banner") bannerOpen = false;
        std::erase_if(NativeAds(), [&](const DesktopNative::NativeAdView& v) { return v.slot == slot; });
        return;
    }
    if (method == "openYsAd") {
        // A native ad sits inside the game's screen: no card, no pause, no result, only the start
        // notice. Arguments: slot, width, height, x, y in pixels from the top-left corner.
        auto px = [&](std::size_t i) {
            // A missing argument or one of another type counts as 0 rather than failing the call.
            return i < args.size() && args[i].type == JavaType::Integer ? static_cast<int>(args[i].number) : 0;
        };
        // The arguments come size first, the rectangle takes position first. For (slot, 300, 200,
        // 40, 60) the result is x 40, y 60, width 300, height 200.
        const publisher::AdPixelRect rect{px(3), px(4), px(1), px(2)};
        const bool ready = AdSlotReady(slot);
        // The attempt is recorded whether or not the ad is ready, but only a ready one joins the
        // native list.
        publisher::AdCard::RecordShown({"platform", "native", slot, ready ? "shown" : "unavailable", rect});
        if (ready) {
            // Opened again, the slot's ad moves to its new rectangle.
            auto& ads = NativeAds();
            auto it = std::find_if(ads.begin(), ads.end(), [&](const auto& v) { return v.slot == slot; });
            if (it != ads.end()) it->rect = rect;
            else ads.push_back({slot, rect});
        }
        self.QueueReply(kAdObject, "AdStart", std::string(ready ? "true" : "false") + "#" + slot);
        return;
    }
    // An open that awaits no result on the banner slot is the banner strip: no card, no pause.
    auto note = OpenNotes().find(slot);
    // Without a note the open is taken to await a result, so a plain openAd on "banner" goes on to
    // the rewarded card. Only a note holding false selects the strip.
    const bool awaitsResult = note == OpenNotes().end() || note->second;
    if (slot == "banner" && !awaitsResult) {
        // Opening a strip that is already up adds no second record, yet the start notice is still
        // sent.
        if (!bannerOpen) publisher::AdCard::RecordShown({"platform", "banner", slot, "shown"});
        bannerOpen = true;
        self.QueueReply(kAdObject, "AdStart", "true#" + slot);
        return;
    }
    // openAd: every open gets exactly one VideoCallBack for its slot, after its card closes.
    const AdSlotKind kind = SlotKind(slot);
    const bool rewarded = kind == AdSlotKind::Rewarded;
    const char* cardKind = rewarded ? "platform-rewarded" : "platform-interstitial";
    // Even an ad that cannot show answers the open, otherwise a caller waiting for VideoCallBack
    // would wait forever. The start notice is queued first, and the queue keeps that order.
    // Unknown slots end here too.
    if (!AdSlotReady(slot)) {
        publisher::AdCard::RecordShown({"platform", cardKind, slot, "unavailable"});
        self.QueueReply(kAdObject, "AdStart", "false#" + slot);
        self.QueueReply(kAdObject, "VideoCallBack", AdResultJson(slot, 1, "unavailable"));
        return;
    }
    self.QueueReply(kAdObject, "AdStart", "true#" + slot);
    // Stand-ins live as long as the runtime holds them; a card outliving its stand-in is dropped.
    publisher::AdCard::Open({cardKind, slot, "platform"}, [stand = &self, slot, rewarded](publisher::AdCardResult r) {
        if (!Live().count(stand)) return;
        // A rewarded video pays only when watched to the end; a shown interstitial has succeeded.
        const bool ok = rewarded ? r.completed : true;
        // Delivered as the card closes, so the game hears the result before the resume and the
        // focus, as on the publisher's path.
        ReplyRouter::Deliver(kAdObject, "VideoCallBack", AdResultJson(slot, ok ? 0 : 1, ok ? "success" : "failed"));
    });
}


// Pages the native SDK opens: the desktop records them and never opens a browser or runs a command.
const std::set<std::string, std::less<>>& PageMethods() {
    static const std::set<std::string, std::less<>> pages{
        "openActivityPage", "openActivityNotice", "openUserAgreement", "openUserAgreementByWeb",
        "openUserAgreementNoCompany", "openPrivacyPolicy", "openFeedback", "openClientCenter", "openMarketPlus",
        "openUrl", "openInnerUrl", "openDialogWeb", "openActivityWeb", "OpenWebGLGame", "pullLaunchAppList", "openDB",
        "openDeepLink", "openExitGame", "openMoreGame", "openMarket", "openAppraise", "openAuth", "openRank",
        "openQuestionH5", "openSurveyH5", "openQuestionnaire", "openNotificationSettings"};
    return pages;
}

// Calls carrying names, card numbers, account ids or gift codes: only the method and the number of
// arguments are logged.
const std::set<std::string, std::less<>>& PersonalMethods() {
    static const std::set<std::string, std::less<>> personal{
        "certification", "identityCardVerification", "setAccountId", "gameSystemLogin", "gameSystemQuery",
        "gameSystemReport", "gameSystemBind", "getMailConfig", "getBlackConfig", "sumbitRankData", "useCDKey",
        "getDhmInfo"};
    return personal;
}

// "https://host" of a URL-looking text: no path, query or credentials reach the log.
std::string SchemeAndHost(const std::string& text) {
    const std::size_t sep = text.find("://");
    if (sep == std::string::npos || sep == 0) return "";
    const std::string scheme = text.substr(0, sep);
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    std::string rest = text.substr(sep + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    return scheme + "://" + rest;
}

// Only String arguments are searched, and one that does not look like a url is left out of the log
// line altogether. Several hosts are joined with ", ".
void LogPage(std::string_view method, const JavaArgs& args) {
    std::string where;
    for (const auto& a : args)
        if (a.type == JavaType::String)
            if (std::string u = SchemeAndHost(a.text); !u.empty()) where += (where.empty() ? "" : ", ") + u;
    engine::Debug::Log("DesktopNative: page " + std::string(method) + (where.empty() ? "" : " (" + where + ")") +
                       " recorded, not opened");
}

// The settings popup's two pages name themselves in a toast, so the window shows the press.
const char* PageToast(std::string_view method) {
    if (method == "openPrivacyPolicy") return "privacy policy";
    if (method == "openUserAgreementByWeb") return "user agreement";
    return nullptr;
}

}  // namespace

std::string NativeCall::Describe() const {
    std::string out = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].Describe();
    }
    return out + ")";
}

// Fills the table in two passes: Define sets each method's result type and default answer, then
// the lines below adjust single entries. The order matters, since table_[name] would create an
// entry without the intended type if its Define had not run yet.
DesktopNative::DesktopNative() {
    using R = JavaResult;
    const JavaValue yes = JavaValue::Boolean(true);
    const JavaValue no = JavaValue::Boolean(false);
    const JavaValue none = JavaValue::String("");

    // Methods without a result.
    for (const char* m :
         {"d", "setLogFlag", "setDebug", "setGameName", "initGameConfig", "wordFilterUpdate", "reportAbTestAction",
          "setNodeInfo", "setSceneName", "openActivityPage", "openActivityNotice", "openUserAgreement",
          "openUserAgreementByWeb", "openUserAgreementNoCompany", "openPrivacyPolicy", "openFeedback",
          "openClientCenter", "openMarketPlus", "openUrl", "openInnerUrl", "openDialogWeb", "openActivityWeb",
          "OpenWebGLGame", "pullLaunchAppList", "openDB", "openExitGame", "openMoreGame", "openMarket",
          "openAppraise", "notifyNotification", "cancleNotification", "pushSubscribe", "pushCancel",
          "requestPermissions", "openAuth", "setAuthForceClose", "certification", "gameHolidays",
          "showPelkDebugDialog", "reportUserData", "getReportUserData", "gameSystemLogin", "gameSystemQuery",
          "gameSystemReport", "gameSystemBind", "setGameSystemUrl", "gameSystemServerTime", "gameSystemFlushAesKey",
          "getMailConfig", "getBlackConfig", "getLoginNoticeConfig", "getGameNoticeConfig", "setAccountId",
          "getAccountLevel", "getAccountInfo", "closeAccount", "openRank", "sumbitRankData", "useCDKey",
          "getDhmInfo", "openQuestionH5", "getQuestionWinConfig", "getVerForNet", "openSurveyH5",
          "getSurveyWinConfig", "getSurveyVerForNet", "openQuestionnaire", "setTjParameter", "setTrackArtifact",
          "setCommonParameter", "setALiYunUpData", "TJCustomEvent", "TJEventValue", "startLevel", "finishLevel",
          "failLevel", "onPageStart", "onPageEnd", "shockPhone", "shockPhoneTime", "applicationExit",
          "setKeyEnable", "showToast", "openAd", "openYsAd", "closeAd", "showMsgAD", "closeMSGAD", "setHideAdFlag",
          "openAutoPos", "closeAutoPos", "login", "getUserInfo", "share", "openWxCustomer"})
        Define(m, R::Void);
    // Text results, "" unless set.
    for (const char* m : {"getAppName", "getChannel", "getPrjid", "getAppid", "getAppKey", "getLsn", "getCLsn",
                          "getUuid", "getImsi", "getImei", "getOaid", "getAndroidId", "getQuonid", "getPkgName",
                          "getVerName", "getOpenGLVersion", "getBuyChannel", "getBuyUserId", "getCity", "getIp",
                          "getHostUrl", "getLaunchOption", "getConfigValue", "getCustomSwitch", "getConfigPlexaValue",
                          "getAssetsFileData", "getUpdateInfo", "wordFilter", "getScreenSafeRect",
                          "getAdPositionParam", "getNativeData", "getLocationInfo"})
        Define(m, R::String, none);
    for (const char* m : {"getAuditSwitch", "redeemEnable", "isExistModule", "checkHasCutout"}) Define(m, R::Boolean, yes);
    for (const char* m : {"CDKeyIsSupport", "isSupportExit", "isMoreGameBtn", "openNotificationSettings",
                          "grantedPermission", "identityCardVerification", "isAdReady", "isAdBeOpenInLevel",
                          "isAdTypeExist"})
        Define(m, R::Boolean, no);
    for (const char* m : {"authState", "getQuestionResState", "getSurveyResState", "getIsHarmonyOs", "openDeepLink",
                          "getVideoLimitOpenNum", "getHideAdFlag", "getBannerHeight"})
        Define(m, R::Int, JavaValue::Integer(0));
    Define("getNetState", R::Int, JavaValue::Integer(-1));

    // The activity's flags.
    Define("LOGENABLE", R::Boolean, yes);
    for (const char* m : {"ISDEBGMENU", "IsPingCe", "GetEmailVivo", "GetEmailOppo", "GETDRIVINGAD"})
        Define(m, R::Boolean, no);
    Define("DebugVersions", R::String, JavaValue::String("1.1.1.1.1.1"));

    // What the game relies on.
    table_["initGameConfig"].answer = JavaValue::String("0");
    // Per-argument answers go before the plain one: "cp" gives "60", while a key not listed falls
    // back to "". A later two-argument SetAnswer on the method wipes them.
    table_["getConfigValue"].byArg = {{"cp", JavaValue::String("60")},
                                      {"jg", JavaValue::String("120")},
                                      {"hthd", JavaValue::String("5")}};
    table_["getCustomSwitch"].byArg = {{"vlogo", JavaValue::String("1")}};
    // Locked entries refuse SetAnswer and read as "" in Call. They are all String methods, so that
    // "" fits the declared result.
    for (const auto& id : DeviceIds()) table_[id].locked = true;
    // No app key is built in or handed out by the stand-in: signing keys are a setting.
    table_["getAppKey"].locked = true;

    Live().insert(this);
    RegisterResetHookOnce();
    // The system holds a bare this, which is why the destructor has to remove it before the object
    // goes.
    systemId_ = engine::Engine::AddSystem(engine::EnginePhase::EarlyUpdate, [this] { EarlyUpdate(); }, -100);
}

DesktopNative::~DesktopNative() {
    engine::Engine::RemoveSystem(systemId_);
    Live().erase(this);
}

// The runtime and the caller share one object, so answers set through the returned pointer apply
// to the calls the runtime passes on.
std::shared_ptr<DesktopNative> DesktopNative::Install() {
    auto n = std::make_shared<DesktopNative>();
    JavaRuntime::Install(n);
    return n;
}

void DesktopNative::Define(std::string method, JavaResult result, JavaValue answer) {
    Entry& e = table_[std::move(method)];
    e.result = result;
    e.answer = std::move(answer);
}

// The class name must match exactly, and turning the flag off makes every static call fail as if
// the bridge were absent. Activity calls have a flag of their own.
bool DesktopNative::FindClass(std::string_view className) {
    return bridgeClassAvailable_ && className == kBridgeClass;
}

bool DesktopNative::Knows(std::string_view method) const { return table_.find(method) != table_.end(); }

std::optional<JavaResult> DesktopNative::ResultOf(std::string_view method) const {
    auto it = table_.find(method);
    if (it == table_.end()) return std::nullopt;
    return it->second.result;
}

// A missing class throws before Call is reached, so such a call leaves no record and has no
// effect. The same holds for a missing activity below.
JavaValue DesktopNative::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                    JavaResult result) {
    if (!FindClass(className)) throw JavaException("ClassNotFoundException: " + std::string(className));
    return Call(method, args, result, false);
}

JavaValue DesktopNative::CallActivity(std::string_view method, const JavaArgs& args, JavaResult result) {
    if (!activityAvailable_) throw JavaException("NullPointerException: no current activity");
    return Call(method, args, result, true);
}

// Static and activity calls share one table; onActivity is only noted in the record. An unknown
// method, a set failure or a mismatched result type throws before RunEffects, so a failed call
// shows no toast and queues no reply.
JavaValue DesktopNative::Call(std::string_view method, const JavaArgs& args, JavaResult result, bool onActivity) {
    // Recorded ahead of the checks, so a call that then throws still appears in CallsOf and in the
    // "calls" command.
    calls_.emplace_back(std::string(method), args, onActivity, frame_);
    auto it = table_.find(method);
    if (it == table_.end()) throw JavaException("NoSuchMethodError: " + std::string(method));
    const Entry& e = it->second;
    if (e.failure) throw JavaException(*e.failure);
    // A typed call must match the method's result; a void call may drop any result.
    if (result != JavaResult::Void && result != e.result)
        throw JavaException("NoSuchMethodError: " + std::string(method) + " returns " + JavaResultName(e.result) +
                            ", not " + JavaResultName(result));
    RunEffects(method, args, e);
    // The effects have already run here. A void call gets Null even from a method that has a
    // result.
    if (result == JavaResult::Void) return JavaValue::Null();
    if (e.locked) return JavaValue::String("");
    // A copy, so the steps below can replace it without touching the table. They run from weak to
    // strong: the plain answer, then the ad state, then an answer set for the argument; the
    // defaults after that fill in only where the text is still empty.
    JavaValue answer = e.answer;
    // Ad readiness and the banner's height follow the ad card; an answer set for the slot wins.
    if (method == "isAdReady" && !args.empty()) answer = JavaValue::Boolean(AdSlotReady(args[0].text));
    if (method == "getBannerHeight" && answer.number == 0 && bannerOpen)
        answer = JavaValue::Integer(BannerHeightPixels());
    if (!args.empty() && args[0].type == JavaType::String) {
        auto a = e.byArg.find(args[0].text);
        if (a != e.byArg.end()) answer = a->second;
    }
    // The whole screen is safe unless an answer was set.
    if (method == "getScreenSafeRect" && answer.text.empty())
        answer = JavaValue::String("{\"left\":0,\"top\":0,\"right\":" + std::to_string(engine::Screen::width()) +
                                   ",\"bottom\":" + std::to_string(engine::Screen::height()) + "}");
    // The video-icon switch always has a value.
    if (method == "getCustomSwitch" && !args.empty() && args[0].text == "vlogo" && answer.text.empty())
        answer = JavaValue::String("1");
    // Packaged files are the game's resources; an answer set for the name wins.
    if (method == "getAssetsFileData" && !args.empty() && args[0].type == JavaType::String && answer.text.empty())
        answer = JavaValue::String(engine::Resources::LoadText(args[0].text).value_or(""));
    return answer;
}

namespace {
// kNoEffect is 0 so that a negative value stays free to mean "not matched yet" in an entry; the
// one-byte type has to remain signed for that.
enum Effect : std::int8_t { kNoEffect, kInitConfig, kToast, kExit, kCustomEvent, kAd, kDebugDialog, kPage, kPersonal };

Effect EffectOf(std::string_view method) {
    if (method == "initGameConfig") return kInitConfig;
    if (method == "showToast") return kToast;
    if (method == "applicationExit") return kExit;
    if (method == "TJCustomEvent") return kCustomEvent;
    if (method == "openAd" || method == "openYsAd" || method == "closeAd") return kAd;
    if (method == "showPelkDebugDialog") return kDebugDialog;
    if (PageMethods().count(method)) return kPage;
    if (PersonalMethods().count(method)) return kPersonal;
    return kNoEffect;
}
}  // namespace

void DesktopNative::RunEffects(std::string_view method, const JavaArgs& args, const Entry& e) {
    // The name is matched once per method: every SDK call passes here.
    if (e.effect < 0) e.effect = EffectOf(method);
    switch (static_cast<Effect>(e.effect)) {
    // Sent through the queue, so the game gets it on a later frame and not inside its own
    // initGameConfig call.
    case kInitConfig: QueueReply(kCoreObject, "GetGameConfigCallBack", e.answer.text); break;
    case kToast:
        toasts_.push_back(!args.empty() ? args[0].text : std::string());
        platform::Toast::Show(toasts_.back());
        break;
    case kExit:
        // Saved before quitting is requested, so the preferences do not depend on what happens
        // during shutdown.
        engine::Prefs::Save();
        engine::Application::Quit();
        break;
    case kCustomEvent: WriteCustomEvent(args); break;
    case kAd: RunAdEffects(*this, method, args); break;
    case kDebugDialog: platform::Toast::Show("debug dialog"); break;
    case kPage:
        LogPage(method, args);
        if (const char* toast = PageToast(method)) platform::Toast::Show(toast);
        break;
    case kPersonal:
        engine::Debug::Log("DesktopNative: " + std::string(method) + " (" + std::to_string(args.size()) +
                           " arguments)");
        break;
    case kNoEffect: break;
    }
}

std::string DesktopNative::AnalyticsPath() { return platform::AnalyticsLog::Path(); }

// Tells RunAdEffects whether the open about to be made awaits a result. The note lasts as long as
// this object, so it must be alive while the open call runs; once it is gone the slot is again
// taken to await one.
DesktopNative::AdOpenNote::AdOpenNote(std::string slot, bool awaitsResult) : slot_(std::move(slot)) {
    OpenNotes()[slot_] = awaitsResult;
}

DesktopNative::AdOpenNote::~AdOpenNote() { OpenNotes().erase(slot_); }

void DesktopNative::NoteRefusedNotReady(std::string_view slot) {
    if (Live().empty()) return;
    const char* kind = SlotKind(slot) == AdSlotKind::Interstitial ? "platform-interstitial" : "platform-rewarded";
    publisher::AdCard::RecordShown({"platform", kind, std::string(slot), "unavailable"});
}

bool DesktopNative::BannerShown() { return bannerOpen; }

const std::vector<DesktopNative::NativeAdView>& DesktopNative::NativeAdsShown() { return NativeAds(); }

// Scales the reference height from a screen 1920 pixels high and rounds to the nearest pixel. At a
// height of 960 the scale is 0.5, so the banner takes half of kBannerReferenceHeight.
int DesktopNative::BannerHeightPixels() {
    const double scale = static_cast<double>(engine::Screen::height()) / 1920.0;
    return static_cast<int>(std::lround(kBannerReferenceHeight * scale));
}

// Turns a TJCustomEvent call into one analytics line. A map as second argument becomes the
// attributes, and a plain string goes under "label": ("pay", "gold") gives name "pay" and attrs
// {"label": "gold"}. With anything else attrs is written as an empty object, because it starts as
// one and not as null.
void DesktopNative::WriteCustomEvent(const JavaArgs& args) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["source"] = "platform";
    line["type"] = "custom";
    line["name"] = !args.empty() ? args[0].text : std::string();
    nlohmann::ordered_json attrs = nlohmann::ordered_json::object();
    if (args.size() > 1) {
        if (args[1].type == JavaType::HashMap)
            for (const auto& [k, v] : args[1].entries) attrs[k] = v;
        else if (args[1].type == JavaType::String)
            attrs["label"] = args[1].text;
    }
    line["attrs"] = std::move(attrs);
    platform::AnalyticsLog::Append(std::move(line));
}

// Reads the text by the method's declared result, so a stored answer has the type Call promises
// its caller. Booleans take exactly "true", "1", "false" or "0"; other spellings give nullopt, and
// SetAnswer then leaves the old answer in place.
std::optional<JavaValue> DesktopNative::Parse(const Entry& e, std::string_view value) const {
    switch (e.result) {
        case JavaResult::Void:
        case JavaResult::String: return JavaValue::String(std::string(value));
        case JavaResult::Boolean:
            if (value == "true" || value == "1") return JavaValue::Boolean(true);
            if (value == "false" || value == "0") return JavaValue::Boolean(false);
            return std::nullopt;
        case JavaResult::Int:
            if (auto v = WholeNumber(value, INT32_MIN, INT32_MAX)) return JavaValue::Integer(static_cast<std::int32_t>(*v));
            return std::nullopt;
        case JavaResult::Long:
            if (auto v = WholeNumber(value, INT64_MIN, INT64_MAX)) return JavaValue::Long(*v);
            return std::nullopt;
    }
    return std::nullopt;
}

bool DesktopNative::SetAnswer(std::string_view method, std::string_view value) {
    auto it = table_.find(method);
    if (it == table_.end() || it->second.locked) return false;
    auto v = Parse(it->second, value);
    if (!v) return false;
    it->second.answer = *v;
    // A plain answer replaces the per-argument ones too.
    it->second.byArg.clear();
    return true;
}

// Refuses Void methods, since Call returns before it looks at per-argument answers for them. The
// answer applies only when the first argument is a String equal to arg; setting it again for the
// same arg replaces it.
bool DesktopNative::SetAnswer(std::string_view method, std::string_view arg, std::string_view value) {
    auto it = table_.find(method);
    if (it == table_.end() || it->second.locked || it->second.result == JavaResult::Void) return false;
    auto v = Parse(it->second, value);
    if (!v) return false;
    it->second.byArg[std::string(arg)] = *v;
    return true;
}

// While a failure is set, each call of the method throws this message before its result type is
// checked. The answers stay stored and count again after ClearFailure.
void DesktopNative::SetFailure(std::string_view method, std::string message) {
    // An unknown method fails already.
    auto it = table_.find(method);
    if (it != table_.end()) it->second.failure = std::move(message);
}

void DesktopNative::ClearFailure(std::string_view method) {
    auto it = table_.find(method);
    if (it != table_.end()) it->second.failure.reset();
}

// Returns copies, oldest first, which remain valid after ClearRecords.
std::vector<NativeCall> DesktopNative::CallsOf(std::string_view method) const {
    std::vector<NativeCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

// Stamps the reply with the current frame, which is what EarlyUpdate compares to decide when it is
// due.
void DesktopNative::QueueReply(std::string object, std::string method, std::string text) {
    pending_.push_back(PendingReply{std::move(object), std::move(method), std::move(text), frame_});
}

// Replies still waiting are dropped and never reach the game. The method table and the frame
// counter are left alone.
void DesktopNative::ClearRecords() {
    calls_.clear();
    toasts_.clear();
    pending_.clear();
}

void DesktopNative::EarlyUpdate() {
    // The counter goes up first: a reply queued at frame 7 is seen here at frame 8 and is due,
    // since 7 < 8. One queued during this delivery is stamped 8 and goes out at 9.
    ++frame_;
    // Only replies queued before this frame go out; one queued while delivering waits a frame.
    std::vector<PendingReply> due;
    std::vector<PendingReply> later;
    for (auto& r : pending_) (r.queuedAt < frame_ ? due : later).push_back(std::move(r));
    // The queue is put back before anything is delivered, because a receiver may call the SDK and
    // so reach QueueReply. That adds to pending_ while the loop walks the separate due list, which
    // stays unchanged.
    pending_ = std::move(later);
    for (const auto& r : due) ReplyRouter::Deliver(r.object, r.method, r.text);
}

// Console access to the records and the answers. A known verb with the wrong number of words falls
// through to the usage text, as an unknown verb does.
std::string DesktopNative::RunCommand(const std::vector<std::string>& words) {
    if (words.empty()) return "usage: native calls [METHOD] | set METHOD [ARG] VALUE | reply OBJECT METHOD TEXT | toasts";
    const std::string& verb = words[0];
    if (verb == "calls" && words.size() <= 2) {
        std::string out;
        for (const auto& c : calls_)
            if (words.size() == 1 || c.method == words[1]) out += (c.onActivity ? "activity " : "") + c.Describe() + "\n";
        return out;
    }
    if (verb == "set" && (words.size() == 3 || words.size() == 4)) {
        // The word count picks the overload: "set getCity X" changes the plain answer, "set
        // getCustomSwitch vlogo 0" only the one for "vlogo".
        bool ok = words.size() == 3 ? SetAnswer(words[1], words[2]) : SetAnswer(words[1], words[2], words[3]);
        return ok ? "ok" : "cannot set " + words[1];
    }
    if (verb == "reply" && words.size() >= 3) {
        std::string text;
        // Joins the remaining words with single spaces, so "reply OBJ M a b" sends "a b". With
        // nothing after the method the text is empty and the reply is still queued.
        for (std::size_t i = 3; i < words.size(); ++i) text += (i > 3 ? " " : "") + words[i];
        QueueReply(words[1], words[2], text);
        return "queued";
    }
    if (verb == "toasts" && words.size() == 1) {
        std::string out;
        for (const auto& t : toasts_) out += t + "\n";
        return out;
    }
    return "usage: native calls [METHOD] | set METHOD [ARG] VALUE | reply OBJECT METHOD TEXT | toasts";
}

}  // namespace native

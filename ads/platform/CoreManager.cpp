/*
 * Carries facade calls to the Java side and brings the answers back. A CoreManager method goes
 * through Impl(), which creates the CoreAndroid on first use, and CoreAndroid turns it into a
 * named bridge call whose direct result is returned. Later answers enter at OnNativeReply and are
 * dispatched by replies_ to the registered callbacks. Configuration requests share one reply slot,
 * with their callbacks queued in configWaiting_. Launch options, update information and the
 * packaged XML are parsed here before callers see them.
 */
#include "ads/platform/CoreManager.h"

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/NativeReply.h"
#include "ads/platform/SdkTools.h"
#include "ads/platform/XmlReader.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Time.h"

namespace Zq {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
JavaValue S(const std::string& s) { return JavaValue::String(s); }
std::string Text(const char* method, JavaArgs args = {}) { return Bridge().CallFun<std::string>(method, args); }
// Gives the length in place of the content, so a log line can show that a text arrived without
// revealing it.
std::string Chars(const std::string& text) { return "(" + std::to_string(NativeReply::Characters(text)) + " chars)"; }
}  // namespace

// CoreAndroid: the fallbacks are the base results, answered when the native side cannot be reached.
bool CoreAndroid::CDKeyIsSupport() { return Bridge().CallFun<bool>("CDKeyIsSupport", {}, false); }
void CoreAndroid::OpenPrivacyPolicy() { Bridge().CallFun("openPrivacyPolicy"); }
void CoreAndroid::OpenUserAgreementByWeb() { Bridge().CallFun("openUserAgreementByWeb"); }
void CoreAndroid::SetGameName(const std::string& gameName) { Bridge().CallFun("setGameName", {S(gameName)}); }
std::string CoreAndroid::GetAppName() { return Text("getAppName"); }
std::string CoreAndroid::GetChannel() { return Text("getChannel"); }
std::string CoreAndroid::GetPrjid() { return Text("getPrjid"); }
std::string CoreAndroid::GetAppid() { return Text("getAppid"); }
std::string CoreAndroid::GetLsn() { return Text("getLsn"); }
std::string CoreAndroid::GetCLsn() { return Text("getCLsn"); }
std::string CoreAndroid::GetUuid() { return Text("getUuid"); }
std::string CoreAndroid::GetImsi() { return Text("getImsi"); }
std::string CoreAndroid::GetImei() { return Text("getImei"); }
std::string CoreAndroid::GetOaid() { return Text("getOaid"); }
std::string CoreAndroid::GetAndroidId() { return Text("getAndroidId"); }
std::string CoreAndroid::GetAppKey() { return Text("getAppKey"); }
// The fallback -1 equals the CoreBase default, so callers see the same value with or without a
// CoreAndroid in place.
std::int32_t CoreAndroid::GetNetState() { return Bridge().CallFun<std::int32_t>("getNetState", {}, -1); }
std::string CoreAndroid::GetPackageName() { return Text("getPkgName"); }
std::string CoreAndroid::GetVerName() { return Text("getVerName"); }
// With no native side the audit switch reads as on; callers can't tell that from a real "true".
bool CoreAndroid::GetAuditSwitch() { return Bridge().CallFun<bool>("getAuditSwitch", {}, true); }
std::string CoreAndroid::GetCustomSwitch(const std::string& key) { return Text("getCustomSwitch", {S(key)}); }
// The native answer is an integer and 1 alone counts as true, so the fallback 0 reads as false.
bool CoreAndroid::GetIsHarmonyOs() { return Bridge().CallFun<std::int32_t>("getIsHarmonyOs", {}, 0) == 1; }
// Reports delivery, not the outcome of the request. CoreManager::InitGameConfig depends on this to
// decide whether its callback may wait for a reply.
bool CoreAndroid::InitGameConfig(std::int32_t version) {
    return Bridge().CallFunDelivered("initGameConfig", {JavaValue::Integer(version)});
}
std::string CoreAndroid::GetConfigValue(const std::string& key) { return Text("getConfigValue", {S(key)}); }
void CoreAndroid::wordFilterUpdate() { Bridge().CallFun("wordFilterUpdate"); }
std::string CoreAndroid::wordFilter(const std::string& sentence) { return Text("wordFilter", {S(sentence)}); }
bool CoreAndroid::isRedeemEnable() { return Bridge().CallFun<bool>("redeemEnable", {}, true); }
std::string CoreAndroid::getBuyChannel() { return Text("getBuyChannel"); }
std::string CoreAndroid::getBuyUserId() { return Text("getBuyUserId"); }
std::string CoreAndroid::getAssetsFileData(const std::string& fileName) {
    return Text("getAssetsFileData", {S(fileName)});
}
std::string CoreAndroid::getUpdateInfo() { return Text("getUpdateInfo"); }
std::string CoreAndroid::getConfigPlexaValue(const std::string& key) { return Text("getConfigPlexaValue", {S(key)}); }
void CoreAndroid::setNodeInfo(const std::string& nodeInfo) { Bridge().CallFun("setNodeInfo", {S(nodeInfo)}); }
std::string CoreAndroid::getOpenGLVersion() { return Text("getOpenGLVersion"); }
std::string CoreAndroid::getQuonid() { return Text("getQuonid"); }
void CoreAndroid::setIsShowLog(bool flag) { Bridge().CallFun("setLogFlag", {JavaValue::Boolean(flag)}); }
// An unanswered question counts as "module present", in line with the CoreBase default.
bool CoreAndroid::IsExistModule(const std::string& moduleName) {
    return Bridge().CallFun<bool>("isExistModule", {S(moduleName)}, true);
}
void CoreAndroid::ReportAbTestAction(const std::string& action) { Bridge().CallFun("reportAbTestAction", {S(action)}); }
std::string CoreAndroid::GetLaunchOption() { return Text("getLaunchOption"); }
std::string CoreAndroid::GetLocationInfo() { return Text("getLocationInfo"); }
std::string CoreAndroid::GetCity() { return Text("getCity"); }
std::string CoreAndroid::GetIp() { return Text("getIp"); }
std::string CoreAndroid::GetHostUrl(const std::string& host, const std::string& pro) {
    return Text("getHostUrl", {S(host), S(pro)});
}
void CoreAndroid::SetDebug(bool isDebug) { Bridge().CallFun("setDebug", {JavaValue::Boolean(isDebug)}); }
void CoreAndroid::Log(const std::string& tag, const std::string& msg) { Bridge().CallFun("d", {S(tag), S(msg)}); }

// CoreManager

void CoreManager::init() {
    // Repeated calls keep the existing implementation.
    if (mInterface) return;
    mInterface = std::make_unique<CoreAndroid>();
    mInterface->init();
}

// Makes every forwarding method usable before init() has run, since the reference returned always
// points to a created implementation.
CoreBase& CoreManager::Impl() {
    if (!mInterface) init();
    return *mInterface;
}

void CoreManager::Update() { Tick(engine::Time::deltaTime()); }

void CoreManager::Tick(float deltaSeconds) {
    // With timer 1 and frames of 0.4 s the values run 0.6, 0.2, -0.2, and the third frame gives
    // the beat. The timer then restarts at 1, not 0.8, so the overshoot is dropped and beats can
    // drift later than whole seconds.
    timer -= deltaSeconds;
    if (timer > 0) return;
    TimerTask::InitTimer();
    timer = 1;
}

// The result is that of Dispatch, passed on unchanged to whoever delivered the reply.
bool CoreManager::OnNativeReply(std::string_view method, const std::string& text) {
    return replies_.Dispatch(method, text);
}

void CoreManager::Log(const std::string& tag, const std::string& msg) { Impl().Log(tag, msg); }
void CoreManager::setIsShowLog(bool flag) { Impl().setIsShowLog(flag); }
void CoreManager::SetDebug(bool isDebug) { Impl().SetDebug(isDebug); }

// The facade keeps no copy of these values: every read goes to the implementation again, which on
// the device means a bridge call.
std::string CoreManager::GetAppName() { return Impl().GetAppName(); }
std::string CoreManager::GetChannel() { return Impl().GetChannel(); }
std::string CoreManager::GetPrjid() { return Impl().GetPrjid(); }
std::string CoreManager::GetAppid() { return Impl().GetAppid(); }
std::string CoreManager::GetAppKey() { return Impl().GetAppKey(); }
std::string CoreManager::GetLsn() { return Impl().GetLsn(); }
std::string CoreManager::GetCLsn() { return Impl().GetCLsn(); }
std::string CoreManager::GetUuid() { return Impl().GetUuid(); }
std::string CoreManager::GetImsi() { return Impl().GetImsi(); }
std::string CoreManager::GetImei() { return Impl().GetImei(); }
std::string CoreManager::GetOaid() { return Impl().GetOaid(); }
std::string CoreManager::GetAndroidId() { return Impl().GetAndroidId(); }
std::string CoreManager::GetQuonid() { return Impl().getQuonid(); }
std::string CoreManager::GetPackageName() { return Impl().GetPackageName(); }
std::string CoreManager::GetVerName() { return Impl().GetVerName(); }
std::string CoreManager::getOpenGLVersion() { return Impl().getOpenGLVersion(); }
std::string CoreManager::GetBuyChannel() { return Impl().getBuyChannel(); }
std::string CoreManager::GetBuyUserId() { return Impl().getBuyUserId(); }
std::string CoreManager::GetCity() { return Impl().GetCity(); }
std::string CoreManager::GetIp() { return Impl().GetIp(); }
std::int32_t CoreManager::GetNetState() { return Impl().GetNetState(); }
bool CoreManager::GetIsHarmonyOs() { return Impl().GetIsHarmonyOs(); }
std::string CoreManager::GetHostUrl(const std::string& host, const std::string& pro) {
    return Impl().GetHostUrl(host, pro);
}
void CoreManager::OpenPrivacyPolicy() { Impl().OpenPrivacyPolicy(); }
void CoreManager::OpenUserAgreementByWeb() { Impl().OpenUserAgreementByWeb(); }
void CoreManager::SetGameName(const std::string& gameName) { Impl().SetGameName(gameName); }

LaunchOptions CoreManager::GetLaunchOption() {
    const std::string text = Impl().GetLaunchOption();
    // Launch options can carry deep-link parameters; only their size and keys are logged.
    NativeLog("GetLaunchOption option 1: " + Chars(text));
    LaunchOptions options = ParseLaunchOption(text);
    // LaunchOptions is a sorted map, so the keys are logged in alphabetical order and not in the
    // order of the text.
    std::string keys;
    for (const auto& [k, v] : options) keys += (keys.empty() ? "" : ",") + k;
    NativeLog("GetLaunchOption option 2: keys " + keys);
    return options;
}

// Tries strict JSON first and then a loose split. {"a":5,"b":"x"} gives a="5" and b="x";
// {k:v,u:p:q}, which is not valid JSON, gives k="v" and u="p:q".
LaunchOptions CoreManager::ParseLaunchOption(const std::string& text) {
    LaunchOptions out;
    // Covers short texts such as "{}" and "null", which hold no options.
    if (NativeReply::Characters(text) <= 4) return out;
    if (auto json = engine::ParseJson(text); json && json->is_object()) {
        // Strings are taken without their quotes; other values become JSON text, so 5 is stored as
        // "5" and a nested object as its serialized form.
        for (auto it = json->begin(); it != json->end(); ++it)
            out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        return out;
    }
    // Quotes are removed everywhere, also inside values, so the loose format can't carry a literal
    // quote.
    std::string plain;
    for (char c : text)
        if (c != '"') plain += c;
    // Keeps size() - 2 from wrapping round: five quote characters pass the length test above but
    // leave an empty string here.
    if (plain.size() < 2) return out;
    // The first and last characters are dropped without a look at what they are; the text is taken
    // to be wrapped in braces.
    const std::string inner = plain.substr(1, plain.size() - 2);
    std::size_t start = 0;
    // Splits at every comma, so a value in this format can't contain one. In {a:1,b,a:2} the piece
    // "b" has no colon and is skipped, and the later a="2" replaces a="1".
    for (;;) {
        const std::size_t comma = inner.find(',', start);
        const std::string piece = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The first colon only: a URL value keeps its own colons.
        if (const std::size_t colon = piece.find(':'); colon != std::string::npos)
            out.insert_or_assign(piece.substr(0, colon), piece.substr(colon + 1));
        // The test comes after the piece is stored, so the text behind the last comma is still
        // read.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Puts one function in the reply slot that serves the whole waiting list. Arming again while
// requests wait loses nothing, because the callbacks live in configWaiting_ and not in the
// function.
void CoreManager::ArmConfigSlot() {
    replies_.SetGameConfigCallback([this](bool ok) {
        // The list is taken out before any callback runs. A callback that requests the
        // configuration again then adds to a fresh list and waits for the next reply, instead of
        // changing the vector being looped over.
        std::vector<ConfigCallback> waiting = std::move(configWaiting_);
        configWaiting_.clear();
        for (auto& cb : waiting)
            if (cb) cb(ok);
    });
}

// The callback is queued and the slot armed before the native call, so a reply that comes back
// during the call already finds its receiver.
void CoreManager::InitGameConfig(std::int32_t version, ConfigCallback callback) {
    configWaiting_.push_back(std::move(callback));
    ArmConfigSlot();
    if (Impl().InitGameConfig(version)) return;
    // No native side to answer: this request fails now instead of waiting for ever.
    ConfigCallback mine = std::move(configWaiting_.back());
    // Takes off the newest entry, leaving earlier requesters in the queue for the reply they still
    // expect.
    configWaiting_.pop_back();
    // The slot is emptied when nobody else waits; clearing it with others queued would leave them
    // without an answer.
    if (configWaiting_.empty()) replies_.SetGameConfigCallback(nullptr);
    engine::Debug::LogWarning("CoreManager InitGameConfig: no native side; answered with failure");
    // Runs last, when queue and slot are settled, so the callback may start another request from
    // inside.
    if (mine) mine(false);
}

// Sends nothing, so the callback waits until a reply to some InitGameConfig request arrives.
void CoreManager::SetOnNewConfigFectched(ConfigCallback callback) {
    configWaiting_.push_back(std::move(callback));
    ArmConfigSlot();
}

// Same lookup as GetConfigValue, offered under two names.
std::string CoreManager::GetGameConfigValue(const std::string& key) { return Impl().GetConfigValue(key); }
std::string CoreManager::GetConfigValue(const std::string& key) { return Impl().GetConfigValue(key); }
std::string CoreManager::GetCustomSwitch(const std::string& key) { return Impl().GetCustomSwitch(key); }
std::string CoreManager::GetRedPacketSwitch() { return Impl().GetCustomSwitch("redpacket"); }
std::string CoreManager::getConfigPlexaValue(const std::string& key) { return Impl().getConfigPlexaValue(key); }
bool CoreManager::GetAuditSwitch() { return Impl().GetAuditSwitch(); }
bool CoreManager::isRedeemEnable() { return Impl().isRedeemEnable(); }
bool CoreManager::IsExistModule(const std::string& moduleName) { return Impl().IsExistModule(moduleName); }
std::string CoreManager::getAssetsFileData(const std::string& fileName) { return Impl().getAssetsFileData(fileName); }

std::string CoreManager::getGameConfigXmlByKey(const std::string& key) {
    const std::string text = getAssetsFileData("GameConfig.xml");
    // An empty file text returns without a warning, unlike unreadable XML or a wrong top element.
    if (text.empty()) return "";
    std::string error;
    auto doc = XmlReader::Parse(text, &error);
    if (!doc) {
        engine::Debug::LogWarning("CoreManager GameConfig.xml is not readable (" + error + "); no value for " + key);
        return "";
    }
    if (doc->name != "root") {
        engine::Debug::LogWarning("CoreManager GameConfig.xml: the top element is not \"root\"");
        return "";
    }
    // For channel "c1" and key "k", <root><c1><k>7</k></c1></root> gives "7". A channel element
    // without the key doesn't end the search, so a later element of the same name can still supply
    // it.
    for (const XmlElement* channelNode : doc->Children()) {
        if (channelNode->name != GetChannel()) continue;
        if (const XmlElement* value = channelNode->FirstChild(key)) return value->InnerText();
    }
    return "";
}

// Logs the length of the raw text and then the server cut at its first "?" or "#": "h/a?t=1" is
// logged as "h/a", and a server with neither mark is logged whole.
UpdateInfo CoreManager::GetUpdateInfo() {
    const std::string text = Impl().getUpdateInfo();
    NativeLog("ApkUpdate coremanager info = " + Chars(text));
    UpdateInfo info = UpdateInfo::Read(text);
    // The server without any query: a download address may carry a token.
    NativeLog("ApkUpdate UpdateInfo info = " + info.server.substr(0, info.server.find_first_of("?#")));
    return info;
}

// Registers for the reply and sends no request of its own.
void CoreManager::SetApkUpdateInfoCallBack(CoreReplies::UpdateCallback callback) {
    replies_.SetApkUpdateCallback(std::move(callback));
}

void CoreManager::wordFilterUpdate() { Impl().wordFilterUpdate(); }
std::string CoreManager::wordFilter(const std::string& sentence) { return Impl().wordFilter(sentence); }
void CoreManager::ReportAbTestAction(const std::string& action) { Impl().ReportAbTestAction(action); }
// CoreAndroid doesn't override this, so the call ends in the empty CoreBase body.
void CoreManager::InitMockConfig(const std::string& appId, const std::string& prjId, const std::string& appKey) {
    Impl().InitMockConfig(appId, prjId, appKey);
}
void CoreManager::setNodeInfo(const std::string& nodeInfo) { Impl().setNodeInfo(nodeInfo); }
std::string CoreManager::GetLocationInfo() { return Impl().GetLocationInfo(); }
bool CoreManager::CDKeyIsSupport() { return Impl().CDKeyIsSupport(); }

}  // namespace Zq

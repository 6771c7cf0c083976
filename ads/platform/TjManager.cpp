/*
 * Carries statistics calls from the game to the Java side of Android. ZQTOOL::TJ builds events,
 * partly from saved numbers, and hands them to TjManager, which creates its TjAndroid on first use
 * and forwards to it. TjAndroid wraps the arguments as Java values and names the function for the
 * bridge to call. Event attributes travel as a Java map, while parameters and artifacts travel as
 * JSON text. TJ looks the manager up for each event it sends, because the singleton can be null,
 * and then logs a warning and sends nothing.
 */
#include "ads/platform/TjManager.h"

#include "ads/platform/CoreManager.h"
#include "ads/platform/ZqPrefsCache.h"
#include "engine/Debug.h"
#include "engine/Json.h"

namespace Zq {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
JavaValue S(const std::string& s) { return JavaValue::String(s); }

// Logging is optional here: without a CoreManager the line is dropped and the caller goes on.
void CoreLog(const std::string& tag, const std::string& msg) {
    if (CoreManager* core = CoreManager::Instance()) core->Log(tag, msg);
}
}  // namespace

// The quoted names are the contract with the Java side and do not always follow the C++ spelling:
// StartLevel goes out as "startLevel", SetTjArtifact as "setTrackArtifact". Renaming a C++ method
// must leave them alone.
void TjAndroid::TJCustomEvent(const std::string& eventId) { Bridge().CallFun("TJCustomEvent", {S(eventId)}); }
void TjAndroid::TJCustomEvent(const std::string& eventId, const std::string& label) {
    Bridge().CallFun("TJCustomEvent", {S(eventId), S(label)});
}
// Calls that come through TjManager pass the address of a reference, so attributes is not null on
// that path.
void TjAndroid::TJCustomEvent(const std::string& eventId, const StringPairs* attributes) {
    // Built in place: a braced list would copy the map once more.
    JavaArgs args;
    args.reserve(2);
    args.push_back(S(eventId));
    args.push_back(AndroidBridge::MapArg(AndroidBridge::DicToMap(attributes)));
    Bridge().CallFun("TJCustomEvent", args);
}
// The duration is passed on as given, without a change of unit.
void TjAndroid::TJEventValue(const std::string& eventId, const StringPairs* attributes, std::int32_t duration) {
    Bridge().CallFun("TJEventValue", {S(eventId), AndroidBridge::MapArg(AndroidBridge::DicToMap(attributes)),
                                      JavaValue::Integer(duration)});
}
void TjAndroid::StartLevel(const std::string& level) { Bridge().CallFun("startLevel", {S(level)}); }
void TjAndroid::FinishLevel(const std::string& level, const std::string& score) {
    Bridge().CallFun("finishLevel", {S(level), S(score)});
}
void TjAndroid::FailLevel(const std::string& level, const std::string& score) {
    Bridge().CallFun("failLevel", {S(level), S(score)});
}
void TjAndroid::onPageStart(const std::string& sid) { Bridge().CallFun("onPageStart", {S(sid)}); }
void TjAndroid::onPageEnd(const std::string& sid) { Bridge().CallFun("onPageEnd", {S(sid)}); }
void TjAndroid::SetTjParameter(const std::string& json) { Bridge().CallFun("setTjParameter", {S(json)}); }
void TjAndroid::SetTjArtifact(const std::string& json) { Bridge().CallFun("setTrackArtifact", {S(json)}); }
void TjAndroid::SetCommonParameter(const std::string& json) { Bridge().CallFun("setCommonParameter", {S(json)}); }
void TjAndroid::SetALiYunUpData(const std::string& data) { Bridge().CallFun("setALiYunUpData", {S(data)}); }

void TjManager::init() {
    // A second call keeps the existing backend, so init may run both from outside and from Impl.
    if (mInterface) return;
    mInterface = std::make_unique<TjAndroid>();
    mInterface->init();
}

// The forwarding methods all get their backend here, so an event sent before init has run creates
// the backend itself and is not lost.
TjBase& TjManager::Impl() {
    if (!mInterface) init();
    return *mInterface;
}

void TjManager::TJCustomEvent(const std::string& eventId) { Impl().TJCustomEvent(eventId); }
void TjManager::TJCustomEvent(const std::string& eventId, const std::string& label) {
    Impl().TJCustomEvent(eventId, label);
}
// The pairs are lent as a pointer for the length of the call; a backend that needs them later must
// copy them.
void TjManager::TJCustomEvent(const std::string& eventId, const StringPairs& attributes) {
    Impl().TJCustomEvent(eventId, &attributes);
}
void TjManager::TJEventValue(const std::string& eventId, const StringPairs& attributes, std::int32_t duration) {
    Impl().TJEventValue(eventId, &attributes, duration);
}
void TjManager::StartLevel(const std::string& level) { Impl().StartLevel(level); }
void TjManager::FinishLevel(const std::string& level, const std::string& score) { Impl().FinishLevel(level, score); }
void TjManager::FailLevel(const std::string& level, const std::string& score) { Impl().FailLevel(level, score); }
void TjManager::onPageStart(const std::string& sid) { Impl().onPageStart(sid); }
void TjManager::onPageEnd(const std::string& sid) { Impl().onPageEnd(sid); }
void TjManager::QuonCallFunc(const std::string& func, const std::string& a, const std::string& b, const std::string& c) {
    Impl().QuonCallFunc(func, a, b, c);
}
void TjManager::TjSendShowEvent(const std::string& e, const std::string& v) { Impl().TjSendShowEvent(e, v); }
void TjManager::TjSendClickEvent(const std::string& e, const std::string& v) { Impl().TjSendClickEvent(e, v); }
void TjManager::TjSendVideoShowEvent(const std::string& v) { Impl().TjSendVideoShowEvent(v); }
void TjManager::TjSendLevelEvent(const std::string& e, const std::string& v) { Impl().TjSendLevelEvent(e, v); }
void TjManager::TjSendAccountEvent(const std::string& e, const std::string& v) { Impl().TjSendAccountEvent(e, v); }
void TjManager::TjSendShareEvent(const std::string& e, const std::string& v) { Impl().TjSendShareEvent(e, v); }
void TjManager::TjSendTrackingEvent(const std::string& e, const std::string& v) { Impl().TjSendTrackingEvent(e, v); }

// Values stay text, so the pair n, 5 becomes {"n":"5"}. A repeated key keeps its first place but
// takes the last value. The ordered JSON type matters, as the plain one would sort the members by
// name.
std::string TjManager::FlatJson(const StringPairs& dictionary) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [k, v] : dictionary) object[k] = v;
    return engine::DumpJson(object);
}

void TjManager::SetTjLevelId(const std::string& levelId) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["level_id"] = levelId;
    // Level id and activity progress share this one backend call and are told apart by the member
    // name in the JSON.
    Impl().SetTjParameter(engine::DumpJson(object));
}

bool TjManager::SetTjActivityProgress(const std::string& json) {
    // Parsed in order, so the members reach the SDK as written.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    // Exceptions are turned off in the parse call, so bad input arrives here as a discarded value.
    // Empty text counts as invalid too.
    if (parsed.is_discarded()) {
        engine::Debug::LogWarning("TjManager SetTjActivityProgress: the progress is not valid JSON; nothing sent");
        return false;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The parsed value is nested, not its text: {"a":1} goes out as {"activities":{"a":1}} and not
    // as a quoted string. Arrays and bare numbers are valid JSON and pass as well.
    object["activities"] = std::move(parsed);
    Impl().SetTjParameter(engine::DumpJson(object));
    return true;
}

void TjManager::SetTjArtifact(const StringPairs& attributes) {
    const std::string json = FlatJson(attributes);
    // An empty set skips just the log line; "{}" is still handed to the backend.
    if (!attributes.empty()) CoreLog("TJ", "SetTjArtifact = " + json);
    Impl().SetTjArtifact(json);
}

void TjManager::SetTjExtraData(const StringPairs& attributes) {
    const std::string json = FlatJson(attributes);
    if (!attributes.empty()) CoreLog("TJ", "SetTjExtraData = " + json);
    Impl().SetTjExtraData(json);
}

void TjManager::SetCommonParameter(const StringPairs& dictionary) { Impl().SetCommonParameter(FlatJson(dictionary)); }
void TjManager::SetALiYunUpData(const std::string& data) { Impl().SetALiYunUpData(data); }

}  // namespace Zq

namespace ZQTOOL {

namespace {
// The optional pointer chooses the overload: null sends the event id alone, otherwise the
// attributes go with it. The manager is fetched per call and not kept, since it may have ended in
// between.
void Send(const std::string& eventId, const Zq::StringPairs* attributes = nullptr) {
    Zq::TjManager* tj = Zq::TjManager::Instance();
    if (!tj) {
        engine::Debug::LogWarning("TJ: the statistics facade has ended; \"" + eventId + "\" not sent");
        return;
    }
    if (attributes)
        tj->TJCustomEvent(eventId, *attributes);
    else
        tj->TJCustomEvent(eventId);
}
std::string Prefixed(const char* suffix) { return std::string(TJ::playerprefs_name) + suffix; }
}  // namespace

// A player with no stored level gets 0, and the level events then report "0".
int TJ::Level() { return ZqPrefsCache::GetInt(kLevelKey, 0); }
void TJ::SetLevel(int value) { ZqPrefsCache::SetInt(kLevelKey, value); }

void TJ::App_loading_show() { Send("app_loading_show"); }
void TJ::App_home_show() { Send("app_home_show"); }

void TJ::Ad_video_ready(const std::string& name) {
    const Zq::StringPairs attributes{{"ad_pos", name}};
    Send("ad_video_ready", &attributes);
}

// Reports a running total, not a single purchase. With no stored value the count becomes 1, is
// saved, and goes out as attribute "1"; the next call sends "2". Saving comes first, so the count
// advances even when Send finds no manager.
void TJ::ShopEvent(const std::string& key, const char* attribute) {
    const int count = ZqPrefsCache::GetInt(key, 0) + 1;
    ZqPrefsCache::SetInt(key, count);
    const Zq::StringPairs attributes{{attribute, std::to_string(count)}};
    Send("self_shop", &attributes);
}

// The suffixes are joined to the prefix as written, giving "tarnholme_self_shop_gun" here and
// "tarnholmeself_shop_money" below. They are the keys of saved counts, so changing one starts that
// count again from 1.
void TJ::self_shop_gun() { ShopEvent(Prefixed("_self_shop_gun"), "gun"); }
void TJ::self_shop_money() { ShopEvent(Prefixed("self_shop_money"), "money"); }
void TJ::self_shop_skin() { ShopEvent(Prefixed("self_shop_skin"), "skin"); }
void TJ::self_shop_pet() { ShopEvent(Prefixed("self_shop_pet"), "pet"); }
void TJ::self_shop_charm() { ShopEvent(Prefixed("self_shop_charm"), "charm"); }

namespace {
// Returns null after the warning, and the level methods below then skip just the send; their
// GameLog line is written either way.
Zq::TjManager* Tj() {
    Zq::TjManager* tj = Zq::TjManager::Instance();
    if (!tj) engine::Debug::LogWarning("TJ: the statistics facade has ended; level event not sent");
    return tj;
}
}  // namespace

void TJ::StartLevel() {
    // The level is read once, so the event and the log line carry the same number.
    const std::string level = std::to_string(Level());
    if (auto* tj = Tj()) tj->StartLevel(level);
    GameLog::Log("StartLevel--------" + level);
}

void TJ::FailLevel() {
    const std::string level = std::to_string(Level());
    // The backend's call takes a score as well; the empty text fills that place, here and in
    // FinishLevel.
    if (auto* tj = Tj()) tj->FailLevel(level, "");
    GameLog::Log("FailLevel--------" + level);
}

void TJ::FinishLevel() {
    const std::string level = std::to_string(Level());
    if (auto* tj = Tj()) tj->FinishLevel(level, "");
    GameLog::Log("FinishLevel--------" + level);
}

}  // namespace ZQTOOL

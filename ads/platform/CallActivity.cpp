/*
 * Answers debug and ad questions from two sources: in the editor mostly from the fields of a data
 * asset cached after its first load, elsewhere by named calls through AndroidBridge. The stored
 * video switch is separate, read from Prefs on either platform and combined with the menu answer.
 * DebugActive samples the menu answer once in Start and then holds its object to that sample.
 */
#include "ads/platform/CallActivity.h"

#include "ads/platform/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"

namespace ZQTOOL {

bool InEditor() { return engine::Application::platform() == engine::RuntimePlatform::LinuxEditor; }

namespace {
TrellDebug* LoadAsset(engine::Ref<TrellDebug>& holder) {
    if (TrellDebug* t = holder.get()) return t;
    if (!engine::Assets::Has(TrellDebug::kAssetName)) {
        // Shared by both holders, so a missing asset is reported once per run, while the lookup is
        // tried again on the next call because the holder stays empty.
        static bool warned = false;
        if (!warned) engine::Debug::LogWarning("TrellDebug: no data asset \"TRELLDebug\"; the editor flags read false");
        warned = true;
        return nullptr;
    }
    holder = engine::Assets::Get<TrellDebug>(TrellDebug::kAssetName);
    return holder.get();
}

bool Activity(const char* method) { return Zq::AndroidBridge::Instance().CallActivityFun<bool>(method); }
}  // namespace

TrellDebug* TrellDebug::Instance() { return LoadAsset(_Instance); }
TrellDebug* TrellDebugManager::ISADDEBUG() { return LoadAsset(_ISADDEBUG); }

bool CallActivity::DebugMenu() {
    if (InEditor()) {
        TrellDebug* t = TrellDebug::Instance();
        return t && t->IsMenu();
    }
    return Activity("ISDEBGMENU");
}

bool CallActivity::IsPingCe() {
    if (InEditor()) {
        TrellDebug* t = TrellDebug::Instance();
        return t && t->IsPingce();
    }
    return Activity("IsPingCe");
}

bool CallActivity::AdVideo() { return engine::Prefs::GetInt(kDebugVideoKey, 0) != 0; }

void CallActivity::SetAdVideo(bool on) {
    engine::Prefs::SetInt(kDebugVideoKey, on ? 1 : 0);
    engine::Prefs::Save();
}

// With DebugMenu true, AdVideo false and IsPingCe true, this is true while GetDebug is false.
bool CallActivity::IsAdDebug() { return (DebugMenu() && AdVideo()) || IsPingCe(); }
bool CallActivity::GetDebug() { return DebugMenu() && AdVideo(); }

std::string CallActivity::DebugVersions() {
    if (InEditor()) return "1.1.1.1.1.1";
    return Zq::AndroidBridge::Instance().CallActivityFun<std::string>("DebugVersions");
}

std::string CallActivity::GetEmial() {
    auto& bridge = Zq::AndroidBridge::Instance();
    if (Activity("GetEmailVivo"))
        return "客服邮箱:" + bridge.CallFun<std::string>("getConfigPlexaValue", {Zq::JavaValue::String("Email")});
    if (Activity("GetEmailOppo"))
        return "客服QQ:" + bridge.CallFun<std::string>("getConfigPlexaValue", {Zq::JavaValue::String("QQ")});
    return "";
}

bool CallActivity::GetOppoAd() {
    if (InEditor()) return false;
    return Activity("GETDRIVINGAD");
}

void DebugActive::Start() { debugState = CallActivity::DebugMenu(); }

void DebugActive::Update() {
    // Comparing first avoids a SetActive call on frames where the state already matches.
    if (gameObject()->activeSelf() != debugState) gameObject()->SetActive(debugState);
}

}  // namespace ZQTOOL

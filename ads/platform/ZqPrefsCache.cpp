/*
 * Serves preference reads from two process-wide maps, integers and texts apart, and asks the
 * engine store only on a miss. Writes go to the map, then the store, then a save, so later reads
 * see the new value without the store. The first use of the cache registers the reset hook that
 * empties both maps.
 */
#include "ads/platform/ZqPrefsCache.h"

#include <map>
#include <mutex>

#include "ads/platform/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace ZQTOOL {

namespace {
struct Cache {
    std::map<std::string, int, std::less<>> prefsInt;
    std::map<std::string, std::string, std::less<>> prefsStr;
};
Cache& State() {
    static Cache c;
    static std::once_flag once;
    // The store is swapped and wiped between runs of the engine; the cache must not outlive it.
    std::call_once(once, [] { engine::Engine::AddResetHook([] { ZqPrefsCache::Clear(); }); });
    return c;
}
}  // namespace

int ZqPrefsCache::GetInt(std::string_view key, int defaultValue) {
    auto& m = State().prefsInt;
    if (auto it = m.find(key); it != m.end()) return it->second;
    // The default is cached too: with the key absent, GetInt(key, 3) stores 3, and a later
    // GetInt(key, 5) still returns 3 until a set or Clear.
    const int v = engine::Prefs::GetInt(key, defaultValue);
    m.emplace(std::string(key), v);
    return v;
}

void ZqPrefsCache::SetInt(std::string_view key, int value) {
    auto& m = State().prefsInt;
    m.insert_or_assign(std::string(key), value);
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Save();
}

std::string ZqPrefsCache::GetStr(std::string_view key, std::string_view defaultValue) {
    auto& m = State().prefsStr;
    if (auto it = m.find(key); it != m.end()) return it->second;
    std::string v = engine::Prefs::GetString(key, defaultValue);
    m.emplace(std::string(key), v);
    return v;
}

void ZqPrefsCache::SetStr(std::string_view key, std::string_view value) {
    auto& m = State().prefsStr;
    m.insert_or_assign(std::string(key), std::string(value));
    engine::Prefs::SetString(key, value);
    engine::Prefs::Save();
}

void ZqPrefsCache::Clear() {
    auto& c = State();
    c.prefsInt.clear();
    c.prefsStr.clear();
}

bool GameLog::LogEnable() {
    // Answered before the bridge is touched, so logging in the editor needs no activity.
    if (engine::Application::platform() == engine::RuntimePlatform::LinuxEditor) return true;
    return Zq::AndroidBridge::Instance().CallActivityFun<bool>("LOGENABLE");
}

void GameLog::Log(std::string_view message) {
    // Asked per message, so on the device each one costs a bridge call, even when dropped.
    if (!LogEnable()) return;
    engine::Debug::Log("<color=yellow>" + std::string(message) + "</color>");
}

}  // namespace ZQTOOL

/*
 * Holds the application-wide state: data folder, language, platform, version, and the pause, focus
 * and quit flags with their handlers. It all lives in one AppState reached through State().
 * Optional fields are overrides, and their getters fall back to the environment, the machine or
 * the build while they are unset. Changes to pause, focus and quit store the flag first and then
 * raise the matching handlers. Nothing here takes a lock, so calls must not race between threads.
 */
#include "engine/Application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/utsname.h>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Debug.h"
#include "engine/Format.h"

#ifndef IRONVALE_VERSION
// Used when the build does not define the version itself. SetVersion can still replace it at run
// time.
#define IRONVALE_VERSION "0.1"
#endif

namespace engine {
namespace {

// SystemLanguageFromCode compares `code` with a lowercased language part that has no region, so
// plain codes must be lowercase. The two zh entries with a region are reached through its zh
// branch instead.
struct LanguageInfo {
    SystemLanguage language;
    const char* code;
    const char* name;
};

// Unknown must stay last, because Info returns the last entry for a value it does not find. The
// size has to match the number of entries: spare slots would hold null code and name pointers.
constexpr std::array<LanguageInfo, 44> kLanguages = {{
    {SystemLanguage::Afrikaans, "af", "Afrikaans"},       {SystemLanguage::Arabic, "ar", "Arabic"},
    {SystemLanguage::Basque, "eu", "Basque"},             {SystemLanguage::Belarusian, "be", "Belarusian"},
    {SystemLanguage::Bulgarian, "bg", "Bulgarian"},       {SystemLanguage::Catalan, "ca", "Catalan"},
    {SystemLanguage::Chinese, "zh", "Chinese"},           {SystemLanguage::Czech, "cs", "Czech"},
    {SystemLanguage::Danish, "da", "Danish"},             {SystemLanguage::Dutch, "nl", "Dutch"},
    {SystemLanguage::English, "en", "English"},           {SystemLanguage::Estonian, "et", "Estonian"},
    {SystemLanguage::Faroese, "fo", "Faroese"},           {SystemLanguage::Finnish, "fi", "Finnish"},
    {SystemLanguage::French, "fr", "French"},             {SystemLanguage::German, "de", "German"},
    {SystemLanguage::Greek, "el", "Greek"},               {SystemLanguage::Hebrew, "he", "Hebrew"},
    {SystemLanguage::Hungarian, "hu", "Hungarian"},       {SystemLanguage::Icelandic, "is", "Icelandic"},
    {SystemLanguage::Indonesian, "id", "Indonesian"},     {SystemLanguage::Italian, "it", "Italian"},
    {SystemLanguage::Japanese, "ja", "Japanese"},         {SystemLanguage::Korean, "ko", "Korean"},
    {SystemLanguage::Latvian, "lv", "Latvian"},           {SystemLanguage::Lithuanian, "lt", "Lithuanian"},
    {SystemLanguage::Norwegian, "no", "Norwegian"},       {SystemLanguage::Polish, "pl", "Polish"},
    {SystemLanguage::Portuguese, "pt", "Portuguese"},     {SystemLanguage::Romanian, "ro", "Romanian"},
    {SystemLanguage::Russian, "ru", "Russian"},           {SystemLanguage::SerboCroatian, "sh", "Serbo-Croatian"},
    {SystemLanguage::Slovak, "sk", "Slovak"},             {SystemLanguage::Slovenian, "sl", "Slovenian"},
    {SystemLanguage::Spanish, "es", "Spanish"},           {SystemLanguage::Swedish, "sv", "Swedish"},
    {SystemLanguage::Thai, "th", "Thai"},                 {SystemLanguage::Turkish, "tr", "Turkish"},
    {SystemLanguage::Ukrainian, "uk", "Ukrainian"},       {SystemLanguage::Vietnamese, "vi", "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "zh-CN", "Chinese (Simplified)"},
    {SystemLanguage::ChineseTraditional, "zh-TW", "Chinese (Traditional)"},
    {SystemLanguage::Hindi, "hi", "Hindi"},               {SystemLanguage::Unknown, "", "Unknown"},
}};

const LanguageInfo& Info(SystemLanguage language) {
    for (const auto& l : kLanguages)
        if (l.language == language) return l;
    return kLanguages.back();
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

using Handler = std::variant<std::function<void(bool)>, std::function<void()>>;
// The kind fixes which variant alternative an entry holds: Pause and Focus take a bool, Quit takes
// nothing. The std::get calls in the raising methods rely on this and would throw on a mismatch.
enum class HandlerKind { Pause, Focus, Quit };

struct HandlerEntry {
    int id;
    HandlerKind kind;
    Handler handler;
};

// The initial values here are also what ResetForTests restores.
struct AppState {
    std::optional<std::string> dataPath;
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
    std::vector<HandlerEntry> handlers;
    int nextHandlerId = 1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<SystemLanguage> language;
    std::optional<std::string> operatingSystem;
    std::optional<RuntimePlatform> platform;
    std::string version = IRONVALE_VERSION;
    int targetFrameRate = -1;
};

AppState& State() {
    static AppState state;
    return state;
}

int AddHandler(HandlerKind kind, Handler handler) {
    auto& s = State();
    // Ids start at 1 and are not reused after a removal, so an old id cannot hit a newer handler.
    const int id = s.nextHandlerId++;
    s.handlers.push_back({id, kind, std::move(handler)});
    return id;
}

// Calls the handlers of one kind that exist when the raise starts and still exist when their turn comes.
template <class Call>
void Raise(HandlerKind kind, Call call) {
    // Ids are collected instead of iterators, since a handler may add or remove entries and so
    // move the vector's contents. With handlers 1, 2 and 3, if 1 removes 2 and adds 4, this raise
    // calls 1 and 3 only.
    std::vector<int> ids;
    for (const auto& e : State().handlers)
        if (e.kind == kind) ids.push_back(e.id);
    for (int id : ids) {
        auto& list = State().handlers;
        auto it = std::find_if(list.begin(), list.end(), [id](const HandlerEntry& e) { return e.id == id; });
        if (it == list.end()) continue;
        Handler copy = it->handler;  // the handler may remove itself
        call(copy);
    }
}

// Decided at compile time. SetPlatform can override the result for callers of platform().
RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string MachineOperatingSystem() {
    utsname u{};
    // On success the text is the system name and release, such as "Linux 6.1.0".
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

// Tries XDG_DATA_HOME, then HOME, then the working directory. For example, HOME=/home/me without
// XDG_DATA_HOME gives /home/me/.local/share/ironvale. The folder is only named here, not created.
std::filesystem::path DefaultDataPath() {
    namespace fs = std::filesystem;
    // Relative values are ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "ironvale";
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "ironvale";
    // With the error_code overload an unreadable working directory does not throw; the result is
    // then the relative path ./ironvale-data.
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return (ec ? fs::path(".") : cwd) / "ironvale-data";
}
}  // namespace

// Case does not matter, and '_' counts as '-'. "tr_TR.UTF-8" is cut to "tr_TR", becomes "tr-tr",
// and its language part "tr" finds Turkish. When a separator is missing, find returns npos and
// substr keeps the whole text.
SystemLanguage SystemLanguageFromCode(std::string_view code) {
    // Drop the encoding and modifier: "tr_TR.UTF-8@euro" -> "tr_TR".
    code = code.substr(0, std::min(code.find('.'), code.find('@')));
    std::string lower = Lower(code);
    std::replace(lower.begin(), lower.end(), '_', '-');
    const std::string language = lower.substr(0, lower.find('-'));
    // Reached for empty input and for text such as ".UTF-8". It also keeps an empty code from
    // matching the Unknown entry in the table.
    if (language.empty()) return SystemLanguage::Unknown;
    if (language == "zh") {
        bool traditional = false, simplified = false, anyTag = false;
        // Index 3 is just past "zh-", and the size test skips the loop for a bare "zh". In
        // "zh-hant-hk" the tags are "hant" (3 to 7) and "hk" (8 to 10), then start = 11 ends the
        // loop. A trailing hyphen, as in "zh-", gives an empty tag that does not count, so the
        // result is plain Chinese.
        for (std::size_t start = 3; start < lower.size() + 1 && lower.size() > 2;) {
            const std::size_t end = std::min(lower.find('-', start), lower.size());
            const std::string tag = lower.substr(start, end - start);
            anyTag |= !tag.empty();
            simplified |= tag == "hans";
            traditional |= tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo";
            start = end + 1;
        }
        // From here on, any tag outside the traditional list, such as "cn" or "sg", leads to
        // Simplified.
        if (!anyTag) return SystemLanguage::Chinese;
        // The script outranks the region: zh-Hans-HK is Simplified.
        return traditional && !simplified ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // Older and alternative codes for the same languages.
    if (language == "nb" || language == "nn") return SystemLanguage::Norwegian;
    if (language == "iw") return SystemLanguage::Hebrew;
    if (language == "in") return SystemLanguage::Indonesian;
    if (language == "sr" || language == "hr" || language == "bs") return SystemLanguage::SerboCroatian;
    for (const auto& l : kLanguages)
        if (language == l.code) return l.language;
    return SystemLanguage::Unknown;
}

// Unknown gives an empty code, while its name is "Unknown".
std::string SystemLanguageCode(SystemLanguage language) { return Info(language).code; }
std::string SystemLanguageName(SystemLanguage language) { return Info(language).name; }

// Only reports the path; persistentDataPath is the one that creates the folder.
std::string Application::configuredDataPath() {
    auto& s = State();
    return s.dataPath ? *s.dataPath : DefaultDataPath().string();
}

std::string Application::persistentDataPath() {
    const std::filesystem::path path = configuredDataPath();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is logged and the path is still returned, so callers must handle files that will
    // not open. A folder that already exists is not an error.
    if (ec) Debug::LogWarning(Format("Application: cannot create the data folder {0}: {1}", path.string(), ec.message()));
    return path.string();
}

void Application::SetDataPath(const std::string& dir) { State().dataPath = dir; }

// Records the request and tells the handlers once; it does not end the process. The flag is set
// before the raise, so a handler that calls Quit again returns at once instead of recursing.
void Application::Quit() {
    auto& s = State();
    if (s.quitRequested) return;
    s.quitRequested = true;
    Raise(HandlerKind::Quit, [](Handler& h) { std::get<std::function<void()>>(h)(); });
}

bool Application::IsQuitRequested() { return State().quitRequested; }
bool Application::isPaused() { return State().paused; }
bool Application::isFocused() { return State().focused; }

void Application::SetPaused(bool paused) {
    auto& s = State();
    if (s.paused == paused) return;
    // Stored before the raise so that a handler asking isPaused() sees the new value.
    s.paused = paused;
    Raise(HandlerKind::Pause, [paused](Handler& h) { std::get<std::function<void(bool)>>(h)(paused); });
}

// The state starts out focused, so a first SetFocused(true) raises nothing.
void Application::SetFocused(bool focused) {
    auto& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    Raise(HandlerKind::Focus, [focused](Handler& h) { std::get<std::function<void(bool)>>(h)(focused); });
}

int Application::AddPauseHandler(std::function<void(bool)> handler) {
    return AddHandler(HandlerKind::Pause, std::move(handler));
}
int Application::AddFocusHandler(std::function<void(bool)> handler) {
    return AddHandler(HandlerKind::Focus, std::move(handler));
}
int Application::AddQuitHandler(std::function<void()> handler) { return AddHandler(HandlerKind::Quit, std::move(handler)); }

void Application::RemoveHandler(int id) {
    // Ids are shared by all three kinds, so one method serves them all. An id that is not in the
    // list removes nothing.
    std::erase_if(State().handlers, [id](const HandlerEntry& e) { return e.id == id; });
}

NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability value) { State().reachability = value; }

// LANG is read again on each call while no language has been set, and nothing is cached. An
// override of Unknown counts as set and hides LANG.
SystemLanguage Application::systemLanguage() {
    auto& s = State();
    if (s.language) return *s.language;
    const char* lang = std::getenv("LANG");
    return lang ? SystemLanguageFromCode(lang) : SystemLanguage::Unknown;
}

std::string Application::systemLanguageCode() { return SystemLanguageCode(systemLanguage()); }

void Application::SetSystemLanguage(std::string_view code) {
    const SystemLanguage language = SystemLanguageFromCode(code);
    if (language == SystemLanguage::Unknown)
        Debug::LogWarning(Format("Application: unknown language code \"{0}\"", code));
    // Stored even when the code was not recognised; the warning above is the only sign of it.
    State().language = language;
}

std::string Application::operatingSystem() {
    auto& s = State();
    // Queried once and then kept in the same field that SetOperatingSystem writes, so a later
    // override still wins.
    if (!s.operatingSystem) s.operatingSystem = MachineOperatingSystem();
    return *s.operatingSystem;
}
void Application::SetOperatingSystem(std::string text) { State().operatingSystem = std::move(text); }

RuntimePlatform Application::platform() {
    auto& s = State();
    return s.platform ? *s.platform : BuildPlatform();
}
void Application::SetPlatform(RuntimePlatform value) { State().platform = value; }
// Goes through platform(), so a value from SetPlatform changes this answer too.
bool Application::isMobilePlatform() {
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() { return State().version; }
void Application::SetVersion(std::string text) { State().version = std::move(text); }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

// Drops every handler and restarts ids at 1. Ids handed out earlier must not be used afterwards,
// as they could then remove a new handler.
void Application::ResetForTests() { State() = AppState(); }

}  // namespace engine

#pragma once
// The running application as the game sees it: data folder, quit, pause and focus, the network,
// the system language and the platform. Desktop and headless builds set these from options.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown
};

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

// "tr", "tr-TR", "tr_TR.UTF-8", "zh-CN", "zh_Hant_TW", ... (case does not matter); Unknown when the
// language is not one the enum names. Plain "zh" is Chinese; a region or script picks the variant.
SystemLanguage SystemLanguageFromCode(std::string_view code);
// "en", "tr", "zh-CN" (Simplified), "zh-TW" (Traditional), "zh" (Chinese); "" for Unknown.
std::string SystemLanguageCode(SystemLanguage language);
// "English", "Chinese (Simplified)", ...
std::string SystemLanguageName(SystemLanguage language);

class Application {
public:
    // $XDG_DATA_HOME/ironvale or ~/.local/share/ironvale unless SetDataPath chose another folder;
    // created on first use.
    static std::string persistentDataPath();
    // The same folder without creating it, for callers that create it only where they open a file.
    static std::string configuredDataPath();
    static void SetDataPath(const std::string& dir);

    // The first call marks the quit and runs the quit handlers; later calls do nothing.
    static void Quit();
    static bool IsQuitRequested();

    static bool isPaused();
    static bool isFocused();
    // Handlers run only when the state changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    // Handler ids are shared by the three lists; RemoveHandler takes any of them. A handler removed
    // while the others are being called is not called afterwards; one added then waits for the next.
    static int AddPauseHandler(std::function<void(bool)> handler);
    static int AddFocusHandler(std::function<void(bool)> handler);
    static int AddQuitHandler(std::function<void()> handler);
    static void RemoveHandler(int id);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);

    // From SetSystemLanguage, else the LANG environment variable.
    static SystemLanguage systemLanguage();
    static std::string systemLanguageCode();
    static void SetSystemLanguage(std::string_view code);

    static std::string operatingSystem();
    static void SetOperatingSystem(std::string text);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static bool isMobilePlatform();
    static std::string version();
    static void SetVersion(std::string text);

    // -1: the platform's default rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Back to the start-up state: no handlers, nothing overridden, nothing requested.
    static void ResetForTests();
};

}  // namespace engine

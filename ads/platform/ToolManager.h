#pragma once
// The SDK's tool facade "Zq.ToolManager": vibration, toast, app exit, key switch, the form POST
// over HTTP and small helpers. The POST logs the address without its query and only the sizes of
// what it sends and receives.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/ZqSingleton.h"
#include "engine/Routine.h"

namespace Zq {

using TextCallback = std::function<void(const std::string&)>;

class ToolBase {
public:
    virtual ~ToolBase() = default;
    virtual void init() {}
    virtual void ShockPhone() {}
    virtual void ShockPhoneTime(std::int64_t) {}
    virtual void ApplicationExit() {}
    virtual void SetKeyEnable() {}
    virtual void ShowToast(const std::string&) {}
    // Not started; an invalid routine in the base.
    virtual engine::Routine Request(std::string, std::string, TextCallback, TextCallback) { return {}; }
    virtual std::string HexUnicodeToStr(const std::string&) { return ""; }
    virtual engine::Routine StreamRequest(std::string, std::string, std::string, TextCallback, TextCallback) {
        return {};
    }
};

class ToolAndroid : public ToolBase {
public:
    void ShockPhone() override;
    void ShockPhoneTime(std::int64_t millseconds) override;
    void ApplicationExit() override;
    void SetKeyEnable() override;
    void ShowToast(const std::string& str) override;
    engine::Routine Request(std::string url, std::string requestParams, TextCallback onSuccess,
                            TextCallback onError) override;
};

class ToolManager : public Extend::MonoSingleton<ToolManager, ToolBase> {
public:
    void init() override;

    void ShockPhone();
    void ShockPhoneTime(std::int64_t millseconds);
    void ApplicationExit();
    void SetKeyEnable();
    void ShowToast(const std::string& str);

    // The POST routine, not started.
    engine::Routine Request(std::string url, std::string requestParams, TextCallback onSuccess, TextCallback onError);
    // Starts the POST on this object. Success only for status 200 with a body; anything else,
    // including a time-out, goes to onError. A platform without it answers onError at once.
    void HttpRequest(std::string url, std::string requestParams, TextCallback onSuccess, TextCallback onError);
    engine::Routine StreamRequest(std::string url, std::string requestParams, std::string tag, TextCallback onSuccess,
                                  TextCallback onError);
    // No stream request exists on this platform: onError is told at once and nothing is sent.
    void HttpStreamRequest(std::string url, std::string value, std::string tag, TextCallback onSuccess,
                           TextCallback onError);
    std::string HexUnicodeToStr(const std::string& json);

    // Whole-transfer limit of the POST, in seconds (10 by default).
    static void SetRequestTimeout(double seconds);
    static double RequestTimeout();
    static const char* ContentTypeFor(const std::string& url);

    static std::string DictionaryToJson(const std::map<std::string, std::string>& dict);
    static std::string DictionaryToJson(const StringPairs& dict);
    // True for a JSON object.
    static bool IsJson(const std::string& jsonString);

private:
    ToolBase& Impl();
};

}  // namespace Zq

#include "ads/platform/ToolManager.h"

#include "ads/platform/CoreManager.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "platform/http/HttpClient.h"

namespace Zq {

namespace {
AndroidBridge& Bridge() { return AndroidBridge::Instance(); }

double& TimeoutSetting() {
    static double seconds = 10;
    return seconds;
}

void HttpLog(const std::string& msg) {
    if (CoreManager* core = CoreManager::Instance()) core->Log("HttpRequest", msg);
}

std::string Bytes(std::size_t n) { return "(" + std::to_string(n) + " bytes)"; }

void Once(TextCallback& cb, const std::string& text) {
    TextCallback call = std::move(cb);
    cb = nullptr;
    if (call) call(text);
}

// Aborts the transfer when the routine is dropped before its reply (its object went away).
struct TransferGuard {
    platform::HttpHandle handle;
    ~TransferGuard() {
        if (handle && !platform::HttpClient::IsDone(handle)) platform::HttpClient::Cancel(handle);
    }
};

engine::Routine PostRoutine(std::string url, std::string requestParams, TextCallback onSuccess, TextCallback onError) {
    HttpLog("HttpRequest url = " + platform::HttpClient::LoggableUrl(url) + "     requestParams = " +
            Bytes(requestParams.size()));
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = url;
    request.body = std::move(requestParams);
    request.contentType = ToolManager::ContentTypeFor(url);
    request.timeoutSeconds = ToolManager::RequestTimeout();
    TransferGuard guard{platform::HttpClient::Send(std::move(request))};
    co_await platform::HttpClient::Await(guard.handle);
    const platform::HttpResponse response = platform::HttpClient::Result(guard.handle);
    const bool httpError = response.IsHttpError();
    if (!response.Ok() || httpError) {
        const std::string error = response.Ok() ? "HTTP " + std::to_string(response.status) : response.error;
        HttpLog("HttpRequest NetworkError response: " + (response.timedOut ? std::string("timed out") : error) +
                ", isHttpError: " + (httpError ? "true" : "false"));
        Once(onError, error);
        co_return;
    }
    HttpLog("HttpRequest responseCode:" + std::to_string(response.status) + "   response: " +
            Bytes(response.body.size()));
    if (response.status == 200 && !response.body.empty())
        Once(onSuccess, response.body);
    else
        Once(onError, response.body);
}
}  // namespace

void ToolAndroid::ShockPhone() { Bridge().CallFun("shockPhone"); }
void ToolAndroid::ShockPhoneTime(std::int64_t millseconds) {
    Bridge().CallFun("shockPhoneTime", {JavaValue::Long(millseconds)});
}
void ToolAndroid::ApplicationExit() { Bridge().CallFun("applicationExit"); }
void ToolAndroid::SetKeyEnable() { Bridge().CallFun("setKeyEnable"); }
void ToolAndroid::ShowToast(const std::string& str) { Bridge().CallFun("showToast", {JavaValue::String(str)}); }
engine::Routine ToolAndroid::Request(std::string url, std::string requestParams, TextCallback onSuccess,
                                     TextCallback onError) {
    return PostRoutine(std::move(url), std::move(requestParams), std::move(onSuccess), std::move(onError));
}

void ToolManager::init() {
    if (mInterface) return;
    mInterface = std::make_unique<ToolAndroid>();
    mInterface->init();
}

ToolBase& ToolManager::Impl() {
    if (!mInterface) init();
    return *mInterface;
}

void ToolManager::ShockPhone() { Impl().ShockPhone(); }
void ToolManager::ShockPhoneTime(std::int64_t millseconds) { Impl().ShockPhoneTime(millseconds); }
void ToolManager::ApplicationExit() { Impl().ApplicationExit(); }
void ToolManager::SetKeyEnable() { Impl().SetKeyEnable(); }
void ToolManager::ShowToast(const std::string& str) { Impl().ShowToast(str); }

engine::Routine ToolManager::Request(std::string url, std::string requestParams, TextCallback onSuccess,
                                     TextCallback onError) {
    return Impl().Request(std::move(url), std::move(requestParams), std::move(onSuccess), std::move(onError));
}

void ToolManager::HttpRequest(std::string url, std::string requestParams, TextCallback onSuccess,
                              TextCallback onError) {
    engine::Routine routine = Request(std::move(url), std::move(requestParams), onSuccess, onError);
    if (!routine.Valid()) {
        engine::Debug::LogWarning("ToolManager HttpRequest: no request on this platform");
        Once(onError, "no request on this platform");
        return;
    }
    StartCoroutine(std::move(routine));
}

engine::Routine ToolManager::StreamRequest(std::string url, std::string requestParams, std::string tag,
                                           TextCallback onSuccess, TextCallback onError) {
    return Impl().StreamRequest(std::move(url), std::move(requestParams), std::move(tag), std::move(onSuccess),
                                std::move(onError));
}

void ToolManager::HttpStreamRequest(std::string url, std::string value, std::string tag, TextCallback onSuccess,
                                    TextCallback onError) {
    engine::Routine routine =
        StreamRequest(std::move(url), std::move(value), std::move(tag), onSuccess, onError);
    if (!routine.Valid()) {
        engine::Debug::LogWarning("ToolManager HttpStreamRequest: no stream request on this platform; nothing sent");
        Once(onError, "no stream request on this platform");
        return;
    }
    StartCoroutine(std::move(routine));
}

std::string ToolManager::HexUnicodeToStr(const std::string& json) { return Impl().HexUnicodeToStr(json); }

void ToolManager::SetRequestTimeout(double seconds) { TimeoutSetting() = seconds > 0 ? seconds : 10; }
double ToolManager::RequestTimeout() { return TimeoutSetting(); }

const char* ToolManager::ContentTypeFor(const std::string& url) {
    return url.find("postLittleGameData") != std::string::npos ? "application/octet-stream"
                                                               : "application/x-www-form-urlencoded";
}

std::string ToolManager::DictionaryToJson(const std::map<std::string, std::string>& dict) {
    return DictionaryToJson(StringPairs(dict.begin(), dict.end()));
}

std::string ToolManager::DictionaryToJson(const StringPairs& dict) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [k, v] : dict) object[k] = v;
    return engine::DumpJson(object);
}

bool ToolManager::IsJson(const std::string& jsonString) {
    auto json = engine::ParseJson(jsonString);
    return json && json->is_object();
}

}  // namespace Zq

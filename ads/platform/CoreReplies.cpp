#include "ads/platform/CoreReplies.h"

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/NativeReply.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Scene.h"

namespace Zq {

namespace {
constexpr const char* kTag = "CoreManager";

std::string Size(const std::string& text) { return "(" + std::to_string(NativeReply::Characters(text)) + " chars)"; }
std::string FieldsOf(const std::vector<std::string>& f) { return "(" + std::to_string(f.size()) + " fields)"; }
}  // namespace

const std::vector<ReplyMethod>& CoreReplies::Table() {
    static const std::vector<ReplyMethod> table{
        {"GetGameConfigCallBack", 1, ReplyMatch::Slot, "getGameConfigCallFun", &CoreReplies::GetGameConfigCallBack},
        {"GetSceneNameCallBack", 0, ReplyMatch::None, "", &CoreReplies::GetSceneNameCallBack},
        {"CDKeyCallBack", 3, ReplyMatch::Slot, "cdKeyCallFun", &CoreReplies::CDKeyCallBack},
        {"GetQuestionDataCallBack", 2, ReplyMatch::Queue, "dicQuestionFunc", &CoreReplies::GetQuestionDataCallBack},
        {"GetSurveyDataCallBack", 2, ReplyMatch::Queue, "dicSurveyFunc", &CoreReplies::GetSurveyDataCallBack},
        {"ApkUpdateCallBack", 1, ReplyMatch::Slot, "apkUpdateCallback", &CoreReplies::ApkUpdateCallBack},
        {"ReportUserDataCallBack", 3, ReplyMatch::Queue, "reportUserDataCallback", &CoreReplies::ReportUserDataCallBack},
        {"DataCallBack", 1, ReplyMatch::Slot, "dataCallFun", &CoreReplies::DataCallBack},
        {"AuthCertifyCallBack", 3, ReplyMatch::Slot, "authCertifyCallBack", &CoreReplies::AuthCertifyCallBack},
        {"RequestPermissionsCallBack", 1, ReplyMatch::Slot, "requestPermissionCallBack",
         &CoreReplies::RequestPermissionsCallBack},
        {"QuestionnaireCallBack", 1, ReplyMatch::Slot, "_surveyCallback", &CoreReplies::QuestionnaireCallBack},
        {"AccountLevelCallBack", 1, ReplyMatch::Slot, "_accountLevelCallBack,_accountInfoCallBack",
         &CoreReplies::AccountLevelCallBack},
        {"PushCallBack", 3, ReplyMatch::Push, "_pushCallBack", &CoreReplies::PushCallBack},
    };
    return table;
}

const ReplyMethod* CoreReplies::Find(std::string_view method) {
    for (const auto& m : Table())
        if (method == m.name) return &m;
    return nullptr;
}

bool CoreReplies::Dispatch(std::string_view method, const std::string& text) {
    const ReplyMethod* m = Find(method);
    if (!m) return false;
    (this->*(m->handle))(text);
    return true;
}

void CoreReplies::NativeLog(const std::string& msg) {
    AndroidBridge::Instance().CallFun("d", {JavaValue::String(kTag), JavaValue::String(msg)});
}

CoreReplies::FifoQueues& CoreReplies::QueueOf(Queue q) {
    switch (q) {
        case Queue::Question: return dicQuestionFunc;
        case Queue::Survey: return dicSurveyFunc;
        case Queue::ReportUserData: return reportUserDataCallback;
    }
    return dicQuestionFunc;
}
const CoreReplies::FifoQueues& CoreReplies::QueueOf(Queue q) const { return const_cast<CoreReplies*>(this)->QueueOf(q); }

void CoreReplies::Enqueue(Queue queue, const std::string& action, ResultCallback cb) {
    QueueOf(queue)[action].push_back(std::move(cb));
}

std::size_t CoreReplies::Waiting(Queue queue, const std::string& action) const {
    const auto& q = QueueOf(queue);
    auto it = q.find(action);
    return it == q.end() ? 0 : it->second.size();
}

bool CoreReplies::AddPushCallback(const std::string& key, PushCallback cb) {
    if (_pushCallBack.count(key)) {
        engine::Debug::LogError("CoreManager: a \"" + key + "\" push request is already waiting");
        return false;
    }
    _pushCallBack[key] = std::move(cb);
    return true;
}

void CoreReplies::Clear() { *this = CoreReplies(); }

std::optional<std::int32_t> CoreReplies::MapCDKeyCode(const std::string& code) {
    static const std::map<std::string, std::string> mapped{{"-1", "406"}, {"0", "408"}, {"1", "200"},
                                                           {"2", "407"}, {"3", "401"}, {"4", "404"}};
    auto it = mapped.find(code);
    return NativeReply::WholeNumber(it != mapped.end() ? it->second : code);
}

void CoreReplies::GetGameConfigCallBack(const std::string& text) {
    BoolCallback cb = std::move(getGameConfigCallFun);
    getGameConfigCallFun = nullptr;
    if (cb) cb(text == "0");
}

void CoreReplies::GetSceneNameCallBack(const std::string&) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string name = scene ? scene->name() : std::string();
    AndroidBridge::Instance().CallFun("setSceneName", {JavaValue::String(name)});
    NativeLog("scene name = " + name);
}

void CoreReplies::CDKeyCallBack(const std::string& text) {
    const auto f = NativeReply::Split(text, 3);
    NativeLog("CoreManager CDKey param = " + FieldsOf(f));
    if (!cdKeyCallFun || f.size() < 2) return;
    NativeLog("CoreManager CDKey before code = " + f[1]);
    auto state = MapCDKeyCode(f[1]);
    if (!state) {
        engine::Debug::LogWarning("CoreManager CDKeyCallBack: code is not a whole number; reply dropped");
        return;
    }
    NativeLog("CoreManager CDKey after code = " + std::to_string(*state));
    CDKeyCallback cb = std::move(cdKeyCallFun);
    cdKeyCallFun = nullptr;
    cb(static_cast<CDKeyState>(*state), f[0], f.size() > 2 ? f[2] : std::string());
}

void CoreReplies::QueueReply(FifoQueues& queues, const std::string& text, const char* logPrefix) {
    const auto f = NativeReply::Split(text, 2);
    NativeLog(std::string(logPrefix) + f[0] + " " + (f.size() > 1 ? Size(f[1]) : std::string("(no info)")));
    if (f.size() < 2) return;
    auto it = queues.find(f[0]);
    if (it == queues.end() || it->second.empty()) return;
    ResultCallback cb = std::move(it->second.front());
    it->second.pop_front();
    const std::string& info = f[1];
    const bool ok = f[0] == "close" ? info != "0" : NativeReply::Characters(info) > 1;
    if (cb) cb(ok, info);
}

void CoreReplies::GetQuestionDataCallBack(const std::string& text) { QueueReply(dicQuestionFunc, text, "Question = "); }
void CoreReplies::GetSurveyDataCallBack(const std::string& text) { QueueReply(dicSurveyFunc, text, "Survey = "); }

void CoreReplies::ApkUpdateCallBack(const std::string& text) {
    NativeLog("CoreManager ApkUpdateCallBack info = " + Size(text));
    UpdateCallback cb = std::move(apkUpdateCallback);
    apkUpdateCallback = nullptr;
    if (cb) cb(UpdateInfo::Read(text));
}

void CoreReplies::ReportUserDataCallBack(const std::string& text) {
    const auto f = NativeReply::Split(text, 3);
    const std::string json = f.size() > 2 ? f[2] : std::string();
    NativeLog("CoreManager GameParam ReportUserDataCallBack info = " + f[0] + (f.size() > 1 ? "#" + f[1] : "") + " " +
              Size(json));
    if (f.size() < 2) return;
    auto it = reportUserDataCallback.find(f[0]);
    if (it == reportUserDataCallback.end() || it->second.empty()) return;
    ResultCallback cb = std::move(it->second.front());
    it->second.pop_front();
    if (!json.empty() && !engine::ParseJson(json))
        engine::Debug::Log("CoreManager GameParam ReportUserDataCallBack 返回的数据非json格式");
    if (cb) cb(f[1] != "false", json);
}

void CoreReplies::DataCallBack(const std::string& text) {
    TextCallback cb = std::move(dataCallFun);
    dataCallFun = nullptr;
    if (cb) cb(text);
}

void CoreReplies::AuthCertifyCallBack(const std::string& text) {
    const auto f = NativeReply::Split(text, 3);
    NativeLog("CoreManager AuthCertifyCallBack info = " + FieldsOf(f));
    if (!authCertifyCallBack || f.size() < 3) return;
    auto code = NativeReply::WholeNumber(f[0]);
    auto n = NativeReply::WholeNumber(f[2]);
    if (!code || !n) {
        engine::Debug::LogWarning("CoreManager AuthCertifyCallBack: fields are not whole numbers; reply dropped");
        return;
    }
    AuthCallback cb = std::move(authCertifyCallBack);
    authCertifyCallBack = nullptr;
    cb(*code, text, *n);
}

void CoreReplies::RequestPermissionsCallBack(const std::string& text) {
    NativeLog("RequestPermissionsCallBack ret: " + Size(text));
    if (IsBlank(text) || !requestPermissionCallBack) return;
    PermissionCallback cb = std::move(requestPermissionCallBack);
    requestPermissionCallBack = nullptr;
    const Permission p = Permission::Read(text);
    cb(p.status == 0, p);
}

void CoreReplies::QuestionnaireCallBack(const std::string& text) {
    const bool ok = text == "true";
    NativeLog(std::string("QuestionnaireCallBack info = ") + (ok ? "true" : "false"));
    BoolCallback cb = std::move(_surveyCallback);
    _surveyCallback = nullptr;
    if (cb) cb(ok);
}

void CoreReplies::AccountLevelCallBack(const std::string& text) {
    ResultCallback level = std::move(_accountLevelCallBack);
    AccountInfoCallback info = std::move(_accountInfoCallBack);
    _accountLevelCallBack = nullptr;
    _accountInfoCallBack = nullptr;
    if (text.empty()) {
        if (level) level(false, "-1");
        if (info) info(false, std::nullopt);
    } else if (text.find('{') != std::string::npos && text.find('}') != std::string::npos) {
        auto json = engine::ParseJson(text);
        const bool isObject = json && json->is_object();
        if (!isObject) engine::Debug::LogWarning("CoreManager AccountLevelCallBack: account info is not a JSON object");
        if (info) info(isObject, isObject ? json : std::nullopt);
    } else {
        if (level) level(true, text);
    }
}

void CoreReplies::PushCallBack(const std::string& text) {
    const auto f = NativeReply::Split(text, 3);
    engine::Debug::Log("PushCallBack info = " + f[0] + (f.size() > 1 ? "#" + f[1] : ""));
    if (f.size() < 2) return;
    auto it = _pushCallBack.find(f[0]);
    if (it == _pushCallBack.end()) return;
    auto code = NativeReply::WholeNumber(f[1]);
    if (!code) {
        engine::Debug::LogWarning("CoreManager PushCallBack: code is not a whole number; reply dropped");
        return;
    }
    PushCallback cb = std::move(it->second);
    _pushCallBack.erase(it);
    if (cb) cb(*code, f.size() > 2 ? f[2] : std::string());
}

}  // namespace Zq

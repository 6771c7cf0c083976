#pragma once
// The core facade's reply methods: callbacks that wait for a native answer, kept in single slots
// (a new request replaces the waiting one), in first-in-first-out queues per action, or in push
// entries (one per key). The facade component owns one CoreReplies and hands it the replies that
// the native side sends to the object "Zq.CoreManager".
//
// Reply texts are never logged whole: they can carry gift codes, tokens and account data.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/platform/SdkRecords.h"

namespace Zq {

class CoreReplies;

enum class ReplyMatch { Slot, Queue, Push, None };

struct ReplyMethod {
    const char* name;
    int fields;     // split count
    ReplyMatch match;
    const char* waits;  // the slot, queue or entry list it answers ("" for none)
    void (CoreReplies::*handle)(const std::string&);
};

class CoreReplies {
public:
    using BoolCallback = std::function<void(bool)>;
    using ResultCallback = std::function<void(bool ok, const std::string& info)>;
    using CDKeyCallback = std::function<void(CDKeyState, const std::string& first, const std::string& third)>;
    using UpdateCallback = std::function<void(const UpdateInfo&)>;
    using TextCallback = std::function<void(const std::string&)>;
    using AuthCallback = std::function<void(int code, const std::string& reply, int n)>;
    using PermissionCallback = std::function<void(bool granted, const Permission&)>;
    using AccountInfoCallback = std::function<void(bool ok, const std::optional<nlohmann::json>& info)>;
    using PushCallback = std::function<void(int code, const std::string& message)>;

    enum class Queue { Question, Survey, ReportUserData };

    // The reply methods in the order the native side knows them.
    static const std::vector<ReplyMethod>& Table();
    static const ReplyMethod* Find(std::string_view method);

    // Runs the reply method of that name; false when it is not one.
    bool Dispatch(std::string_view method, const std::string& text);

    // Registration, done before the native call.
    void SetGameConfigCallback(BoolCallback cb) { getGameConfigCallFun = std::move(cb); }
    void SetCDKeyCallback(CDKeyCallback cb) { cdKeyCallFun = std::move(cb); }
    void SetApkUpdateCallback(UpdateCallback cb) { apkUpdateCallback = std::move(cb); }
    void SetDataCallback(TextCallback cb) { dataCallFun = std::move(cb); }
    void SetAuthCertifyCallback(AuthCallback cb) { authCertifyCallBack = std::move(cb); }
    void SetRequestPermissionCallback(PermissionCallback cb) { requestPermissionCallBack = std::move(cb); }
    void SetSurveyCallback(BoolCallback cb) { _surveyCallback = std::move(cb); }
    void SetAccountLevelCallback(ResultCallback cb) { _accountLevelCallBack = std::move(cb); }
    void SetAccountInfoCallback(AccountInfoCallback cb) { _accountInfoCallBack = std::move(cb); }
    void Enqueue(Queue queue, const std::string& action, ResultCallback cb);
    // False (and an error line) while a callback of that key waits; the caller then sends nothing.
    bool AddPushCallback(const std::string& key, PushCallback cb);

    // What waits, for tests and the facade.
    std::size_t Waiting(Queue queue, const std::string& action) const;
    bool PushWaiting(const std::string& key) const { return _pushCallBack.count(key) > 0; }
    bool GameConfigWaiting() const { return static_cast<bool>(getGameConfigCallFun); }
    void Clear();

    // "-1"→406, "0"→408, "1"→200, "2"→407, "3"→401, "4"→404, others as they are; nothing when
    // the result is not a whole number.
    static std::optional<std::int32_t> MapCDKeyCode(const std::string& code);

    // The reply methods (one text argument each).
    void GetGameConfigCallBack(const std::string& text);
    void GetSceneNameCallBack(const std::string& text);
    void CDKeyCallBack(const std::string& text);
    void GetQuestionDataCallBack(const std::string& text);
    void GetSurveyDataCallBack(const std::string& text);
    void ApkUpdateCallBack(const std::string& text);
    void ReportUserDataCallBack(const std::string& text);
    void DataCallBack(const std::string& text);
    void AuthCertifyCallBack(const std::string& text);
    void RequestPermissionsCallBack(const std::string& text);
    void QuestionnaireCallBack(const std::string& text);
    void AccountLevelCallBack(const std::string& text);
    void PushCallBack(const std::string& text);

private:
    using FifoQueues = std::map<std::string, std::deque<ResultCallback>, std::less<>>;
    FifoQueues& QueueOf(Queue q);
    const FifoQueues& QueueOf(Queue q) const;
    void QueueReply(FifoQueues& queues, const std::string& text, const char* logPrefix);
    static void NativeLog(const std::string& msg);

    BoolCallback getGameConfigCallFun;
    CDKeyCallback cdKeyCallFun;
    UpdateCallback apkUpdateCallback;
    TextCallback dataCallFun;
    AuthCallback authCertifyCallBack;
    PermissionCallback requestPermissionCallBack;
    BoolCallback _surveyCallback;
    ResultCallback _accountLevelCallBack;
    AccountInfoCallback _accountInfoCallBack;
    FifoQueues dicQuestionFunc;
    FifoQueues dicSurveyFunc;
    FifoQueues reportUserDataCallback;
    std::map<std::string, PushCallback, std::less<>> _pushCallBack;
};

}  // namespace Zq

/*
 * Turns SDK JSON into records and records back into JSON. The Read functions share ReadRecord,
 * except Permission, which takes its members apart by hand because its list may be absent. Bad
 * input ends in default values and a log warning rather than an error for the caller.
 */
#include "ads/platform/SdkRecords.h"

#include "engine/Debug.h"
#include "engine/Json.h"

namespace Zq {

namespace {

// Blank text is a new record; broken text too, with a warning that names the record only (the
// text may carry account data).
template <class T>
T ReadRecord(std::string_view text, const char* what) {
    // The record starts with its defaults and is filled in place, so members that the reader
    // leaves alone keep them.
    T record;
    if (IsBlank(text)) return record;
    engine::JsonResult r = engine::FromJson(text, record);
    // Two cases are told apart: text that is no JSON at all, and JSON in which some members did
    // not fit.
    if (!r.parsed)
        engine::Debug::LogWarning(std::string("SDK record ") + what + ": unreadable JSON, using defaults");
    else if (!r.ok)
        engine::Debug::LogWarning(std::string("SDK record ") + what + ": some members of the wrong kind kept defaults");
    return record;
}

}  // namespace

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

UpdateInfo UpdateInfo::Read(std::string_view text) { return ReadRecord<UpdateInfo>(text, "UpdateInfo"); }
SafeArea SafeArea::Read(std::string_view text) { return ReadRecord<SafeArea>(text, "SafeArea"); }
std::string SafeArea::ToString() const { return engine::ToJson(*this); }

namespace {
// Carries the two plain members through the Fields mechanism, which Permission itself lacks. Its
// defaults must match those of Permission, because they are copied over unconditionally.
struct PermissionHead {
    std::int32_t requestCode = 0;
    std::int32_t status = -1;
    template <class V>
    void Fields(V& v) { v("requestCode", requestCode); v("status", status); }
};
}  // namespace

Permission Permission::Read(std::string_view text) {
    Permission p;
    if (IsBlank(text)) return p;
    auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) {
        engine::Debug::LogWarning("SDK record Permission: unreadable JSON, using defaults");
        return p;
    }
    PermissionHead head;
    engine::FromJsonValue(*json, head);
    p.requestCode = head.requestCode;
    p.status = head.status;
    // A missing or non-array "list" leaves the optional empty, while "[]" gives a present but
    // empty vector.
    if (auto it = json->find("list"); it != json->end() && it->is_array()) {
        std::vector<PermissionItem> items;
        engine::FromJsonValue(*it, items);
        p.list = std::move(items);
    }
    return p;
}

std::string PushBody::ToJson() const { return engine::ToJson(*this); }
std::string PushPolicy::ToJson() const { return engine::ToJson(*this); }
std::string GameSystemShareInfo::ToString() const { return engine::ToJson(*this); }
std::string Error::ToString() const { return engine::ToJson(*this); }
std::string SocialUserInfo::ToString() const { return engine::ToJson(*this); }

// Parses userInfo afresh on each call, so a caller reading many keys pays for each one.
std::string SocialUserInfo::GetValueByKey(std::string_view key) const {
    if (userInfo.empty()) return "";
    auto json = engine::ParseJson(userInfo);
    if (!json || !json->is_object()) return "";
    auto it = json->find(key);
    if (it == json->end()) return "";
    // A string comes back without quotes; other kinds come back as JSON text, so 5 gives "5" and
    // null gives "null".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace Zq

/*
 * Defines the plain data records of the SDK's JSON exchange. A record that takes part in
 * conversion has a Fields template that hands each JSON name and member to a visitor, so one list
 * serves both reading and writing. Records without Fields are either filled by hand, like
 * Permission, or only declared as data. Member initialisers double as the values used when the
 * JSON lacks a member.
 */
#pragma once
// Records the SDK exchanges with the game as JSON. Reading is tolerant: blank or broken text gives
// a new record, and a missing or mistyped member keeps its default.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zq {

// The numbers are written out, so reordering the names changes nothing. They are not contiguous:
// 200, then 401 to 408, then 505, so they cannot serve as array indexes.
enum class CDKeyState : std::int32_t {
    Success = 200,
    ParamError = 401,
    UnOperate = 402,
    Invalid = 403,
    NetError = 404,
    Used = 405,
    UnUse = 406,
    Repeat = 407,
    UnExist = 408,
    Busy = 505,
};

// Every member is text, including version and resultCode, so a comparison by number needs a
// conversion first.
struct UpdateInfo {
    std::string server, progressType, flag, downurl, domain, resultCode, notifyIcon, version, tips;
    template <class V>
    void Fields(V& v) {
        // The quoted names are the JSON keys. Renaming a member is free, but changing a quoted
        // name changes the exchanged format, and a member left out here is neither read nor
        // written.
        v("server", server); v("progressType", progressType); v("flag", flag); v("downurl", downurl);
        v("domain", domain); v("resultCode", resultCode); v("notifyIcon", notifyIcon); v("version", version);
        v("tips", tips);
    }
    static UpdateInfo Read(std::string_view text);
};

struct SafeArea {
    // All four sides start at 0, so a blank reply gives an area with no insets.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    template <class V>
    void Fields(V& v) { v("left", left); v("top", top); v("right", right); v("bottom", bottom); }
    static SafeArea Read(std::string_view text);
    std::string ToString() const;
};

struct PermissionItem {
    std::string permission;
    // Starts at -1 so that an item without this member does not read as 0.
    std::int32_t grantResult = -1;
    template <class V>
    void Fields(V& v) { v("permission", permission); v("grantResult", grantResult); }
};

// Has no Fields because of the optional list; a new member must be added by hand in Read.
struct Permission {
    std::int32_t requestCode = 0;
    std::int32_t status = -1;  // 0: granted
    // Empty when the reply had no usable list, which differs from a list with no items.
    std::optional<std::vector<PermissionItem>> list;
    static Permission Read(std::string_view text);
};

struct Msg {
    std::string title, subtitle, body, img;
    template <class V>
    void Fields(V& v) { v("title", title); v("subtitle", subtitle); v("body", body); v("img", img); }
};

// Nests Msg under "msg"; the visitor reaches its members through Msg's own Fields.
struct PushBody {
    Msg msg;
    // A map holds each key once and in sorted order, so the order of insertion is lost.
    std::map<std::string, std::string> extra;
    template <class V>
    void Fields(V& v) { v("msg", msg); v("extra", extra); }
    std::string ToJson() const;
};

struct PushPolicy {
    std::string start_time;
    template <class V>
    void Fields(V& v) { v("start_time", start_time); }
    std::string ToJson() const;
};

// Records of the SDK that the game neither reads nor writes; absent members are empty optionals.
struct GameConfig {
    // An empty optional means the member is absent, which stays distinct from an empty string.
    std::optional<std::string> plexa_ad_flag, config, cash, late_config, level_config;
};

struct PushListItem {
    std::optional<std::string> gameIntroduce, pushAppID, extraData, openPath, icon, gameStar, plist, gameName, param,
        pushImage, extra, id, open, placement;
};

// Optional at both levels: a list may be absent or empty, and so may each text inside its items.
struct PushConfig {
    std::optional<GameConfig> gameConfig;
    std::optional<std::vector<PushListItem>> splashList, moregameList, plaquetimesList, fungameList, moregroupList,
        hotgameList;
    std::optional<std::string> projectStatus, plaqueRate;
    std::optional<std::vector<PushListItem>> bannerList, plaqueList, iconList, topList, grouppageList, bottomList,
        videoList;
    std::optional<std::string> projectVer;
};

struct GameSystemShareInfo {
    std::string sharePos, shareLoginId, imageUrl, title, imageUrlId, shareGiftInfo;
    template <class V>
    void Fields(V& v) {
        v("sharePos", sharePos); v("shareLoginId", shareLoginId); v("imageUrl", imageUrl); v("title", title);
        v("imageUrlId", imageUrlId); v("shareGiftInfo", shareGiftInfo);
    }
    std::string ToString() const;
};

struct PrivacyConfig {
    std::string company;
    // This title and the colour below apply unless the JSON supplies its own; an empty string in
    // the JSON replaces them.
    std::string title = "隐私政策";
    std::string headerBgColor = "#1E90FF";
    bool isShowHeader = true;
    template <class V>
    void Fields(V& v) { v("company", company); v("title", title); v("headerBgColor", headerBgColor); v("isShowHeader", isShowHeader); }
};

struct Location {
    std::string city, country_code, country_name, latitude, longitude, province;
    template <class V>
    void Fields(V& v) {
        v("city", city); v("country_code", country_code); v("country_name", country_name);
        v("latitude", latitude); v("longitude", longitude); v("province", province);
    }
};

// Without Fields this record cannot go through the visitor itself, although the Location inside it
// can.
struct LocationInfo {
    std::string ip;
    std::optional<Location> location;
};

struct Error {
    std::string errMsg, errCode, err_code;
    template <class V>
    void Fields(V& v) { v("errMsg", errMsg); v("errCode", errCode); v("err_code", err_code); }
    const std::string& GetErrMsg() const { return errMsg; }
    // The err_code spelling wins when it is filled: errCode "1" with err_code "2" gives "2", and
    // with err_code empty gives "1". Both empty gives an empty text.
    const std::string& GetErrCode() const { return err_code.empty() ? errCode : err_code; }
    std::string ToString() const;
};

struct SocialUserInfo {
    // The last member, userInfo, is itself a JSON text; it is kept as a string here and parsed by
    // GetValueByKey.
    std::string openid, accesstoken, nickname, headimgUrl, userInfo;
    template <class V>
    void Fields(V& v) {
        v("openid", openid); v("accesstoken", accesstoken); v("nickname", nickname); v("headimgUrl", headimgUrl);
        v("userInfo", userInfo);
    }
    // This and the getters below return references into the record, so they must not outlive it.
    const std::string& GetOpenId() const { return openid; }
    const std::string& GetAccessToken() const { return accesstoken; }
    const std::string& GetNickName() const { return nickname; }
    const std::string& GetHeadImgUrl() const { return headimgUrl; }
    const std::string& GetUserInfo() const { return userInfo; }
    // The member of userInfo as text; "" when userInfo is empty, not an object, or lacks it.
    std::string GetValueByKey(std::string_view key) const;
    std::string ToString() const;
};

// True when the text holds only white space (or nothing).
bool IsBlank(std::string_view text);

}  // namespace Zq

/*
 * Defines the layers a statistics call passes through. TjBase is the set of operations, TjAndroid
 * is the backend that overrides those it sends, and TjManager is the singleton that owns the
 * backend and reaches it through Impl. TJ sits on top with static methods alone; its level and
 * purchase counts live in the preference store, so they outlast both the object and the run. A new
 * operation needs a place in TjBase, an override in the backend and a forwarder in TjManager.
 */
#pragma once
// The SDK's statistics facade "Zq.TjManager" and the game's helper TJ with its few events.
// Every JSON text it sends is built with the JSON writer, so quotes and backslashes in keys and
// values arrive escaped.
#include <cstdint>
#include <string>

#include "ads/platform/AndroidBridge.h"
#include "ads/platform/ZqSingleton.h"

namespace Zq {

// The bodies are empty and not pure virtual, so a backend overrides just what it supports and a
// call to anything else does nothing.
class TjBase {
public:
    // Needed because a backend is handled as a TjBase; deleting it through such a pointer must
    // reach the derived destructor.
    virtual ~TjBase() = default;
    virtual void init() {}
    virtual void TJCustomEvent(const std::string&) {}
    virtual void TJCustomEvent(const std::string&, const std::string&) {}
    virtual void TJCustomEvent(const std::string&, const StringPairs*) {}
    virtual void TJEventValue(const std::string&, const StringPairs*, std::int32_t) {}
    virtual void StartLevel(const std::string&) {}
    virtual void FinishLevel(const std::string&, const std::string&) {}
    virtual void FailLevel(const std::string&, const std::string&) {}
    virtual void onPageStart(const std::string&) {}
    virtual void onPageEnd(const std::string&) {}
    virtual void QuonCallFunc(const std::string&, const std::string&, const std::string&, const std::string&) {}
    virtual void TjSendShowEvent(const std::string&, const std::string&) {}
    virtual void TjSendClickEvent(const std::string&, const std::string&) {}
    virtual void TjSendVideoShowEvent(const std::string&) {}
    virtual void TjSendLevelEvent(const std::string&, const std::string&) {}
    virtual void TjSendAccountEvent(const std::string&, const std::string&) {}
    virtual void TjSendShareEvent(const std::string&, const std::string&) {}
    virtual void TjSendTrackingEvent(const std::string&, const std::string&) {}
    virtual void SetTjParameter(const std::string&) {}
    virtual void SetTjArtifact(const std::string&) {}
    virtual void SetTjExtraData(const std::string&) {}
    virtual void SetCommonParameter(const std::string&) {}
    virtual void SetALiYunUpData(const std::string&) {}
};

// QuonCallFunc, the TjSend* events and SetTjExtraData keep the base's empty operations.
class TjAndroid : public TjBase {
public:
    // The three overloads are overridden together: declaring one alone would hide the other two
    // from calls made on a TjAndroid directly.
    void TJCustomEvent(const std::string& eventId) override;
    void TJCustomEvent(const std::string& eventId, const std::string& label) override;
    void TJCustomEvent(const std::string& eventId, const StringPairs* attributes) override;
    void TJEventValue(const std::string& eventId, const StringPairs* attributes, std::int32_t duration) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void onPageStart(const std::string& sid) override;
    void onPageEnd(const std::string& sid) override;
    void SetTjParameter(const std::string& json) override;
    void SetTjArtifact(const std::string& json) override;
    void SetCommonParameter(const std::string& json) override;
    void SetALiYunUpData(const std::string& data) override;
};

// Attributes are taken by reference here although the backend takes a pointer, so callers of the
// facade always supply a set, possibly an empty one. Instance can return null, so test it before
// calling.
class TjManager : public Extend::MonoSingleton<TjManager, TjBase> {
public:
    // Calling it early is optional, since the first forwarded call does the same work.
    void init() override;

    void TJCustomEvent(const std::string& eventId);
    void TJCustomEvent(const std::string& eventId, const std::string& label);
    void TJCustomEvent(const std::string& eventId, const StringPairs& attributes);
    void TJEventValue(const std::string& eventId, const StringPairs& attributes, std::int32_t duration);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level, const std::string& score);
    void FailLevel(const std::string& level, const std::string& score);
    void onPageStart(const std::string& sid);
    void onPageEnd(const std::string& sid);
    void QuonCallFunc(const std::string& func, const std::string& a, const std::string& b, const std::string& c);
    void TjSendShowEvent(const std::string& eventId, const std::string& val);
    void TjSendClickEvent(const std::string& eventId, const std::string& val);
    void TjSendVideoShowEvent(const std::string& val);
    void TjSendLevelEvent(const std::string& eventId, const std::string& val);
    void TjSendAccountEvent(const std::string& eventId, const std::string& val);
    void TjSendShareEvent(const std::string& eventId, const std::string& val);
    void TjSendTrackingEvent(const std::string& eventId, const std::string& val);

    // {"level_id": levelId}.
    void SetTjLevelId(const std::string& levelId);
    // {"activities": json}; false (and nothing sent) when json is not valid JSON.
    bool SetTjActivityProgress(const std::string& json);
    // Values leave as JSON strings even when they look like numbers, because they pass through
    // FlatJson.
    void SetTjArtifact(const StringPairs& attributes);
    void SetTjExtraData(const StringPairs& attributes);
    void SetCommonParameter(const StringPairs& dictionary);
    // Unlike the setters above, this passes the text on untouched, so the caller must already have
    // it in its final form.
    void SetALiYunUpData(const std::string& data);

    // A JSON object of string members in the dictionary's order; "{}" when empty.
    static std::string FlatJson(const StringPairs& dictionary);

private:
    // New methods should use this and not the stored pointer, which is null until the backend
    // exists.
    TjBase& Impl();
};

}  // namespace Zq

namespace ZQTOOL {

// The game's statistics events.
class TJ {
public:
    // Start of the preference keys for the purchase counts. Another value would leave the saved
    // counts behind and begin again at 1.
    static constexpr const char* playerprefs_name = "tarnholme";
    // The level is stored under this exact text; with a different key Level returns 0 until
    // SetLevel runs again.
    static constexpr const char* kLevelKey = "AmericaLevel";

    static int Level();
    static void SetLevel(int value);

    static void App_loading_show();
    static void App_home_show();
    // Does nothing: no event goes out when loading finishes.
    static void App_loading_finish() {}
    // The name is sent as the event's "ad_pos" attribute.
    static void Ad_video_ready(const std::string& name);
    static void self_shop_gun();
    static void self_shop_money();
    static void self_shop_skin();
    static void self_shop_pet();
    static void self_shop_charm();
    // None of the three level events takes a level: each reports what SetLevel stored last. Store
    // the new level before StartLevel, and do not move on to the next one until FinishLevel or
    // FailLevel has been sent.
    static void StartLevel();
    static void FailLevel();
    static void FinishLevel();

private:
    // key is the complete preference key, prefix included. attribute is the name the total is sent
    // under and must not be null, as a string is built from it.
    static void ShopEvent(const std::string& key, const char* attribute);
};

}  // namespace ZQTOOL

#pragma once
// The daily local notification: one pending at a time, first at a time of day, then about daily.
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/GameObject.h"

class MobileNotificationsManager : public engine::Component {
public:
    static engine::Ref<MobileNotificationsManager> Instance;

    static constexpr const char* ChannelId = "default_channel";
    static constexpr const char* ChannelName = "Default Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr int ChannelImportance = 3;
    static constexpr const char* IdentifierKey = "N_identifier";
    // Added to a fire time that has passed today (so the first one comes 31 s before the next
    // day's time), and the repeat interval.
    static constexpr engine::TimeSpan PassedTimeShift{23, 59, 29};
    static constexpr engine::TimeSpan RepeatInterval{23, 59, 59};

    void Awake() override;

    // The subHeader is not shown.
    void SetNotifications(const std::string& header, const std::string& subHeader, const std::string& text, int hour,
                          int minute, int second);
    void AndroidRequestAuthorization();
    void AndroidRegisterNotificationChannel();
    void AndroidSendNotification(const std::string& title, const std::string& text, engine::TimeSpan delay);

    // The delay from `now` to the fire time of day, shifted when that time has passed today.
    static engine::TimeSpan DelayUntil(engine::DateTime now, int hour, int minute, int second);
};

class MobileNotificationsController : public engine::Component {
public:
    static inline const std::string GrinningFace = "\xF0\x9F\x98\x80";
    static inline const std::string SmilingFace = "\xE2\x98\xBA";
    static inline const std::string GlowingStar = "\xF0\x9F\x8C\x9F";
    static inline const std::string Bomb = "\xF0\x9F\x92\xA3";
    static inline const std::string MoneyWithWings = "\xF0\x9F\x9A\x80";  // a rocket

    int hour = 0;
    int minute = 0;
    int second = 0;

    static std::string Title();
    static std::string Text();

    void Start() override;
};

#pragma once
// The device's notification centre as the game sees it on a desktop: channels, the notification
// permission (the answer is settable; granted unless told otherwise), and the scheduled and
// cancelled notifications with their fire times and repeat intervals. While the game runs, a
// pending notification whose time comes raises Fired (the window shows it as a toast) and, when it
// repeats, moves on to its next time. The state is the device's: it outlives Engine::Reset.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

enum class PermissionState { NotRequested, Granted, Denied };

struct NotificationRequest {
    std::string title;
    std::string text;
    engine::DateTime fireTime;       // local
    engine::TimeSpan repeatInterval;  // zero: once
    bool autoCancel = true;          // removed when tapped
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    engine::DateTime scheduledAt;  // local time of the scheduling
    engine::DateTime fireTime;     // the next (or, once delivered, the last) time it fires
    engine::TimeSpan repeatInterval;
    bool autoCancel = true;
    bool cancelled = false;
    int timesFired = 0;

    bool Pending() const { return !cancelled && (repeatInterval > engine::TimeSpan::Zero() || timesFired == 0); }
};

class NotificationCenter {
public:
    static constexpr std::string_view PostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

    // Registering a channel again replaces its texts.
    static void RegisterChannel(const NotificationChannel& channel);
    static const std::vector<NotificationChannel>& Channels();
    static std::optional<NotificationChannel> Channel(std::string_view id);

    static bool HasPermission(std::string_view permission);
    static PermissionState Permission(std::string_view permission);
    // Records the request; the user's answer (SetPermissionAnswer) is applied at once, and nothing
    // waits for it.
    static void RequestPermission(std::string_view permission);
    static int PermissionRequests();
    static void SetPermissionAnswer(bool granted);

    // Schedules on the channel (an unknown channel still schedules, with a warning) and returns the
    // new id. The permission does not stop it: the system decides whether it shows.
    static int Schedule(std::string_view channelId, const NotificationRequest& request);
    // False for an id that is unknown or already cancelled.
    static bool Cancel(int id);

    // Every notification ever scheduled, in order; cancelled ones keep their record.
    static const std::vector<ScheduledNotification>& All();
    static std::vector<ScheduledNotification> PendingNotifications();
    static std::optional<ScheduledNotification> Find(int id);

    // Delivers what is due at `now` (local). The engine calls it each frame with the wall clock.
    static void Poll(engine::DateTime now);
    static engine::Event<const ScheduledNotification&>& Fired();

    // One JSON object: permission, requests, channels and notifications, for the driver.
    static std::string DescribeJson();

    static void ResetForTests();
};

}  // namespace platform

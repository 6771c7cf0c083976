/*
 * Schedules the game's daily reminder in a single pass. The controller's Start passes the texts
 * and the scene-set time of day to the manager, which turns the time into a delay, asks for
 * permission, registers the channel and schedules. The id of the scheduled notification is kept in
 * the preferences, which lets a later run replace it instead of adding a second one.
 */
#include "frame/MobileNotifications.h"

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/WallClock.h"
#include "platform/notifications/NotificationCenter.h"

engine::Ref<MobileNotificationsManager> MobileNotificationsManager::Instance;

void MobileNotificationsManager::Awake() { engine::ClaimFirst(Instance, this); }

// At 10:00:00 a target of 18:00:00 gives 8 h. A target of 09:00:00 gives -1 h, and the shift makes
// it 22:59:29, which is 08:59:29 the next day. A target equal to the current time gives zero and
// is not shifted.
engine::TimeSpan MobileNotificationsManager::DelayUntil(engine::DateTime now, int hour, int minute, int second) {
    engine::TimeSpan delay = engine::TimeSpan(hour, minute, second) - now.TimeOfDay();
    engine::Debug::Log("Notification delay " + delay.ToString());
    if (delay < engine::TimeSpan::Zero()) {
        delay += PassedTimeShift;
        engine::Debug::Log("Notification delay " + delay.ToString());
    }
    return delay;
}

void MobileNotificationsManager::SetNotifications(const std::string& header, const std::string&, const std::string& text,
                                                  int hour, int minute, int second) {
    const engine::TimeSpan delay = DelayUntil(engine::WallClock::Now(), hour, minute, second);
    // The answer to the permission request is not waited for; registering and scheduling go on
    // either way.
    AndroidRequestAuthorization();
    // The channel must exist before the request that names it: Android 8 and later do not show a
    // notification whose channel is unregistered.
    AndroidRegisterNotificationChannel();
    AndroidSendNotification(header, text, delay);
}

void MobileNotificationsManager::AndroidRequestAuthorization() {
    using platform::NotificationCenter;
    if (!NotificationCenter::HasPermission(NotificationCenter::PostNotificationsPermission))
        NotificationCenter::RequestPermission(NotificationCenter::PostNotificationsPermission);
}

void MobileNotificationsManager::AndroidRegisterNotificationChannel() {
    platform::NotificationCenter::RegisterChannel({ChannelId, ChannelName, ChannelDescription, ChannelImportance});
}

void MobileNotificationsManager::AndroidSendNotification(const std::string& title, const std::string& text,
                                                         engine::TimeSpan delay) {
    // The stored id outlives the process, so this also cancels the notification left by an earlier
    // run. On a first run there is no key and nothing to cancel.
    if (engine::Prefs::HasKey(IdentifierKey)) platform::NotificationCenter::Cancel(engine::Prefs::GetInt(IdentifierKey));
    platform::NotificationRequest request;
    request.title = title;
    request.text = text;
    request.fireTime = engine::WallClock::Now() + delay;
    request.repeatInterval = RepeatInterval;
    request.autoCancel = false;
    const int id = platform::NotificationCenter::Schedule(ChannelId, request);
    // Without this write the next call could not find the notification just scheduled, and two
    // would be pending.
    engine::Prefs::SetInt(IdentifierKey, id);
}

std::string MobileNotificationsController::Title() { return GlowingStar + " Ready for battle, Ironvale? " + Bomb; }

std::string MobileNotificationsController::Text() {
    return MoneyWithWings + " Complete quests, claim loot, and conquer challenges! " + MoneyWithWings;
}

void MobileNotificationsController::Start() {
    // A later copy of the persistent object is on its way out; the first one already scheduled.
    if (gameObject()->IsDestroyPending()) return;
    // The manager claims Instance in its Awake, which is why the lookup waits until Start.
    MobileNotificationsManager* manager = MobileNotificationsManager::Instance.get();
    if (!manager) {
        engine::Debug::LogWarning("MobileNotificationsController: no notification manager; nothing scheduled");
        return;
    }
    manager->SetNotifications(Title(), "", Text(), hour, minute, second);
}

/*
 * Keeps channels, notifications and a simulated permission in memory, and shows a notification as
 * a toast when its time comes. Schedule stores an entry and makes sure Poll runs in the engine's
 * Update phase; Poll then compares fire times with the wall clock and raises Fired. Cancelled and
 * fired entries stay in the list until ResetForTests, so the JSON description covers them too.
 */
#include "platform/notifications/NotificationCenter.h"
#include "platform/toast/Toast.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/WallClock.h"

namespace platform {

namespace {

struct CenterState {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> notifications;
    PermissionState permission = PermissionState::NotRequested;
    // The preset reply to the next request. Changing it leaves the current permission as it is
    // until RequestPermission runs again.
    bool answerGranted = true;
    int requests = 0;
    int nextId = 1;
};

CenterState& State() {
    static CenterState s;
    return s;
}

// The flag lives outside CenterState on purpose: a reset leaves the system registered, and
// clearing the flag with it would make the next Schedule add a second poller.
void EnsurePolling() {
    static bool wired = false;
    if (wired) return;
    wired = true;
    engine::Engine::AddSystem(engine::EnginePhase::Update, [] { NotificationCenter::Poll(engine::WallClock::Now()); });
}

const char* PermissionText(PermissionState p) {
    switch (p) {
        case PermissionState::Granted: return "granted";
        case PermissionState::Denied: return "denied";
        default: return "not-requested";
    }
}

}  // namespace

// Ids stay unique: registering a known id overwrites that channel in place and keeps its position.
void NotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    auto& list = State().channels;
    auto it = std::find_if(list.begin(), list.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != list.end()) *it = channel;
    else list.push_back(channel);
}

const std::vector<NotificationChannel>& NotificationCenter::Channels() { return State().channels; }

std::optional<NotificationChannel> NotificationCenter::Channel(std::string_view id) {
    for (const auto& c : State().channels)
        if (c.id == id) return c;
    return std::nullopt;
}

PermissionState NotificationCenter::Permission(std::string_view permission) {
    if (permission != PostNotificationsPermission) return PermissionState::Granted;  // nothing else is asked
    return State().permission;
}

bool NotificationCenter::HasPermission(std::string_view permission) {
    return Permission(permission) == PermissionState::Granted;
}

// Every call is counted, including those for other permissions, which change nothing else. A
// repeated request takes the preset answer afresh, so Denied can turn into Granted.
void NotificationCenter::RequestPermission(std::string_view permission) {
    auto& s = State();
    ++s.requests;
    if (permission != PostNotificationsPermission) return;
    s.permission = s.answerGranted ? PermissionState::Granted : PermissionState::Denied;
    engine::Debug::Log(std::string("Notifications: permission ") + PermissionText(s.permission));
}

int NotificationCenter::PermissionRequests() { return State().requests; }

void NotificationCenter::SetPermissionAnswer(bool granted) { State().answerGranted = granted; }

// An unregistered channel only causes a warning; the notification is stored and gets an id all the
// same. The permission is not consulted here.
int NotificationCenter::Schedule(std::string_view channelId, const NotificationRequest& request) {
    auto& s = State();
    if (!Channel(channelId))
        engine::Debug::LogWarning("Notifications: channel '" + std::string(channelId) + "' is not registered");
    ScheduledNotification n;
    n.id = s.nextId++;
    n.channelId = std::string(channelId);
    n.title = request.title;
    n.text = request.text;
    n.scheduledAt = engine::WallClock::Now();
    n.fireTime = request.fireTime;
    // A negative interval becomes zero, which Poll treats as no repeat.
    n.repeatInterval = request.repeatInterval < engine::TimeSpan::Zero() ? engine::TimeSpan::Zero() : request.repeatInterval;
    n.autoCancel = request.autoCancel;
    s.notifications.push_back(n);
    EnsurePolling();
    engine::Debug::Log("Notifications: #" + std::to_string(n.id) + " at " + n.fireTime.ToString());
    return n.id;
}

// False for an unknown id or a second cancel. The entry is only marked, so its id can still be
// looked up.
bool NotificationCenter::Cancel(int id) {
    for (auto& n : State().notifications) {
        if (n.id != id) continue;
        if (n.cancelled) return false;
        n.cancelled = true;
        return true;
    }
    return false;
}

const std::vector<ScheduledNotification>& NotificationCenter::All() { return State().notifications; }

std::vector<ScheduledNotification> NotificationCenter::PendingNotifications() {
    std::vector<ScheduledNotification> out;
    for (const auto& n : State().notifications)
        if (n.Pending()) out.push_back(n);
    return out;
}

std::optional<ScheduledNotification> NotificationCenter::Find(int id) {
    for (const auto& n : State().notifications)
        if (n.id == id) return n;
    return std::nullopt;
}

engine::Event<const ScheduledNotification&>& NotificationCenter::Fired() {
    static engine::Event<const ScheduledNotification&> fired;
    return fired;
}

// Runs in two passes: the first updates the stored entries and collects those due, the second
// notifies. Scheduling from a handler may reallocate the stored list, which is harmless once the
// first pass is over.
void NotificationCenter::Poll(engine::DateTime now) {
    // Copies are raised, so a handler may schedule or cancel while this runs.
    std::vector<ScheduledNotification> due;
    for (auto& n : State().notifications) {
        // A fire time equal to now counts as due.
        if (!n.Pending() || n.fireTime > now) continue;
        ++n.timesFired;
        // Copied after the count goes up but before the fire time moves, so handlers see this
        // firing included and the time that came due, not the next one.
        due.push_back(n);
        // A clock that jumped past several repeats shows one notification, as a device does.
        if (n.repeatInterval > engine::TimeSpan::Zero()) {
            const std::int64_t step = n.repeatInterval.Ticks();
            // Whole intervals passed, plus one, which puts the next time strictly after now and
            // keeps the original rhythm. With fire time 100, step 10 and now 135, 35 / 10 + 1 = 4
            // gives 140; with now exactly 120 the result is 130.
            const std::int64_t behind = (now - n.fireTime).Ticks() / step + 1;
            n.fireTime = n.fireTime + engine::TimeSpan(behind * step);
        }
    }
    // Cancelling a notification already collected here does not hold back its toast or event in
    // this pass.
    for (const auto& n : due) {
        // While the game runs, the device shows it as a one-line toast over the game.
        Toast::Show(n.text.empty() ? n.title : n.title + ": " + n.text, 3.0f);
        Fired().Invoke(n);
    }
}

std::string NotificationCenter::DescribeJson() {
    const auto& s = State();
    nlohmann::ordered_json j;
    j["permission"] = PermissionText(s.permission);
    j["requests"] = s.requests;
    // Assigned before the loop so that an empty list prints as [] instead of leaving the key out.
    j["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : s.channels)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["notifications"] = nlohmann::ordered_json::array();
    for (const auto& n : s.notifications) {
        j["notifications"].push_back({{"id", n.id},
                                      {"channel", n.channelId},
                                      {"title", n.title},
                                      {"text", n.text},
                                      {"scheduledAt", n.scheduledAt.ToString()},
                                      {"fireTime", n.fireTime.ToString()},
                                      {"repeat", n.repeatInterval.ToString()},
                                      {"autoCancel", n.autoCancel},
                                      {"cancelled", n.cancelled},
                                      {"fired", n.timesFired}});
    }
    // Prints on a single line. The replace handler swaps invalid UTF-8 in titles or texts for the
    // replacement character, where the default would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Ids start again from 1 and all Fired subscribers are dropped, so they must subscribe anew.
void NotificationCenter::ResetForTests() {
    State() = CenterState();
    Fired().Clear();
}

}  // namespace platform

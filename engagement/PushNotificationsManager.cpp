/*
 * Builds the reminder schedule and hands it to the notification facility. Start readies the
 * facility and sets a flag; the next Update settles the reminder hour and then calls
 * ManageNotifications, which is public and can also run at other times. From there SetWeekPushes
 * works out the dates, and SendNotification turns each one into a localised notification. Every
 * step reaches the facility through Facility(), so cancelling and scheduling act on the same
 * object.
 */
#include "engagement/PushNotificationsManager.h"

#include "localization/LocalizationSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Notifications {
namespace {
// "2026-03-11 15:00:00": the local date and the 24-hour time.
std::string Readable(const Platform::DateTime& time) {
    // The ISO date fills ten characters, so index 10 is the separator: "2026-03-11T15:00:00"
    // becomes "2026-03-11 15:00:00".
    std::string text = time.ToIso();
    text[10] = ' ';
    return text;
}
}  // namespace

void PushNotificationsManager::Awake() {
    // A copy placed beside the live instance goes, so the schedule has one owner.
    if (HasInstance() && Instance() != this) Owner().GetScene().Destroy(&Owner());
}

void PushNotificationsManager::Start() {
    if (!IsTheInstance()) {
        Platform::Log::Warning("PushNotificationsManager: a copy that is not the instance is removed");
        Owner().GetScene().Destroy(&Owner());
        // Returning here leaves _startPending false, so the Update of a rejected copy never
        // touches the schedule.
        return;
    }
    InitializeFacility();
    _startPending = true;
}

void PushNotificationsManager::Update() {
    if (!_startPending) return;
    _startPending = false;
    // The hour must be settled first, because the schedule built next reads it.
    ChooseHourOnFirstStart();
    ManageNotifications();
}

void PushNotificationsManager::ManageNotifications() {
    // A caller may come here before Start has run; when the facility is already initialised this
    // does nothing.
    InitializeFacility();
    if (_pushesEnable)
        SetWeekPushes();
    else
        Facility().CancelAll();
}

void PushNotificationsManager::SetWeekPushes() {
    Platform::Notifications& facility = Facility();
    // Lives until the function returns, so it spans the cancelling and all the scheduling below.
    Platform::Notifications::Batch batch(facility);
    facility.CancelAll();
    // Today is read once: a run across midnight must not give one day two reminders and
    // leave the last day without.
    const Platform::DateTime today = Platform::Clock::Now().Date();
    const int hour = ReminderHour(_hourForSendPush);
    int beyond = 0;
    for (int day = 1; day <= ReminderDays; ++day) {
        const PushConfig& config = Config();
        // Counting from day 1 leaves today without a reminder. With today 2026-03-11 and hour 18,
        // day 1 gives 2026-03-12 18:00 (64800 seconds after midnight) and day 14 gives 2026-03-25
        // 18:00.
        const Platform::DateTime when = today.AddDays(day).AddSeconds(hour * 3600);
        // Dates end with 9999-12-31; a reminder past it would be held there with the rest.
        if (when == Platform::DateTime::MaxValue()) {
            ++beyond;
            continue;
        }
        SendNotification(config.keyTitle, config.valueTitle, when);
    }
    if (beyond > 0)
        Platform::Log::Warning(std::to_string(beyond) + " reminder(s) would fall after 9999-12-31 and are not scheduled");
}

void PushNotificationsManager::SendNotification(const std::string& title, const std::string& body,
                                                const Platform::DateTime& deliveryTime,
                                                std::optional<int> badgeNumber, bool reschedule,
                                                const std::string& channelId, const std::string& smallIcon,
                                                const std::string& largeIcon) {
    using Localization::LocalizationSystem;
    Platform::Notifications& facility = Facility();
    std::optional<Platform::Notification> notification = facility.CreateNotification();
    if (!notification) return;
    // The keys are looked up now, not at delivery, so the texts are those of the language in force
    // when scheduling.
    notification->title = LocalizationSystem::Localize(title);
    notification->body = LocalizationSystem::Localize(body);
    notification->group = channelId.empty() ? ChannelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = *badgeNumber;
    // A refused notification is logged by the facility and must not read as scheduled.
    if (!facility.Schedule(*notification, reschedule)) return;
    Platform::Log::Info("Push scheduled to " + Readable(deliveryTime));
}

int PushNotificationsManager::ReminderHour(int storedHour) {
    // Both ends are included: 11 and 22 are kept, while 9, 23 and any negative hour become 10.
    return storedHour >= EarliestHour && storedHour <= LatestHour ? storedHour : DefaultHour;
}

std::vector<Platform::NotificationChannel> PushNotificationsManager::Channels() {
    return {
        {ChannelId, "Default Game Channel", "Generic notifications"},
        {NewsChannelId, "News Channel", "News feed notifications"},
        {ReminderChannelId, "Reminder Channel", "Reminder notifications"},
    };
}

Platform::Notifications& PushNotificationsManager::Facility() {
    // The scene's facility wins even if an own one was made earlier; InitializeFacility checks
    // whichever is in use at each call.
    if (_gameNotificationsManager) return *_gameNotificationsManager;
    if (!_ownFacility) _ownFacility = std::make_unique<Platform::Notifications>();
    return *_ownFacility;
}

bool PushNotificationsManager::IsTheInstance() const { return HasInstance() && Instance() == this; }

void PushNotificationsManager::InitializeFacility() {
    Platform::Notifications& facility = Facility();
    if (!facility.IsInitialized()) facility.Initialize(Channels());
}

void PushNotificationsManager::ChooseHourOnFirstStart() {
    if (_hourForSendPush >= 0) return;
    // A first start at 18:40 stores 18. One at 23:10 stores 23, and ReminderHour turns that into
    // 10 only when scheduling.
    _hourForSendPush = Platform::Clock::Now().hour;
    // Raised after the hour is set, since the listener reads it back from here.
    SaveRequested.Raise();
}

const PushConfig& PushNotificationsManager::Config() {
    if (_pushConfig) return *_pushConfig;
    // SetWeekPushes asks for the config once per reminder; the flag keeps one run from logging
    // this 14 times.
    if (!_warnedNoConfig) Platform::Log::Warning("PushNotificationsManager: no push config set; using the default texts");
    _warnedNoConfig = true;
    return _defaultConfig;
}

}  // namespace Notifications

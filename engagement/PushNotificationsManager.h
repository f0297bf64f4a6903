#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engagement/PushConfig.h"
#include "foundation/SingletonComponent.h"
#include "platform/Clock.h"
#include "platform/EngineValue.h"
#include "platform/Event.h"
#include "platform/services/Notifications.h"

namespace Notifications {

// Keeps a rolling two weeks of daily reminders scheduled: on every start of the game and
// every time the player switches notifications on, the old schedule is replaced by one
// reminder a day for the next 14 days at the player's reminder hour; switched off, the
// schedule is only cancelled. Kept across scene loads.
//
// Set-up: the scene takes Instance() and sets the facility and the texts on it; the game
// controller copies the saved hour and switch in when it starts and subscribes to
// SaveRequested. The work of the start waits for the first frame after it, so it sees those
// copies whichever of the two started first.
class PushNotificationsManager : public SingletonComponent<PushNotificationsManager> {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr int ReminderDays = 14;
    // Reminder hours outside the waking window come at the default hour instead.
    static constexpr int DefaultHour = 10;
    static constexpr int EarliestHour = 11;
    static constexpr int LatestHour = 22;

    // Set with the scene. Without a facility the manager makes one of its own on first need.
    Platform::Notifications* _gameNotificationsManager = nullptr;
    PushConfig* _pushConfig = nullptr;
    int _hourForSendPush = 10;  // 0 to 23, or negative while none has been chosen

    // Raised when the first start has chosen the reminder hour: the game controller copies
    // HourForSendPush into its own field and saves the game record.
    Platform::Event<> SaveRequested;

    int HourForSendPush() const { return _hourForSendPush; }
    void SetHourForSendPush(int hour) { _hourForSendPush = hour; }
    static bool PushesEnable() { return _pushesEnable; }
    static void SetPushesEnable(bool enable) { _pushesEnable = enable; }

    // Schedules the two weeks when notifications are on, otherwise cancels everything.
    void ManageNotifications();
    void SetWeekPushes();
    // Title and body are localisation keys; an empty channel id means ChannelId.
    void SendNotification(const std::string& title, const std::string& body, const Platform::DateTime& deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = "", const std::string& smallIcon = "",
                          const std::string& largeIcon = "");

    // The hour reminders come at for a stored hour.
    static int ReminderHour(int storedHour);
    // The channels the facility is initialised with, in their order.
    static std::vector<Platform::NotificationChannel> Channels();
    // The facility in use: the scene's, else the manager's own.
    Platform::Notifications& Facility();

    void Init() override { SurviveSceneLoads(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    bool IsTheInstance() const;
    void InitializeFacility();
    void ChooseHourOnFirstStart();
    const PushConfig& Config();

    static inline Platform::EngineValue<bool> _pushesEnable{true};  // the current engine's
    std::unique_ptr<Platform::Notifications> _ownFacility;
    PushConfig _defaultConfig;
    bool _startPending = false;
    bool _warnedNoConfig = false;
};

}  // namespace Notifications

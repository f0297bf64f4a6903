#pragma once
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace Platform {

enum class NotificationImportance { Low, Default, High };

// How the system groups and presents notifications of one kind. A channel is declared once per
// run; what is not given takes the defaults below.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool showsBadge = true;
    bool vibrates = true;
    bool lights = false;
};

// One notification as the game fills it in before scheduling. `group` names the channel it
// goes to; the delivery time is local.
struct Notification {
    std::string title;
    std::string body;
    std::string group;
    DateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;

    friend bool operator==(const Notification&, const Notification&) = default;
};

// A scheduled notification. `reschedule` asks the system to keep it across a restart of the
// device; ids are never reused, not even across runs.
struct PendingNotification {
    int id = 0;
    Notification notification;
    bool reschedule = false;

    friend bool operator==(const PendingNotification&, const PendingNotification&) = default;
};

}  // namespace Platform

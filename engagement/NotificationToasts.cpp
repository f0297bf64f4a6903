#include "engagement/NotificationToasts.h"

#include "platform/Clock.h"

namespace Notifications {

void NotificationToasts::Tick(float deltaTime) {
    if (deltaTime > 0) _sinceCheck += deltaTime;
    if (_sinceCheck < CheckInterval) return;
    _sinceCheck -= CheckInterval;
    // A long frame (a pause, a slow load) checks once, not once per missed second.
    if (_sinceCheck >= CheckInterval) _sinceCheck = 0;
    CheckNow();
}

void NotificationToasts::CheckNow() {
    for (const Platform::PendingNotification& due : _facility.TakeDue(Platform::Clock::Now())) {
        const Platform::Notification& n = due.notification;
        if (_facility.PresentBySystem(n)) continue;
        OnToastEvent.Raise(n.title, n.body);
    }
}

}  // namespace Notifications

#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/services/Notifications.h"

namespace Notifications {

// Turns reminders that fall due while the game runs into in-game toasts. Once per second of
// game time it takes what is due from the facility; each notification goes to the system
// presenter when one shows it, otherwise out through OnToastEvent for the HUD to draw.
// The facility must outlive this object.
class NotificationToasts {
public:
    static constexpr float CheckInterval = 1.0f;  // seconds of game time

    explicit NotificationToasts(Platform::Notifications& facility) : _facility(facility) {}

    Platform::Event<const std::string&, const std::string&> OnToastEvent;  // title, body

    // Called every frame with the frame's game time.
    void Tick(float deltaTime);
    // Takes what is due at the clock's time now.
    void CheckNow();

private:
    Platform::Notifications& _facility;
    double _sinceCheck = 0;
};

}  // namespace Notifications

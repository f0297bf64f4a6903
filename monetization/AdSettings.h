#pragma once

namespace Advertising {

// The game's account with the ad-mediation service.
struct AdSettings {
    // The application key the service knows this game by.
    static constexpr const char* AppKey = "8e2f7a0b4";
};

}  // namespace Advertising

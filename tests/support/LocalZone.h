#pragma once
#include "platform/Clock.h"

// The local time zone held at a fixed offset for one test, and the system's again after it.
class LocalZone {
public:
    explicit LocalZone(int secondsEastOfUtc) { Platform::Clock::SetZoneOffset(secondsEastOfUtc); }
    ~LocalZone() { Platform::Clock::UseSystemZone(); }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;
};

#pragma once
#include "foundation/SingletonComponent.h"
#include "platform/Clock.h"

// Counts won levels and offers the rate-the-app window.
class RateAppController : public SingletonComponent<RateAppController> {
public:
    static int LvlPassed() { return _lvlPassed; }
    static void SetLvlPassed(int value) { _lvlPassed = value; }
    static Platform::DateTime OfferedAtDate() { return _offeredAt; }

private:
    static inline int _lvlPassed = 0;
    static inline Platform::DateTime _offeredAt{};
};

#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// Whether a date-time names a local time, a universal time, or was given without saying.
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time to the tick (100 ns), in the proleptic Gregorian calendar.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int tick = 0;  // 100 ns units within the second, 0 to 9999999
    // Carried along, never compared: two date-times are equal when their ticks are.
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t TicksPerSecond = 10000000;
    // The first and the last tick a date can name: 0001-01-01 to 9999-12-31T23:59:59.9999999.
    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return {9999, 12, 31, 23, 59, 59, 9999999}; }

    // Ticks of 100 ns since 0001-01-01 00:00:00.
    std::int64_t Ticks() const;
    // Ticks outside the range (and so every sum of AddDays and AddSeconds) are held at its ends.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime Date() const { return {year, month, day, 0, 0, 0, 0, kind}; }
    DateTime AddDays(int days) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    int DayOfYear() const;
    // "2026-12-23T11:00:00": whole seconds, no zone (the driver's and the logs' form).
    std::string ToIso() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" and "YYYY-MM-DDTHH:MM:SS"; false on anything else.
    static bool ParseIso(const std::string& text, DateTime& out);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.Ticks() < b.Ticks(); }
    friend bool operator>(const DateTime& a, const DateTime& b) { return b < a; }
};

// The local clock. Real time by default; tests and the driver set a fixed time,
// which then advances only with game time (Advance), so runs are reproducible.
class Clock {
public:
    static DateTime Now();
    // The system's local time, whether or not the clock is fixed.
    static DateTime RealNow();
    static void Set(const DateTime& now);  // fixes the clock at `now`
    static void UseRealTime();
    static void Advance(double seconds);   // moves a fixed clock on; no effect on real time
    static bool IsFixed();

    // The local time zone: the system's by default; tests set a fixed offset.
    // Seconds east of universal time in force at a local date-time (its kind is not read).
    static int UtcOffsetSeconds(const DateTime& local);
    // The local date-time (kind Local) of a universal instant given in ticks.
    static DateTime ToLocal(std::int64_t utcTicks);
    static void SetZoneOffset(int secondsEastOfUtc);
    static void UseSystemZone();
};

}  // namespace Platform

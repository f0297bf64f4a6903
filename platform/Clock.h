#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// A local calendar date and time, to the second.
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Ticks of 100 ns since 0001-01-01 00:00:00, the proleptic Gregorian calendar.
    std::int64_t Ticks() const;
    static DateTime FromTicks(std::int64_t ticks);
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    DateTime AddDays(int days) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    int DayOfYear() const;
    // "2026-12-23T11:00:00"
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
};

}  // namespace Platform

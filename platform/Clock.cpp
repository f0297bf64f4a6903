#include "platform/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/EngineValue.h"

namespace Platform {
namespace {
constexpr std::int64_t TicksPerSecond = DateTime::TicksPerSecond;
constexpr std::int64_t SecondsPerDay = 86400;
// Seconds from 0001-01-01 to the system clock's epoch, 1970-01-01.
constexpr std::int64_t EpochSeconds = 62135596800;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0001-01-01 (day 0).
std::int64_t DaysFromCivil(int y, int m, int d) {
    std::int64_t years = y - 1;
    // Whole years before y, plus their leap days: for year 5, 4 * 365 + 1 = 1461 days.
    std::int64_t days = years * 365 + years / 4 - years / 100 + years / 400;
    for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
    return days + d - 1;
}

struct FixedClock {
    bool fixed = false;
    std::int64_t ticks = 0;    // the time it was set to
    double advanced = 0;       // seconds of game time since then
    bool fixedZone = false;
    int zoneOffset = 0;        // seconds east of universal time, when fixed
};
// The current engine's clock: it starts as the clock stood outside any engine (a host or a test
// fixes it before making the engine), and what an engine fixes stays its own.
FixedClock& State() {
    static EngineValue<FixedClock> state{{}, EngineStart::FromOutside};
    return state.Get();
}
}  // namespace

std::int64_t DateTime::Ticks() const {
    std::int64_t days = DaysFromCivil(year, month, day);
    return (days * SecondsPerDay + hour * 3600 + minute * 60 + second) * TicksPerSecond + tick;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    // Dates live within years 1 to 9999, as every reader of them (ours included) expects: a
    // reminder computed past the end is held at the last second rather than written as a year
    // of five digits that the next start calls broken.
    const std::int64_t last = MaxValue().Ticks();
    if (ticks < 0) ticks = 0;
    if (ticks > last) ticks = last;
    std::int64_t secs = ticks / TicksPerSecond;
    std::int64_t days = secs / SecondsPerDay;
    std::int64_t rem = secs % SecondsPerDay;
    DateTime t;
    t.tick = static_cast<int>(ticks % TicksPerSecond);
    t.kind = kind;
    // Walk 400-year cycles, then years, then months.
    std::int64_t cycles = days / 146097;
    days %= 146097;
    t.year = static_cast<int>(1 + cycles * 400);
    while (true) {
        int len = IsLeap(t.year) ? 366 : 365;
        if (days < len) break;
        days -= len;
        ++t.year;
    }
    t.month = 1;
    while (days >= DaysInMonth(t.year, t.month)) {
        days -= DaysInMonth(t.year, t.month);
        ++t.month;
    }
    t.day = static_cast<int>(days + 1);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

DateTime DateTime::AddDays(int days) const { return AddSeconds(static_cast<std::int64_t>(days) * SecondsPerDay); }
DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Beyond the whole range either way the answer is an end of it; this keeps the sum in range.
    const std::int64_t span = MaxValue().Ticks() / TicksPerSecond + 1;
    if (seconds > span) seconds = span;
    if (seconds < -span) seconds = -span;
    return FromTicks(Ticks() + seconds * TicksPerSecond, kind);
}

// Counts from 1, so 31 December is 365, or 366 in a leap year.
int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out) {
    DateTime t;
    // Catches surplus text that the length check lets by: "2026-1-123" has 10 characters, but its
    // last 3 lands here, making n 4 instead of 3.
    char tail = 0;
    int n = 0;
    if (text.size() == 10) {
        n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &t.year, &t.month, &t.day, &tail);
        if (n != 3) return false;
    } else if (text.size() == 16) {
        n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &tail);
        if (n != 5) return false;
    } else if (text.size() == 19) {
        n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second, &tail);
        if (n != 6) return false;
    } else {
        return false;
    }
    // The month is checked before DaysInMonth uses it as an index. The tests below zero matter
    // because %2d also reads a sign, as in "-1".
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    out = t;
    return true;
}

DateTime Clock::Now() {
    auto& s = State();
    // Frame steps of 1/60 s do not add up exactly in binary; rounding to the microsecond keeps
    // a second of frames a second on the clock.
    if (s.fixed) return DateTime::FromTicks(s.ticks + std::llround(s.advanced * 1e6) * 10, DateTimeKind::Local);
    return RealNow();
}

DateTime Clock::RealNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            0, DateTimeKind::Local};
}

void Clock::Set(const DateTime& now) {
    auto& s = State();
    s.fixed = true;
    s.ticks = now.Ticks();
    s.advanced = 0;
}

void Clock::UseRealTime() { State().fixed = false; }

int Clock::UtcOffsetSeconds(const DateTime& local) {
    const auto& s = State();
    if (s.fixedZone) return s.zoneOffset;
    // The system's rules for that wall-clock time, summer time included where it applies.
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;
    std::mktime(&tm);  // fills in the offset; one it cannot place leaves it 0
    return static_cast<int>(tm.tm_gmtoff);
}

DateTime Clock::ToLocal(std::int64_t utcTicks) {
    const auto& s = State();
    std::int64_t offset = s.zoneOffset;
    if (!s.fixedZone) {
        // Floor division: an instant before the epoch still names its own second.
        std::int64_t seconds = utcTicks / TicksPerSecond - (utcTicks % TicksPerSecond < 0 ? 1 : 0);
        std::time_t t = static_cast<std::time_t>(seconds - EpochSeconds);
        std::tm tm{};
        offset = localtime_r(&t, &tm) ? tm.tm_gmtoff : 0;
    }
    return DateTime::FromTicks(utcTicks + offset * TicksPerSecond, DateTimeKind::Local);
}

void Clock::SetZoneOffset(int secondsEastOfUtc) {
    State().fixedZone = true;
    State().zoneOffset = secondsEastOfUtc;
}

void Clock::UseSystemZone() {
    State().fixedZone = false;
    State().zoneOffset = 0;
}
bool Clock::IsFixed() { return State().fixed; }

void Clock::Advance(double seconds) {
    auto& s = State();
    // Zero and negative steps are dropped, so advancing never turns a fixed clock back.
    if (!s.fixed || seconds <= 0) return;
    s.advanced += seconds;
}

}  // namespace Platform

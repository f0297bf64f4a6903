#pragma once
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// The analytics client. Each event is appended as one JSON line (name, parameters in order,
// local time) to "analytics.jsonl" in the state folder (Storage::StatePath), and kept in memory for the
// session. Fire and forget: a failed write is logged once and play goes on. The file never
// grows past MaxFileBytes: a full one becomes "analytics.jsonl.1" (replacing the one before)
// and a new one is begun, so the events of a long-played game take at most twice that.
class Analytics {
public:
    using Value = std::variant<std::string, int>;
    struct Param {
        std::string key;
        Value value;
    };
    struct Event {
        std::string name;
        std::vector<Param> params;
        std::string time;  // local, ISO 8601
    };

    // The session keeps its newest events only, so a run of a million commands does not grow
    // without bound: past MaxSessionEvents the oldest DroppedAtOnce go together.
    static constexpr std::size_t MaxSessionEvents = 5000;
    static constexpr std::size_t DroppedAtOnce = 1000;

    static void CustomEvent(const std::string& name, std::vector<Param> params);
    // The session's events, oldest first (a bounded tail, see above).
    static const std::vector<Event>& SessionEvents();
    static void ResetSession();  // forgets the session's events (a new process, a test)
    // One event as its JSON line (without the newline).
    static std::string ToJsonLine(const Event& event);
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* PreviousFileName = "analytics.jsonl.1";
    static constexpr long MaxFileBytes = 1L << 20;
};

}  // namespace Platform

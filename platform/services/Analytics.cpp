#include "platform/services/Analytics.h"

#include <sys/stat.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/EngineValue.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {
namespace {
struct Session {
    std::vector<Analytics::Event> events;
    bool writeFailed = false;
};
// Each engine's run has a session of its own.
Session& State() {
    static EngineValue<Session> session;
    return session.Get();
}

// A full file is set aside whole before the next line, so no line is split between the two.
void RotateIfFull(const std::string& folder) {
    struct stat info {};
    const std::string path = folder + "/" + Analytics::FileName;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < Analytics::MaxFileBytes) return;
    if (!Storage::MoveAside(path, folder + "/" + Analytics::PreviousFileName))
        Log::Warning("Analytics: the full " + path + " cannot be set aside (" + Storage::Problem(path, errno) +
                     "); it grows on");
}
}  // namespace

std::string Analytics::ToJsonLine(const Event& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    // Made an object explicitly, so an event without parameters gives {} and not null. A key given
    // twice keeps its last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.params) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            params[p.key] = *text;
        else
            params[p.key] = std::get<int>(p.value);
    }
    line["params"] = std::move(params);
    line["time"] = event.time;
    // Indent -1 keeps the output on one line, and the replace handler substitutes invalid UTF-8
    // where the default would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::CustomEvent(const std::string& name, std::vector<Param> params) {
    auto& s = State();
    if (s.events.size() >= MaxSessionEvents)
        s.events.erase(s.events.begin(), s.events.begin() + static_cast<std::ptrdiff_t>(DroppedAtOnce));
    s.events.push_back({name, std::move(params), Clock::Now().ToIso()});
    const std::string folder = Storage::StatePath();
    const std::string path = folder + "/" + FileName;
    RotateIfFull(folder);
    // One append per line: a line is never split between two writers, and a line a full disk cut
    // short is ended before this one starts.
    const bool ok = Storage::AppendLine(path, ToJsonLine(s.events.back()) + "\n");
    const int error = errno;
    if (!ok && !s.writeFailed) {
        s.writeFailed = true;
        Log::Warning("Analytics events cannot be written to " + path + " (" + Storage::Problem(path, error) +
                     "); they are kept for this session only");
    } else if (ok) {
        s.writeFailed = false;
    }
}

const std::vector<Analytics::Event>& Analytics::SessionEvents() { return State().events; }

void Analytics::ResetSession() { State() = {}; }

}  // namespace Platform

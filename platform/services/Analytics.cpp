#include "platform/services/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {
namespace {
struct Session {
    std::vector<Analytics::Event> events;
    bool writeFailed = false;
};
Session& State() {
    static Session session;
    return session;
}
}  // namespace

std::string Analytics::ToJsonLine(const Event& event) {
    nlohmann::ordered_json line;
    line["name"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.params) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            params[p.key] = *text;
        else
            params[p.key] = std::get<int>(p.value);
    }
    line["params"] = std::move(params);
    line["time"] = event.time;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::CustomEvent(const std::string& name, std::vector<Param> params) {
    auto& s = State();
    s.events.push_back({name, std::move(params), Clock::Now().ToIso()});
    const std::string path = Storage::PersistentDataPath() + "/" + FileName;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    bool ok = file != nullptr;
    if (file) {
        std::string text = ToJsonLine(s.events.back()) + "\n";
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok && !s.writeFailed) {
        s.writeFailed = true;
        Log::Warning("Analytics events cannot be written to " + path + "; they are kept for this session only");
    } else if (ok) {
        s.writeFailed = false;
    }
}

const std::vector<Analytics::Event>& Analytics::SessionEvents() { return State().events; }

void Analytics::ResetSession() { State() = {}; }

}  // namespace Platform

#include "platform/Log.h"

#include <cstdio>

namespace Platform {
namespace {
// The process's own, not an engine's: the log is where the process writes (stderr, or the sink
// its host or a test's capture puts there), worker threads that make clips write to it too, and
// a line written with no engine (a tool, a failing start) must still go somewhere.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

void Log::Write(Level level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    if (Quiet()) return;
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

LogCapture::LogCapture() : _previous(CurrentSink()) {
    Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.Push(level, text);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.text == text;
    return n;
}

int LogCapture::CountContaining(std::string_view text) const {
    int n = 0;
    for (const auto& line : _lines) n += line.text.find(text) != std::string::npos;
    return n;
}

int LogCapture::CountLevel(Log::Level level) const {
    int n = 0;
    for (const auto& line : _lines) n += line.level == level;
    return n;
}

}  // namespace Platform

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Developer log lines at three levels. Lines go to stderr unless a capture is
// installed (tests, the headless driver), which then sees every line in order.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Replaces the output; pass an empty sink to go back to stderr.
    static void SetSink(Sink sink);
    // Mutes stderr echo of the default sink (the driver keeps its stdout clean).
    static void SetQuiet(bool quiet);

    static const char* LevelName(Level level);
};

// Collects every line written while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Log::Line>& Lines() const { return _lines; }
    int Count(std::string_view text) const;              // lines equal to text
    int CountContaining(std::string_view text) const;    // lines containing text
    int CountLevel(Log::Level level) const;
    bool Has(std::string_view text) const { return CountContaining(text) > 0; }
    void Clear() { _lines.clear(); }

private:
    std::vector<Log::Line> _lines;
    Log::Sink _previous;
};

}  // namespace Platform

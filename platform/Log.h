#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <cstddef>
#include <deque>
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

// The newest log lines, held within a line count and a byte budget: a capture that runs for a
// million commands keeps its last lines and says how many older ones it let go, instead of
// growing until the machine runs out of memory.
class LogTail {
public:
    static constexpr std::size_t DefaultMaxLines = 2000;
    static constexpr std::size_t DefaultMaxBytes = 512 * 1024;

    explicit LogTail(std::size_t maxLines = DefaultMaxLines, std::size_t maxBytes = DefaultMaxBytes);

    void Push(Log::Level level, std::string_view text);
    void clear();

    // Lines let go since the last clear, oldest first.
    std::size_t Dropped() const { return _dropped; }
    std::size_t Bytes() const { return _bytes; }

    std::size_t size() const { return _lines.size(); }
    bool empty() const { return _lines.empty(); }
    const Log::Line& operator[](std::size_t i) const { return _lines[i]; }
    const Log::Line& front() const { return _lines.front(); }
    const Log::Line& back() const { return _lines.back(); }
    auto begin() const { return _lines.begin(); }
    auto end() const { return _lines.end(); }

private:
    std::deque<Log::Line> _lines;
    std::size_t _maxLines;
    std::size_t _maxBytes;
    std::size_t _bytes = 0;
    std::size_t _dropped = 0;
};

// Collects the lines written while it lives (a bounded tail); restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const LogTail& Lines() const { return _lines; }
    int Count(std::string_view text) const;              // lines equal to text
    int CountContaining(std::string_view text) const;    // lines containing text
    int CountLevel(Log::Level level) const;
    bool Has(std::string_view text) const { return CountContaining(text) > 0; }
    void Clear() { _lines.clear(); }

private:
    LogTail _lines{20000, 8 * 1024 * 1024};
    Log::Sink _previous;
};

}  // namespace Platform

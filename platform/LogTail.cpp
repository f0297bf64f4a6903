#include "platform/Log.h"

#include <algorithm>
#include <string>

namespace Platform {

LogTail::LogTail(std::size_t maxLines, std::size_t maxBytes)
    : _maxLines(std::max<std::size_t>(1, maxLines)), _maxBytes(maxBytes) {}

void LogTail::Push(Log::Level level, std::string_view text) {
    // A single line longer than the whole budget keeps its start; the tail still shows it happened.
    if (text.size() > _maxBytes) text = text.substr(0, _maxBytes);
    _lines.push_back({level, std::string(text)});
    _bytes += text.size();
    while (_lines.size() > _maxLines || (_bytes > _maxBytes && _lines.size() > 1)) {
        _bytes -= _lines.front().text.size();
        _lines.pop_front();
        ++_dropped;
    }
}

void LogTail::clear() {
    _lines.clear();
    _bytes = 0;
    _dropped = 0;
}

}  // namespace Platform

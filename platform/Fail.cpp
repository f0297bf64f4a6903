#include "platform/Fail.h"

#include <string>

namespace Platform {
namespace {
// "/work/x/gameplay/GameController.cpp" -> "gameplay/GameController.cpp": the folder and the
// file, which is all a reader needs and the same on every machine that builds the game.
std::string_view Place(std::string_view file) {
    const std::size_t last = file.find_last_of('/');
    if (last == std::string_view::npos || last == 0) return file;
    const std::size_t before = file.find_last_of('/', last - 1);
    return before == std::string_view::npos ? file : file.substr(before + 1);
}
}  // namespace

void FailedAt(Log::Level level, std::string_view message, const char* file, int line) {
    std::string text(message);
    text += " [";
    text += Place(file ? file : "");
    text += ':';
    text += std::to_string(line);
    text += ']';
    Log::Write(level, text);
}

}  // namespace Platform

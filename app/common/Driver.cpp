/*
 * Drives the game from text commands: the first word of a line decides whether to queue pointer
 * events, run frames, tap a named button, or handle the clock, the ads or the state document. The
 * words down, move and up only queue an event, so frames or wait must follow, while drag, tap and
 * button run frames of their own. Each frame here has the same fixed length and ends with the
 * callback. Bad input gets a JSON error line, and only quit ends the run.
 */
#include "app/common/Driver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/common/DriverHooks.h"
#include "content/StateDocument.h"
#include "platform/Clock.h"
#include "platform/Engine.h"

namespace App {
namespace {
// The same length as the 3600 seconds wait accepts, and spelled out as 216000 in the usage text of
// Execute, so these change together.
constexpr int MaxFrames = 60 * 60 * 60;  // an hour of game time in one command
constexpr float DefaultDragSeconds = 0.3f;
constexpr auto Replace = nlohmann::ordered_json::error_handler_t::replace;
}  // namespace

// Only a # that begins the first word makes a comment: "tap 1 2 # x" gives five words, which
// Execute then refuses.
bool SplitCommand(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (words.empty() && w[0] == '#') return false;
        words.push_back(w);
    }
    return !words.empty();
}

bool ParseFloat(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so a stale value would fail a good
    // number.
    errno = 0;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    // Checked again after narrowing: 1e39 is finite as a double but not as a float.
    return std::isfinite(out);
}

bool ParseInt(const std::string& word, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(word.c_str(), &end, 10);
    // The end test refuses trailing text such as "12x". The range is symmetric, so -2147483648 is
    // refused, and out keeps its old value on failure.
    if (errno != 0 || end != word.c_str() + word.size() || v < -2147483647L || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

Driver::Driver(Platform::Engine& engine, std::ostream& out) : _engine(engine), _out(out) {}

void Driver::Error(const std::string& message) {
    // A command is outside input: bytes that are not UTF-8 are replaced, not thrown over.
    _out << nlohmann::ordered_json{{"error", message}}.dump(-1, ' ', false, Replace) << "\n";
    _out.flush();
}

void Driver::Frame() {
    _engine.Frame(FrameSeconds);
    if (AfterFrame) AfterFrame();
}

void Driver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

int Driver::FramesOf(const std::vector<std::string>& w) {
    if (w.size() != 2) return -1;
    if (w[0] == "frames") {
        int n = 0;
        return ParseInt(w[1], n) && n >= 0 && n <= MaxFrames ? n : -1;
    }
    float s = 0;
    if (w[0] != "wait" || !ParseFloat(w[1], s) || s < 0 || s > 3600) return -1;
    // Rounds because 1/60 is not exact in a float and the quotient may fall just under a whole
    // number: wait 0.5 plays 30 frames, and wait 0.005 plays none.
    return static_cast<int>(std::lround(s / FrameSeconds));
}

bool Driver::Execute(const std::string& line) {
    std::vector<std::string> w;
    if (!SplitCommand(line, w)) return true;
    const std::string& cmd = w[0];
    // Returns true so that "return bad(...)" reports the error and keeps the driver running.
    auto bad = [&](const std::string& usage) {
        Error("bad command \"" + line.substr(0, 200) + "\": " + usage);
        return true;
    };
    if (cmd == "quit") return false;
    if (cmd == "frames" || cmd == "wait") {
        const int n = FramesOf(w);
        if (n < 0) return bad(cmd == "frames" ? "frames N (0 to 216000)" : "wait SECONDS (0 to 3600)");
        Frames(n);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!Pointer(w)) return bad("down X Y | move X Y | up");
    } else if (cmd == "drag") {
        if (!Drag(w)) return bad("drag X1 Y1 X2 Y2 [SECONDS]");
    } else if (cmd == "tap") {
        float x = 0, y = 0;
        if (w.size() != 3 || !ParseFloat(w[1], x) || !ParseFloat(w[2], y)) return bad("tap X Y");
        Tap({x, y});
    } else if (cmd == "button") {
        if (w.size() != 2) return bad("button NAME");
        // The command was well formed, so a missing button gets its own message instead of the
        // usage text.
        if (!Button(w[1])) Error("no active interface button named \"" + w[1].substr(0, 100) + "\"");
    } else if (cmd == "ads") {
        if (OnCommand) OnCommand(line);
        if (!Ads(w)) return bad("ads available|unavailable|capped|watch|close");
    } else if (cmd == "clock") {
        Platform::DateTime t;
        if (w.size() != 2 || !Platform::DateTime::ParseIso(w[1], t)) return bad("clock YYYY-MM-DDTHH:MM[:SS]");
        if (OnCommand) OnCommand(line);
        Platform::Clock::Set(t);
    } else if (cmd == "state") {
        _out << Content::StateDocument(log).dump(-1, ' ', false, Replace) << "\n";
        _out.flush();
    } else {
        Error("unknown command \"" + cmd.substr(0, 100) + "\"");
    }
    return true;
}

bool Driver::Pointer(const std::vector<std::string>& w) {
    auto& input = _engine.GetInput();
    if (w[0] == "up") {
        if (w.size() != 1) return false;
        input.QueueUp();
        return true;
    }
    float x = 0, y = 0;
    if (w.size() != 3 || !ParseFloat(w[1], x) || !ParseFloat(w[2], y)) return false;
    if (w[0] == "down")
        input.QueueDown({x, y});
    else
        input.QueueMove({x, y});
    return true;
}

// Parses every argument before queuing anything, so a refused drag never leaves the pointer down.
bool Driver::Drag(const std::vector<std::string>& w) {
    float x1, y1, x2, y2, s = DefaultDragSeconds;
    if (w.size() < 5 || w.size() > 6 || !ParseFloat(w[1], x1) || !ParseFloat(w[2], y1) || !ParseFloat(w[3], x2) ||
        !ParseFloat(w[4], y2))
        return false;
    if (w.size() == 6 && (!ParseFloat(w[5], s) || s < 0 || s > 60)) return false;
    auto& input = _engine.GetInput();
    input.QueueDown({x1, y1});
    Frame();
    // The pointer reaches the end a few frames early and rests there, as a hand does, so the
    // physics steps see the sphere at its place before the release.
    const int total = std::max(1, static_cast<int>(std::lround(s / FrameSeconds)));
    // At the default 0.3 seconds total is 18 and moving is 15, so the last three moves repeat the
    // end point. The lower bound of 1 keeps the division below valid: a drag of 0 seconds jumps to
    // the end in one move.
    const int moving = std::max(1, total - 3);
    for (int i = 1; i <= total; ++i) {
        float k = std::min(1.0f, static_cast<float>(i) / static_cast<float>(moving));
        input.QueueMove({x1 + (x2 - x1) * k, y1 + (y2 - y1) * k});
        Frame();
    }
    input.QueueUp();
    Frame();
    return true;
}

// Runs a frame between press and release, so the two are not queued for the same frame.
bool Driver::Tap(Platform::Vec2 at) {
    auto& input = _engine.GetInput();
    input.QueueDown(at);
    Frame();
    input.QueueUp();
    Frame();
    return true;
}

bool Driver::Button(const std::string& name) {
    Platform::Vec2 at;
    if (!DriverHooks::FindButton(name, at)) return false;
    return Tap(at);
}

bool Driver::Ads(const std::vector<std::string>& w) {
    if (w.size() != 2) return false;
    return DriverHooks::AdsCommand(w[1]);
}

}  // namespace App

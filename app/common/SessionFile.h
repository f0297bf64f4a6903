#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace App {

// A recorded session is a text file: the first line names the format, the second is this
// start as one JSON object, and each further line is one record, in the order things
// happened: pointer events, screen changes, pauses, clock settings, driver commands and
// runs of frames with the dt the game used. A last "e" line carries the session's end.
//
//   f DT [N]      N frames (default 1) of DT seconds, the exact float the engine was given
//   f             one frame as long as the one before
//   d X Y [t]     pointer down (t: a touch)      m X Y   pointer move
//   u             pointer up                     k       pointer cancelled
//   s W H         screen size                    a X Y W H  safe area
//   p 1|0         application paused / resumed   q       application quit
//   c ISO-8601    the clock set                  x LINE  a driver command
//   e JSON        the end: frames, the files and the state document at the end
struct SessionStart {
    static constexpr const char* Magic = "fulcrum-session 1";

    std::string program;  // the program and version that recorded it
    std::uint32_t seed = 0;
    std::string clock;  // local date-time at the first frame
    int width = 0, height = 0;
    std::optional<Platform::Rect> safeArea;  // when it is not the whole screen
    std::string language;  // the device's language tag
    std::string ads;       // the simulated ad provider's settings
    // The game's persistent files as they were at start, by name; no value: absent.
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    // How often each frame moved the silent audio output on where the session was recorded:
    // once (by the engine) in every session that says so. A session from before the field is
    // replayed as replays did then: twice for the desktop game's and the page's (whose hosts
    // moved it on again themselves), once for the driver's own.
    int audioAdvances = 1;

    nlohmann::ordered_json ToJson() const;
    // False with a reason for a header that is not a whole, sane start.
    static bool FromJson(const nlohmann::json& json, SessionStart& out, std::string& error);
};

// The files in the data folder that decide how a session plays.
const std::vector<std::string>& SessionFileNames();

// Reads those files from `dir` as they are now.
std::vector<std::pair<std::string, std::optional<std::string>>> ReadSessionFiles(const std::string& dir);

// A float written with the fewest digits that read back to exactly the same value.
// `out` holds at least 32 characters; returns the length. No allocation.
int FormatExactFloat(float value, char* out);

}  // namespace App

#pragma once
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/SessionFile.h"

namespace Platform {
class Engine;
}

namespace App {

class Driver;

// Plays a recorded session back (see SessionFile.h). First ReadStart, then set the world up
// as the start says (Prepare: the data folder's files, the seed, the clock, the language and
// the ad settings), boot the game, then Play the records frame for frame.
class SessionReplay {
public:
    // Reads the format line and the start; false with a reason.
    bool ReadStart(std::istream& in, std::string& error);
    const SessionStart& Start() const { return _start; }

    // Writes the start's files into `dataDir` (a missing one is removed), seeds the random
    // source, fixes the clock and sets the language and ad settings the session had.
    bool Prepare(const std::string& dataDir, std::string& error) const;

    // Plays every record to the end of the file; false with a reason at a record that cannot
    // be read (what played so far stays played).
    bool Play(std::istream& in, Platform::Engine& engine, Driver& driver, std::string& error);

    // The end record, if the session was ended properly: frames, files, state.
    bool Ended() const { return !_end.is_null(); }
    const nlohmann::json& End() const { return _end; }
    long long FramesPlayed() const { return _frames; }

    // How the state now differs from the session's end: one line per difference in the keys
    // a bug report is about, and the files. Empty when they match (or when there is no end).
    // The game time must match to the bit: it is the sum of every frame's dt.
    std::string CompareWithEnd(const nlohmann::json& state, const std::string& dataDir, double gameTime) const;

private:
    bool Record(const std::string& line, Platform::Engine& engine, Driver& driver, std::string& error);

    SessionStart _start;
    nlohmann::json _end;
    long long _frames = 0;
    float _lastDt = 0;
    long long _line = 2;
};

}  // namespace App

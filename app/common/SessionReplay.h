#pragma once
#include <iosfwd>
#include <string>
#include <vector>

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
    // Beyond these a session is not played on (a real one is far shorter): every frame, and
    // every second of game time, costs real time to replay.
    static constexpr long long MaxFrames = 2'000'000;
    static constexpr double MaxGameTime = 6.0 * 60 * 60;
    // The longest line read, and the deepest nesting of a start or an end record.
    static constexpr std::size_t MaxLine = 1 << 24;  // the end record carries the save file
    static constexpr int MaxDepth = 64;

    // Reads the format line and the start; false with a reason. Lines may end in CRLF.
    bool ReadStart(std::istream& in, std::string& error);
    const SessionStart& Start() const { return _start; }

    // Writes the start's files into `dataDir` (a missing one is removed), seeds the random
    // source, fixes the clock and sets the language and ad settings the session had.
    bool Prepare(const std::string& dataDir, std::string& error) const;

    // Adds up the frames and the game time of the records after the start, then goes back to
    // where it began (`in` must be seekable: a file). False with a reason when they run past
    // MaxFrames or MaxGameTime, or a frame record cannot be read, so that such a session is
    // refused at once rather than after minutes of play.
    bool CheckLength(std::istream& in, std::string& error) const;

    // Plays every record to the end of the file; false with a reason at a record that cannot
    // be read (what played so far stays played).
    bool Play(std::istream& in, Platform::Engine& engine, Driver& driver, std::string& error);

    // The end record, if the session was ended properly: frames, files, state.
    bool Ended() const { return !_end.is_null(); }
    const nlohmann::json& End() const { return _end; }
    long long FramesPlayed() const { return _frames; }
    // A line for the verdict when the session was recorded by another version than `version`
    // (the header names its program and version), so that a difference may come from that;
    // empty when the same.
    std::string OtherBuildNote(const std::string& version) const;

    // How the state now differs from the session's end: one line per difference in the keys
    // a bug report is about, and the files. Empty when they match (or when there is no end).
    // The game time must match to the bit: it is the sum of every frame's dt.
    std::string CompareWithEnd(const nlohmann::json& state, const std::string& dataDir, double gameTime) const;

private:
    // The frames and game time of the "f" records so far.
    struct Length {
        long long frames = 0;
        double time = 0;
        float lastDt = 0;
        // Reads one "f [DT [N]]" record's words into its dt and count; false when they cannot be
        // read or the session would run past the limits.
        bool Add(const std::vector<std::string>& words, float& dt, int& n, std::string& error);
        // `n` frames of `seconds` in all; false when they would run past the limits.
        bool AddFrames(long long n, double seconds, std::string& error);
    };

    bool Record(const std::string& line, Platform::Engine& engine, Driver& driver, std::string& error);

    SessionStart _start;
    nlohmann::json _end;
    long long _frames = 0;
    Length _length;
    long long _line = 2;
};

}  // namespace App

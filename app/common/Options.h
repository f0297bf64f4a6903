#pragma once
#include <cstdint>
#include <string>

namespace App {

// Command-line options shared by the game and the headless driver.
struct Options {
    std::string dataDir;
    bool hasSeed = false;
    std::uint32_t seed = 0;
    std::string now;  // ISO 8601 local time; empty: the real clock
    std::string lang;
    int width = 1080, height = 1920;
    std::string script;
    std::string screenshot;  // window only
    int autoplay = 0;
    int monkey = -1;  // random commands to play with the invariants checked; -1: no monkey
    std::string replay;  // headless driver: a recorded session to play back
    bool overwrite = false;  // the replay may write its start over a data folder's save
    std::string record;  // the session's record goes to this file (the game: instead of its folder)
    bool noRecord = false;  // the game: no session record at all
    bool verbose = false;
    // Plays without the data folder's lock (tests that run copies side by side on purpose).
    bool noLock = false;
};

// Parses argv; false with a message for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool window);

// Applies the options that set up the platform (data dir, seed, clock, language).
bool ApplyOptions(const Options& options, std::string& error);

// Takes the data folder's lock unless --no-lock. False, with the line to show, when another
// running copy holds it: this copy must then leave every file of the folder alone and exit.
// A folder that cannot be locked at all is logged and play goes on without writing there.
bool LockDataFolder(const Options& options, std::string& message);

}  // namespace App

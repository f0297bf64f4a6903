#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/SessionFile.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace Platform {
class Engine;
}

namespace App {

struct Options;

// Writes down everything a session's play depends on (see SessionFile.h), so that a bug
// report replays frame for frame in the headless driver. It takes the random seed and the
// clock into its own hands: the seed is chosen (or taken from the options) and written
// down, and the clock is fixed at the real time and moved on with game time, set again to
// the real time when the two drift apart by more than a couple of seconds.
//
// Cheap in play: records go into a fixed buffer (no allocation per frame), written out once
// a second of frames, when the buffer fills, and at the end. The buffer is written whole
// after every record, so a crash handler can write it out as it is (WriteOutAfterCrash).
class SessionRecorder {
public:
    static constexpr int KeptSessions = 5;     // the newest sessions kept in the folder
    static constexpr int KeptBugReports = 20;  // and the newest bug reports
    static constexpr int FlushFrames = 60;
    static constexpr int ClockCheckFrames = 60;
    static constexpr double ClockDriftSeconds = 2.0;
    static constexpr std::size_t BufferSize = 32 * 1024;

    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts a new session file in `folder` (made if missing), removing the oldest beyond
    // KeptSessions. Call before the game boots: it seeds the random source and sets the
    // clock. False with a reason when no file can be made; play then goes on unrecorded.
    bool StartInFolder(Platform::Engine& engine, const Options& options, const std::string& program,
                       const std::string& folder, std::string& error);
    // The same into one named file (the headless driver's --record).
    bool StartAt(Platform::Engine& engine, const Options& options, const std::string& program,
                 const std::string& path, std::string& error);

    // A driver command that changes the game outside the pointer (ads, clock).
    void Command(const std::string& line);
    // Renames the session's file to a bug report, kept apart from the rotation; the first call
    // returns true (the caller prints Path()), later ones nothing.
    bool KeepAsBugReport();
    // Writes what is buffered out now (the web host does before the tab may be frozen).
    void Flush();
    // Writes the end record (the files and state at the end) and closes the file.
    void Finish(const std::string& stateJson);

    bool Recording() const { return _fd >= 0; }
    bool IsBugReport() const { return _report; }
    const std::string& Path() const { return _path; }
    long long Frames() const { return _frames; }

    // Async-signal-safe: writes the buffer out, renames the file to its bug-report name and
    // says so on stderr. For a crash handler; the process must end right after.
    void WriteOutAfterCrash() const;

    // The folder in the state folder (Storage::StatePath) where sessions are kept.
    static std::string DefaultFolder();

private:
    bool Open(Platform::Engine& engine, const Options& options, const std::string& program, std::string& error);
    void Attach(Platform::Engine& engine);
    void Detach();
    void OnFrame(float dt);
    void OnInput(Platform::Input::EventKind kind, Platform::Vec2 at, bool touch);
    void CheckScreen();
    void CheckClock();
    void Append(const char* text, std::size_t length);
    void AppendLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void Prune(const std::string& folder, const std::string& prefix, int keep);

    Platform::Engine* _engine = nullptr;
    int _fd = -1;
    std::string _folder, _path, _reportPath;
    char _crashMessage[512] = {};
    std::size_t _crashMessageLength = 0;
    char _buffer[BufferSize];
    std::size_t _used = 0;
    // The frame run that ends the buffer, lengthened in place while frames keep their dt.
    std::size_t _runStart = 0;
    bool _runOpen = false;
    float _runDt = 0;
    long long _runCount = 0;
    float _lastDt = 0;
    long long _frames = 0;
    int _width = 0, _height = 0;
    Platform::Rect _safe{};
    bool _followRealClock = false;
    bool _report = false;
    Platform::Subscription _pause, _quit;
};

}  // namespace App

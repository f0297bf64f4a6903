/*
 * Records a running game as a text file: a format line, a JSON start, then one-letter records that
 * SessionReplay can play back. The start methods choose the paths, and Open fixes the seed and the
 * clock, writes the start and hooks into the engine. From then on frames, pointer events, pauses
 * and driver commands pass through Append into one buffer, in the order they happen, and Flush
 * moves it to the file. Finish adds the end record and closes the file; after a crash the buffer
 * is written out as it stands.
 */
#include "app/common/SessionRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "app/common/Options.h"
#include "localization/DeviceLanguage.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "platform/services/AdMediationSettings.h"

namespace App {
namespace {

constexpr const char* SessionPrefix = "session-";
constexpr const char* ReportPrefix = "bugreport-";
constexpr const char* Extension = ".session";

// "20261224-211502-4242": sorts by time; the process id keeps two starts in a second apart.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(::getpid()));
    return text;
}

// A write may take only part of the data, so it is repeated for the rest. An interrupted call is
// tried again; another failure drops what remains. Nothing is allocated, so the crash path can use
// it too.
void WriteAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

std::int64_t SecondsApart(const Platform::DateTime& a, const Platform::DateTime& b) {
    return (a.Ticks() - b.Ticks()) / 10000000;
}

}  // namespace

// After Finish the descriptor is -1 and nothing is left to do. Otherwise the file closes without
// an end record, and the hooks, which capture this object, come off first.
SessionRecorder::~SessionRecorder() {
    if (_fd < 0) return;
    Flush();
    Detach();
    ::close(_fd);
}

std::string SessionRecorder::DefaultFolder() { return Platform::Storage::StatePath() + "/sessions"; }

bool SessionRecorder::StartInFolder(Platform::Engine& engine, const Options& options, const std::string& program,
                                    const std::string& folder, std::string& error) {
    if (!Platform::Storage::CreateDirectories(folder)) {
        error = "cannot make the sessions folder " + folder + " (" + std::strerror(errno) + ")";
        return false;
    }
    // One fewer than KeptSessions, because the file made below is the newest of them: four old
    // ones and the new one make five.
    Prune(folder, SessionPrefix, KeptSessions - 1);
    Prune(folder, ReportPrefix, KeptBugReports);
    const std::string stamp = Stamp();
    _folder = folder;
    _path = folder + "/" + SessionPrefix + stamp + Extension;
    _reportPath = folder + "/" + ReportPrefix + stamp + Extension;
    return Open(engine, options, program, error);
}

bool SessionRecorder::StartAt(Platform::Engine& engine, const Options& options, const std::string& program,
                              const std::string& path, std::string& error) {
    _path = path;
    _reportPath = path + ".bugreport";
    return Open(engine, options, program, error);
}

bool SessionRecorder::Open(Platform::Engine& engine, const Options& options, const std::string& program,
                           std::string& error) {
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        error = "cannot write the session file " + _path + " (" + std::strerror(errno) + ")";
        return false;
    }
    SessionStart start;
    start.program = program;
    if (options.hasSeed) {
        start.seed = options.seed;
    } else {
        std::random_device device;
        start.seed = device();
    }
    Platform::Random::Seed(start.seed);
    // With a time given in the options the clock is left as it stands and CheckClock does nothing.
    // Otherwise it is set before the start reads it, so the start holds the game clock's own
    // value.
    _followRealClock = options.now.empty();
    if (_followRealClock) Platform::Clock::Set(Platform::Clock::RealNow());
    start.clock = Platform::Clock::Now().ToIso();
    start.width = _width = engine.Screen().width;
    start.height = _height = engine.Screen().height;
    _safe = engine.Screen().safeArea;
    if (!(_safe == Platform::Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)})) start.safeArea = _safe;
    start.language = Localization::DeviceLanguage::Tag();
    if (const char* ads = std::getenv(Platform::AdMediationSettings::EnvironmentVariable)) start.ads = ads;
    start.files = ReadSessionFiles(Platform::Storage::PersistentDataPath());

    std::string head = std::string(SessionStart::Magic) + "\n" + start.ToJson().dump() + "\n";
    // The head goes straight to the file, past the buffer, so a crash before the first Flush still
    // leaves a session with its start.
    WriteAll(_fd, head.data(), head.size());

    const std::string message = "fulcrum: the game stopped unexpectedly; this session is kept as a bug report: " +
                                _reportPath + " (fulcrum-sim --replay plays it)\n";
    // The message is built now because a crash handler must not allocate. It is cut to the array's
    // 512 bytes, and its length is kept because a cut text has no terminating zero.
    _crashMessageLength = std::min(message.size(), sizeof _crashMessage);
    std::memcpy(_crashMessage, message.data(), _crashMessageLength);
    Attach(engine);
    return true;
}

void SessionRecorder::Attach(Platform::Engine& engine) {
    _engine = &engine;
    engine.BeforeFrame = [this](float dt) { OnFrame(dt); };
    engine.GetInput().SetQueueHook(
        [this](Platform::Input::EventKind kind, Platform::Vec2 at, bool touch) { OnInput(kind, at, touch); });
    _pause = engine.ApplicationPause.Connect([this](bool paused) { AppendLine("p %d\n", paused ? 1 : 0); });
    _quit = engine.ApplicationQuit.Connect([this] { Append("q\n", 2); });
}

// Touches the hooks only while the engine they were set on is still the current one, since the old
// pointer must not be followed after that. Clearing _engine makes a second call do nothing.
void SessionRecorder::Detach() {
    if (!_engine || !Platform::Engine::Exists() || &Platform::Engine::Current() != _engine) return;
    _engine->BeforeFrame = nullptr;
    _engine->GetInput().SetQueueHook(nullptr);
    _pause.Reset();
    _quit.Reset();
    _engine = nullptr;
}

// Records a frame before it is played. Screen and clock changes come first, so a replay applies
// them ahead of the same frame. Frames of equal length share a line: with a new dt D, three frames
// write "f D", then replace it in place by "f D 2" and "f D 3".
void SessionRecorder::OnFrame(float dt) {
    CheckScreen();
    CheckClock();
    if (_runOpen && dt == _runDt) {
        _used = _runStart;  // the run grows by one frame: its line is written again in place
        ++_runCount;
    } else {
        // Room for the line at its longest is made before the run starts. If Append had to flush
        // while the line was being lengthened, _runStart would point to a place the line had left.
        if (_used + 64 > BufferSize) Flush();
        _runStart = _used;
        _runDt = dt;
        _runCount = 1;
    }
    char number[32];
    FormatExactFloat(dt, number);
    // A bare "f" repeats the dt before it, so the first frame must spell its own out: a first dt
    // of 0 would equal the initial _lastDt, and SessionReplay refuses a bare "f" with no frame
    // before it.
    if (_runCount > 1)
        AppendLine("f %s %lld\n", number, _runCount);
    else if (_frames > 0 && dt == _lastDt)
        Append("f\n", 2);  // a frame between events, as long as the one before
    else
        AppendLine("f %s\n", number);
    _runOpen = true;
    _lastDt = dt;
    if (++_frames % FlushFrames == 0) Flush();
}

void SessionRecorder::OnInput(Platform::Input::EventKind kind, Platform::Vec2 at, bool touch) {
    using Kind = Platform::Input::EventKind;
    char x[32], y[32];
    switch (kind) {
        case Kind::Down:
            FormatExactFloat(at.x, x);
            FormatExactFloat(at.y, y);
            AppendLine(touch ? "d %s %s t\n" : "d %s %s\n", x, y);
            break;
        case Kind::Move:
            FormatExactFloat(at.x, x);
            FormatExactFloat(at.y, y);
            AppendLine("m %s %s\n", x, y);
            break;
        case Kind::Up: Append("u\n", 2); break;
        case Kind::Cancel: Append("k\n", 2); break;
    }
}

// A new size makes the whole screen the expected safe area, so an "a" line follows the "s" line
// only when the real area differs from that.
void SessionRecorder::CheckScreen() {
    const auto& screen = _engine->Screen();
    if (screen.width != _width || screen.height != _height) {
        _width = screen.width;
        _height = screen.height;
        _safe = {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
        AppendLine("s %d %d\n", _width, _height);
    }
    if (!(screen.safeArea == _safe)) {
        _safe = screen.safeArea;
        char v[4][32];
        FormatExactFloat(_safe.x, v[0]);
        FormatExactFloat(_safe.y, v[1]);
        FormatExactFloat(_safe.width, v[2]);
        FormatExactFloat(_safe.height, v[3]);
        AppendLine("a %s %s %s %s\n", v[0], v[1], v[2], v[3]);
    }
}

// A session that began on the real clock stays near it: a machine that slept, or frames cut
// short after a stall, leave game time behind the wall clock.
void SessionRecorder::CheckClock() {
    // _frames counts the frames already recorded, so the check runs before the 1st, 61st and 121st
    // frame and so on.
    if (!_followRealClock || _frames % ClockCheckFrames != 0) return;
    const Platform::DateTime real = Platform::Clock::RealNow();
    const std::int64_t apart = SecondsApart(real, Platform::Clock::Now());
    // The difference is in whole seconds, cut toward zero: 1.9 s counts as 1 and passes, while 2 s
    // or more either way sets the clock again and writes a "c" line.
    if (apart < ClockDriftSeconds && -apart < ClockDriftSeconds) return;
    Platform::Clock::Set(real);
    char line[64];
    std::snprintf(line, sizeof line, "c %04d-%02d-%02dT%02d:%02d:%02d\n", real.year, real.month, real.day, real.hour,
                  real.minute, real.second);
    Append(line, std::strlen(line));
}

void SessionRecorder::Command(const std::string& line) {
    if (_fd < 0) return;
    // Only commands that reach the game outside the pointer; the pointer's own are recorded
    // as the events they queue.
    std::string text = line.substr(0, line.find_first_of("\r\n"));
    // A command that sets the clock also ends the following of the real one, or the next
    // CheckClock could pull it back.
    if (text.rfind("clock", 0) == 0) _followRealClock = false;
    text = "x " + text + "\n";
    Append(text.data(), text.size());
}

void SessionRecorder::AppendLine(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the full length even when it had to cut the text, so the count is held to
    // the 255 characters that are in the array.
    if (n > 0) Append(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
}

// Keeps the records in order: if the new one does not fit, the buffered ones are written first. A
// record larger than the whole buffer, as an end record with its files can be, then goes straight
// to the file.
void SessionRecorder::Append(const char* text, std::size_t length) {
    if (_fd < 0) return;
    if (text[0] != 'f') _runOpen = false;  // anything between frames ends the run
    if (_used + length > BufferSize) Flush();
    if (length > BufferSize) {
        WriteAll(_fd, text, length);
        return;
    }
    std::memcpy(_buffer + _used, text, length);
    _used += length;
}

void SessionRecorder::Flush() {
    if (_fd < 0 || _used == 0) return;
    WriteAll(_fd, _buffer, _used);
    _used = 0;
    // The run's line has left the buffer and can no longer be lengthened, so the next frame must
    // start a new one.
    _runOpen = false;
}

// An open descriptor follows the file and not its name, so recording goes on into the renamed
// file. If the rename fails nothing is marked, and a later call may try again.
bool SessionRecorder::KeepAsBugReport() {
    if (_fd < 0 || _report) return false;
    Flush();
    if (std::rename(_path.c_str(), _reportPath.c_str()) != 0) return false;
    _report = true;
    _path = _reportPath;
    return true;
}

void SessionRecorder::Finish(const std::string& stateJson) {
    if (_fd < 0) return;
    // Read before Detach, which clears _engine.
    const double time = _engine ? _engine->Time().time : 0.0;
    Detach();
    nlohmann::ordered_json end{{"frames", _frames}, {"time", time}};
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    for (const auto& [name, text] : ReadSessionFiles(Platform::Storage::PersistentDataPath()))
        files[name] = text ? nlohmann::ordered_json(*text) : nullptr;
    end["files"] = std::move(files);
    end["state"] = nlohmann::ordered_json::parse(stateJson, nullptr, false);
    // The replace handler substitutes bytes that are not valid UTF-8; by default dump would throw
    // on them.
    const std::string line =
        "e " + end.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    Append(line.data(), line.size());
    Flush();
    ::close(_fd);
    _fd = -1;
}

// _used is not reset here, so a Flush afterwards would write the same records a second time. The
// rename is skipped when KeepAsBugReport has already done it.
void SessionRecorder::WriteOutAfterCrash() const {
    if (_fd < 0) return;
    WriteAll(_fd, _buffer, _used);
    if (!_report) ::rename(_path.c_str(), _reportPath.c_str());
    WriteAll(2, _crashMessage, _crashMessageLength);
}

// The oldest by when they were last written, not by their names: a file named for a far year
// must not outlive every real session.
void SessionRecorder::Prune(const std::string& folder, const std::string& prefix, int keep) {
    struct Entry {
        std::timespec written;
        std::string name;
        bool operator<(const Entry& other) const {
            if (written.tv_sec != other.written.tv_sec) return written.tv_sec < other.written.tv_sec;
            if (written.tv_nsec != other.written.tv_nsec) return written.tv_nsec < other.written.tv_nsec;
            return name < other.name;
        }
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        struct stat info {};
        // Only regular files with both the prefix and the extension count. lstat does not follow
        // links, so a link is left alone.
        if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(Extension) &&
            name.compare(name.size() - std::strlen(Extension), std::string::npos, Extension) == 0 &&
            ::lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            entries.push_back({info.st_mtim, name});
    }
    std::sort(entries.begin(), entries.end());
    // With 7 files and keep at 4, i takes 0, 1 and 2, the three oldest. Adding keep on the left,
    // instead of subtracting it from the size, avoids an unsigned wrap when there are fewer files
    // than keep. A failed removal is passed over.
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < entries.size(); ++i)
        std::filesystem::remove(folder + "/" + entries[i].name, ec);
}

}  // namespace App

/*
 * Reads a recorded session and drives the engine through it. ReadStart takes the first two lines,
 * and Prepare turns the start into files, seed, clock and environment. Play then hands the lines
 * that follow to Record, which queues input, raises events or runs frames. CheckLength can go over
 * the same lines beforehand and puts the stream back where it was. Both passes count recorded
 * frames with Length, and the end record is only stored until CompareWithEnd sets it against the
 * replay's result.
 */
#include "app/common/SessionReplay.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <vector>

#include "app/common/Driver.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/AdMediationSettings.h"

namespace App {
namespace {

constexpr long long MaxRun = 60LL * 60 * 60;  // frames in one "f" line: an hour

// The keys of the state document a replay must reach as the session did.
const char* const ComparedKeys[] = {"level",   "plank",    "verdict",  "debriefing", "readyToBoom",
                                    "loseActivated", "sticks", "spheres", "bombs",  "coins",
                                    "windows", "settings", "notifications"};

bool Number(const std::string& word, float& out) { return ParseFloat(word, out); }

enum class LineRead { Line, End, TooLong };

// One line without its end (LF or CRLF), read no further than MaxLine.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') break;
        // A line of exactly MaxLine bytes still passes. The rest of a longer one stays unread, so
        // a caller must stop here: the next read would begin in the middle of it.
        if (line.size() == SessionReplay::MaxLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // Text at the end of the file without a line end is still a line; only a read that meets no
    // byte is the end.
    if (!any) return LineRead::End;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

// JSON no deeper than MaxDepth; deeper text is refused as it is read, before it is built (a copy
// or a comparison of a document nested thousands deep would recurse that deep).
nlohmann::json ParseRecord(const std::string& text, bool& tooDeep) {
    tooDeep = false;
    return nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Returning false discards the value, and since tooDeep stays set, what follows is
            // dropped as well. The result alone may not show this, so callers must test tooDeep
            // along with is_discarded.
            if (depth > SessionReplay::MaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
}

std::string PastTheLimits() {
    return "the session runs longer than a replay plays (at most " + std::to_string(SessionReplay::MaxFrames) +
           " frames and " + std::to_string(static_cast<int>(SessionReplay::MaxGameTime / 3600)) + " hours of game time)";
}

}  // namespace

// Takes the words after "f". No words mean one more frame of lastDt, so the first record must give
// a dt. One word is a dt from 0 to 1 s, and a second is the count: "0.5 4" adds 4 frames and 2 s,
// and an empty record after it adds one frame of 0.5 s.
bool SessionReplay::Length::Add(const std::vector<std::string>& w, float& dt, int& n, std::string& error) {
    n = 1;
    dt = lastDt;
    if (w.size() > 2 || (!w.empty() && (!Number(w[0], dt) || dt < 0 || dt > 1)) ||
        (w.size() == 2 && (!ParseInt(w[1], n) || n < 1 || n > MaxRun)) || (w.empty() && frames == 0)) {
        error = "expected f [DT [N]]";
        return false;
    }
    if (!AddFrames(n, static_cast<double>(dt) * n, error)) return false;
    lastDt = dt;
    return true;
}

bool SessionReplay::Length::AddFrames(long long n, double seconds, std::string& error) {
    // Tested before adding, so a refused record leaves the totals as they were.
    if (frames + n > MaxFrames || time + seconds > MaxGameTime) {
        error = PastTheLimits();
        return false;
    }
    frames += n;
    time += seconds;
    return true;
}

// A dry run with its own Length and line counter, so Play still starts from fresh totals. It looks
// at "f" lines and at driver commands that play frames; other records, bad ones included, are left
// to Play. A line that is too long ends the loop as the end of the file does, and Play reports it.
bool SessionReplay::CheckLength(std::istream& in, std::string& error) const {
    std::streambuf* buffer = in.rdbuf();
    const auto start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    Length length;
    std::string line;
    std::vector<std::string> w;
    long long number = _line;
    bool ok = true;
    for (LineRead read; ok && (read = ReadLine(in, line)) == LineRead::Line;) {
        ++number;
        if (line.empty() || (line.size() > 1 && line[1] != ' ')) continue;
        if (line[0] != 'f' && line[0] != 'x') continue;
        SplitCommand(line.size() > 2 ? line.substr(2) : std::string(), w);
        float dt = 0;
        int n = 0;
        if (line[0] == 'f') {
            ok = length.Add(w, dt, n, error);
        } else if (const int driven = Driver::FramesOf(w); driven > 0) {
            ok = length.AddFrames(driven, static_cast<double>(Driver::FrameSeconds) * driven, error);
        }
        if (!ok) error = "line " + std::to_string(number) + ": " + error;
    }
    in.clear();
    buffer->pubseekpos(start, std::ios::in);
    return ok;
}

// Takes two lines and leaves the stream at the first record, which is why _line starts at 2.
bool SessionReplay::ReadStart(std::istream& in, std::string& error) {
    std::string magic, head;
    if (ReadLine(in, magic) != LineRead::Line || magic != SessionStart::Magic) {
        error = "not a recorded session (the first line is not \"" + std::string(SessionStart::Magic) + "\")";
        return false;
    }
    const LineRead read = ReadLine(in, head);
    if (read != LineRead::Line) {
        error = read == LineRead::TooLong ? "the session's start is longer than " + std::to_string(MaxLine) + " bytes"
                                          : "the session has no start";
        return false;
    }
    bool tooDeep = false;
    auto json = ParseRecord(head, tooDeep);
    if (tooDeep || json.is_discarded()) {
        error = tooDeep ? "the session's start is nested more than " + std::to_string(MaxDepth) + " deep"
                        : "the session's start is not JSON";
        return false;
    }
    return SessionStart::FromJson(json, _start, error);
}

// The version is what follows the last space in the program's name: "sim 1.4" matches "1.4". A
// name without a space counts as having an empty version, so it gets the note unless the given
// version is empty too.
std::string SessionReplay::OtherBuildNote(const std::string& version) const {
    const auto space = _start.program.rfind(' ');
    const std::string recorded = space == std::string::npos ? "" : _start.program.substr(space + 1);
    if (recorded == version) return {};
    return "the session was recorded by " + (_start.program.empty() ? "an unnamed program" : "\"" + _start.program + "\"") +
           ", not by version " + version + ": a difference may come from the other build";
}

bool SessionReplay::Prepare(const std::string& dataDir, std::string& error) const {
    if (!Platform::Storage::CreateDirectories(dataDir)) {
        error = "cannot use the data folder " + dataDir;
        return false;
    }
    Platform::Storage::SetPersistentDataPath(dataDir);
    // An entry without text stands for a file the session did not have. One left in the folder by
    // an earlier replay must go, or the game could start from it.
    for (const auto& [name, text] : _start.files) {
        const std::string path = dataDir + "/" + name;
        if (text) {
            if (!Platform::Storage::WriteFileAtomic(path, *text)) {
                error = "cannot write " + path;
                return false;
            }
        } else {
            std::remove(path.c_str());
        }
    }
    Platform::Random::Seed(_start.seed);
    Platform::DateTime t;
    Platform::DateTime::ParseIso(_start.clock, t);
    Platform::Clock::Set(t);
    // The device language is read from the locale variables (see the options' --lang).
    if (_start.language.empty()) {
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the machine's own
        // values do not show through. LANGUAGE stands apart from them and is cleared or set by
        // itself.
        unsetenv("LANGUAGE");
        setenv("LC_ALL", "C", 1);
    } else {
        setenv("LANGUAGE", _start.language.c_str(), 1);
        setenv("LC_ALL", _start.language.c_str(), 1);
    }
    // The recorder leaves ads empty when the variable was not set, so empty clears it here;
    // otherwise the value of the replaying machine would remain.
    if (_start.ads.empty())
        unsetenv(Platform::AdMediationSettings::EnvironmentVariable);
    else
        setenv(Platform::AdMediationSettings::EnvironmentVariable, _start.ads.c_str(), 1);
    return true;
}

bool SessionReplay::Play(std::istream& in, Platform::Engine& engine, Driver& driver, std::string& error) {
    std::string line;
    for (LineRead read; (read = ReadLine(in, line)) != LineRead::End;) {
        ++_line;
        if (read == LineRead::TooLong) {
            error = "line " + std::to_string(_line) + " is longer than " + std::to_string(MaxLine) + " bytes";
            return false;
        }
        // Blank lines and those that begin with "#" are skipped but still counted, so the number
        // in an error is the line's place in the file.
        if (line.empty() || line[0] == '#') continue;
        if (!Record(line, engine, driver, error)) {
            error = "line " + std::to_string(_line) + ": " + error;
            return false;
        }
        // Driver commands play frames of their own (up to an hour each): the limits hold for them too.
        if (engine.Time().frameCount > MaxFrames || engine.Time().time > MaxGameTime) {
            error = "line " + std::to_string(_line) + ": " + PastTheLimits();
            return false;
        }
    }
    return true;
}

// A record is one letter, alone or followed by a space and its words. "x" and "e" are handled
// before the split, because the driver and the JSON parser need the text whole.
bool SessionReplay::Record(const std::string& line, Platform::Engine& engine, Driver& driver, std::string& error) {
    const char kind = line[0];
    if (line.size() > 1 && line[1] != ' ') {
        error = "unknown record";
        return false;
    }
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    if (kind == 'x') {
        driver.Execute(rest);
        return true;
    }
    if (kind == 'e') {
        bool tooDeep = false;
        _end = ParseRecord(rest, tooDeep);
        if (tooDeep || _end.is_discarded() || !_end.is_object()) {
            // Back to null, so that Ended() does not report an end that could not be read.
            _end = nullptr;
            error = tooDeep ? "the end record is nested more than " + std::to_string(MaxDepth) + " deep"
                            : "the end record is not a JSON object";
            return false;
        }
        return true;
    }
    std::vector<std::string> w;
    SplitCommand(rest, w);
    auto& input = engine.GetInput();
    float a = 0, b = 0, c = 0, d = 0;
    auto bad = [&](const char* usage) {
        error = std::string("expected ") + usage;
        return false;
    };
    switch (kind) {
        case 'f': {
            int n = 1;
            // The whole record is checked before its first frame, so a refused one plays nothing.
            // _length also keeps the dt that a later bare "f" repeats.
            if (!_length.Add(w, a, n, error)) return false;
            for (int i = 0; i < n; ++i) {
                engine.Frame(a);  // the engine moves the audio output on by the frame's time
                // The frame itself is the first advance, so the count starts at 1: with
                // audioAdvances at 3 this adds two more, with 1 or less none.
                for (int again = 1; again < _start.audioAdvances; ++again) Platform::AudioDevice::Advance(a);
                ++_frames;
            }
            return true;
        }
        case 'd':
            if (w.size() < 2 || w.size() > 3 || !Number(w[0], a) || !Number(w[1], b) || (w.size() == 3 && w[2] != "t"))
                return bad("d X Y [t]");
            input.QueueDown({a, b}, w.size() == 3);
            return true;
        case 'm':
            if (w.size() != 2 || !Number(w[0], a) || !Number(w[1], b)) return bad("m X Y");
            input.QueueMove({a, b});
            return true;
        case 'u':
            input.QueueUp();
            return true;
        case 'k':
            input.QueueCancel();
            return true;
        case 'b':
            input.QueueBack();
            return true;
        case 's': {
            int width = 0, height = 0;
            if (w.size() != 2 || !ParseInt(w[0], width) || !ParseInt(w[1], height) || width < 0 || height < 0 ||
                width > 16384 || height > 16384)
                return bad("s W H");
            engine.SetScreenSize(width, height);
            return true;
        }
        case 'a':
            if (w.size() != 4 || !Number(w[0], a) || !Number(w[1], b) || !Number(w[2], c) || !Number(w[3], d))
                return bad("a X Y W H");
            // Sets the area directly, so the order of records counts: the recorder writes a new
            // size ahead of its safe area.
            engine.Screen().safeArea = {a, b, c, d};
            return true;
        case 'p':
            if (w.size() != 1 || (w[0] != "0" && w[0] != "1")) return bad("p 1|0");
            // Raised on the same engine event the recorder connects to, so listeners run at the
            // same point between frames as in the session.
            engine.ApplicationPause.Raise(w[0] == "1");
            return true;
        case 'q':
            engine.ApplicationQuit.Raise();
            return true;
        case 'c': {
            Platform::DateTime t;
            if (w.size() != 1 || !Platform::DateTime::ParseIso(w[0], t)) return bad("c ISO-8601");
            Platform::Clock::Set(t);
            return true;
        }
        default:
            error = "unknown record";
            return false;
    }
}

std::string SessionReplay::CompareWithEnd(const nlohmann::json& state, const std::string& dataDir,
                                          double gameTime) const {
    if (!Ended()) return {};
    std::ostringstream out;
    if (_end.contains("frames") && _end["frames"] != _frames)
        out << "frames: the session ran " << _end["frames"] << ", the replay " << _frames << "\n";
    // The exact test works because the JSON library writes enough digits for a double to read back
    // unchanged. dump prints those digits in the message too, where a stream would by default
    // round to six and could show two equal numbers.
    if (_end.contains("time") && _end["time"].is_number() && _end["time"].get<double>() != gameTime)
        out << "time: the session's game time was " << _end["time"].dump() << " s, the replay's "
            << nlohmann::json(gameTime).dump() << " s\n";
    if (_end.contains("state") && _end["state"].is_object()) {
        const auto& recorded = _end["state"];
        for (const char* key : ComparedKeys) {
            // A key missing on one side counts as null, so it matches a missing or null one on the
            // other. contains comes first because [] on a const object must not be given a missing
            // key.
            const auto want = recorded.contains(key) ? recorded[key] : nlohmann::json();
            const auto got = state.contains(key) ? state[key] : nlohmann::json();
            if (want != got) out << key << ": the session ended with " << want.dump() << ", the replay with " << got.dump() << "\n";
        }
    }
    if (_end.contains("files") && _end["files"].is_object()) {
        for (const auto& [name, text] : ReadSessionFiles(dataDir)) {
            // A file the end record does not list is passed over. For a listed one, null means it
            // did not exist, so it matches only if it is missing here as well; otherwise the text
            // must be equal byte for byte.
            if (!_end["files"].contains(name)) continue;
            const auto& want = _end["files"][name];
            const bool same = text ? want.is_string() && want.get<std::string>() == *text : want.is_null();
            if (!same) out << name << ": the file differs from the session's at its end\n";
        }
    }
    return out.str();
}

}  // namespace App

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
constexpr std::size_t MaxLine = 1 << 24;       // the end record carries the save file

// The keys of the state document a replay must reach as the session did.
const char* const ComparedKeys[] = {"level",   "plank",    "verdict",  "debriefing", "readyToBoom",
                                    "loseActivated", "sticks", "spheres", "bombs",  "coins",
                                    "windows", "settings", "notifications"};

bool Number(const std::string& word, float& out) { return ParseFloat(word, out); }

}  // namespace

bool SessionReplay::ReadStart(std::istream& in, std::string& error) {
    std::string magic, head;
    if (!std::getline(in, magic) || magic != SessionStart::Magic) {
        error = "not a recorded session (the first line is not \"" + std::string(SessionStart::Magic) + "\")";
        return false;
    }
    if (!std::getline(in, head)) {
        error = "the session has no start";
        return false;
    }
    auto json = nlohmann::json::parse(head, nullptr, false);
    if (json.is_discarded()) {
        error = "the session's start is not JSON";
        return false;
    }
    return SessionStart::FromJson(json, _start, error);
}

bool SessionReplay::Prepare(const std::string& dataDir, std::string& error) const {
    if (!Platform::Storage::CreateDirectories(dataDir)) {
        error = "cannot use the data folder " + dataDir;
        return false;
    }
    Platform::Storage::SetPersistentDataPath(dataDir);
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
        unsetenv("LANGUAGE");
        setenv("LC_ALL", "C", 1);
    } else {
        setenv("LANGUAGE", _start.language.c_str(), 1);
        setenv("LC_ALL", _start.language.c_str(), 1);
    }
    if (_start.ads.empty())
        unsetenv(Platform::AdMediationSettings::EnvironmentVariable);
    else
        setenv(Platform::AdMediationSettings::EnvironmentVariable, _start.ads.c_str(), 1);
    return true;
}

bool SessionReplay::Play(std::istream& in, Platform::Engine& engine, Driver& driver, std::string& error) {
    std::string line;
    while (std::getline(in, line)) {
        ++_line;
        if (line.size() > MaxLine) {
            error = "line " + std::to_string(_line) + " is too long";
            return false;
        }
        if (line.empty() || line[0] == '#') continue;
        if (!Record(line, engine, driver, error)) {
            error = "line " + std::to_string(_line) + ": " + error;
            return false;
        }
    }
    return true;
}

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
        _end = nlohmann::json::parse(rest, nullptr, false);
        if (_end.is_discarded() || !_end.is_object()) {
            _end = nullptr;
            error = "the end record is not a JSON object";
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
            a = _lastDt;
            if (w.size() > 2 || (!w.empty() && (!Number(w[0], a) || a < 0 || a > 1)) ||
                (w.size() == 2 && (!ParseInt(w[1], n) || n < 1 || n > MaxRun)) || (w.empty() && _frames == 0))
                return bad("f [DT [N]]");
            _lastDt = a;
            for (int i = 0; i < n; ++i) {
                engine.Frame(a);
                Platform::AudioDevice::Advance(a);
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
            engine.Screen().safeArea = {a, b, c, d};
            return true;
        case 'p':
            if (w.size() != 1 || (w[0] != "0" && w[0] != "1")) return bad("p 1|0");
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
    if (_end.contains("time") && _end["time"].is_number() && _end["time"].get<double>() != gameTime)
        out << "time: the session's game time was " << _end["time"].dump() << " s, the replay's "
            << nlohmann::json(gameTime).dump() << " s\n";
    if (_end.contains("state") && _end["state"].is_object()) {
        const auto& recorded = _end["state"];
        for (const char* key : ComparedKeys) {
            const auto want = recorded.contains(key) ? recorded[key] : nlohmann::json();
            const auto got = state.contains(key) ? state[key] : nlohmann::json();
            if (want != got) out << key << ": the session ended with " << want.dump() << ", the replay with " << got.dump() << "\n";
        }
    }
    if (_end.contains("files") && _end["files"].is_object()) {
        for (const auto& [name, text] : ReadSessionFiles(dataDir)) {
            if (!_end["files"].contains(name)) continue;
            const auto& want = _end["files"][name];
            const bool same = text ? want.is_string() && want.get<std::string>() == *text : want.is_null();
            if (!same) out << name << ": the file differs from the session's at its end\n";
        }
    }
    return out.str();
}

}  // namespace App

// fulcrum-sim: the game's scene without a window, played by commands on stdin or from a script.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/common/Driver.h"
#include "app/common/InstallLayout.h"
#include "app/common/Options.h"
#include "app/common/ProgramInfo.h"
#include "app/common/RunRecordsMove.h"
#include "app/common/SessionRecorder.h"
#include "app/sim/Autoplay.h"
#include "app/sim/Help.h"
#include "app/sim/Monkey.h"
#include "app/sim/Replay.h"
#include "content/StateDocument.h"
#include "content/GameScene.h"
#include "platform/audio/PendingClip.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/OpenUrl.h"

namespace {
constexpr const char* MonkeyClock = "2026-06-01T09:00:00";

// A monkey without a data folder plays in a fresh one of its own, removed afterwards: random
// presses must never reach the player's real progress.
std::string OwnDataDir() {
    char pattern[] = "/tmp/fulcrum-monkey-XXXXXX";
    return mkdtemp(pattern) ? std::string(pattern) : std::string();
}
}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    std::string error;
    if (App::AnswerHelpOrVersion(argc, argv, "fulcrum-sim", App::Sim::SimHelp())) return 0;
    const std::string usage = App::Sim::SimUsage() + "'fulcrum-sim --help' tells more.\n";
    if (!App::ParseOptions(argc, argv, options, error, false)) {
        std::cerr << "fulcrum-sim: " << error << "\n" << usage;
        return 2;
    }
    Platform::Resources::SetRoot(App::InstallLayout::Find().assets);
    if (!options.replay.empty()) return App::RunReplay(options, std::cout, std::cerr);
    std::string ownDir;
    if (options.monkey >= 0) {
        if (options.dataDir.empty()) options.dataDir = ownDir = OwnDataDir();
        // Replays must see the same clock: a monkey's run starts at a fixed time.
        if (options.now.empty()) options.now = MonkeyClock;
    }
    struct RemoveDir {
        std::string dir;
        ~RemoveDir() {
            std::error_code ignored;
            if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{ownDir};
    if (!App::ApplyOptions(options, error)) {
        std::cerr << "fulcrum-sim: " << error << "\n" << usage;
        return 2;
    }
    // One game per data folder: a second copy touches nothing and says why.
    if (std::string held; !App::LockDataFolder(options, held)) {
        std::cerr << "fulcrum-sim: " << held << "\n";
        return 3;
    }

    // Silent, and moved on by game time, so a run sounds the same whatever machine it is on.
    Platform::AudioDevice::OpenNull();
    // The music is made beside the first frame and joins at the second, in every run alike.
    Platform::PendingClip::SetHandOver(Platform::PendingClip::HandOver::AtSecondFrame);
    Platform::OpenUrl::SetRecordOnly(true);  // a driven run never launches a browser
    Platform::Engine engine;
    engine.SetScreenSize(options.width, options.height);
    // The bot reads the driver's answers itself; stdout carries only its summary line.
    std::ostringstream botChannel;
    const bool bot = options.autoplay > 0 || options.monkey >= 0;
    App::Driver driver(engine, bot ? static_cast<std::ostream&>(botChannel) : std::cout);
    Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view text) {
        driver.log.Push(level, text);
        if (options.verbose || level == Platform::Log::Level::Error)
            std::cerr << "[" << Platform::Log::LevelName(level) << "] " << text << "\n";
    });

    App::MoveRunRecordsToStateFolder();  // from where earlier versions kept them

    // --record writes the run down as a session, so a script (a bot's failing one, say)
    // becomes a file that --replay plays frame for frame.
    App::SessionRecorder recorder;
    if (!options.record.empty()) {
        if (!recorder.StartAt(engine, options, "fulcrum-sim " FULCRUM_VERSION, options.record, error)) {
            std::cerr << "fulcrum-sim: " << error << "\n";
            return 2;
        }
        driver.OnCommand = [&](const std::string& line) { recorder.Command(line); };
    }
    auto finishRecord = [&] {
        if (recorder.Recording()) recorder.Finish(Content::StateDocument(driver.log).dump());
    };

    if (!Content::Boot(engine, error)) {
        std::cerr << "fulcrum-sim: the game cannot start: " << error << "\n";
        return 1;
    }

    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::cerr << "fulcrum-sim: cannot read the script " << options.script << "\n";
            return 2;
        }
    }

    // The scene's first frame builds the first level before any command is read.
    driver.Frame();

    if (options.monkey >= 0) {
        App::Monkey monkey(driver, botChannel,
                           {options.hasSeed ? options.seed : 1, options.now, options.width, options.height});
        const bool clean = monkey.Run(options.script.empty() ? nullptr : &script, options.monkey, std::cout);
        finishRecord();
        Platform::Log::SetSink({});
        return clean ? 0 : 1;
    }

    if (options.autoplay > 0) {
        App::Autoplay bot(driver, botChannel, options.hasSeed ? options.seed : 1);
        const bool played = bot.Run(options.autoplay, std::cout, std::cerr);
        finishRecord();
        Platform::Log::SetSink({});
        return played ? 0 : 1;
    }

    std::istream& in = options.script.empty() ? std::cin : script;
    std::string line;
    while (std::getline(in, line))
        if (!driver.Execute(line)) break;
    finishRecord();
    Platform::Log::SetSink({});
    return 0;
}

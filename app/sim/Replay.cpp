/*
 * Plays a recorded session through a silent, windowless game and compares where it ends with what
 * the session recorded. The session's start is read and checked first, then the data folder is
 * chosen, locked and filled with the start files, and only then is the engine created and the game
 * booted on them. The state document goes to `out` and messages go to `err`. The folder must
 * outlive both the game and the comparison, so unlocking and removal come last.
 */
#include "app/sim/Replay.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/common/Driver.h"
#include "app/common/Options.h"
#include "app/common/SessionReplay.h"
#include "content/GameScene.h"
#include "content/StateDocument.h"
#include "persistence/SaveManager.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/OpenUrl.h"

namespace App {
namespace {

// A folder of its own for the replay, so the player's real progress is never touched.
std::string FreshFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable string that ends in them.
    // Afterwards `base` holds the real path; an empty result tells the caller that it failed.
    std::string base = (std::filesystem::temp_directory_path() / "fulcrum-replay-XXXXXX").string();
    if (!mkdtemp(base.data())) return {};
    return base;
}

}  // namespace

int RunReplay(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.replay, std::ios::binary);
    if (!file) {
        err << "fulcrum-sim: cannot read the session " << options.replay << "\n";
        return 2;
    }
    SessionReplay replay;
    std::string error;
    // Checked before any folder is made or locked, so an unreadable session leaves nothing behind.
    // The same stream is handed to Play later.
    if (!replay.ReadStart(file, error) || !replay.CheckLength(file, error)) {
        err << "fulcrum-sim: " << options.replay << ": " << error << "\n";
        return 2;
    }
    const bool ownFolder = options.dataDir.empty();
    const std::string dataDir = ownFolder ? FreshFolder() : options.dataDir;
    if (dataDir.empty() || !Platform::Storage::CreateDirectories(dataDir)) {
        err << "fulcrum-sim: cannot " << (dataDir.empty() ? "make a folder for the replay" : "use the data folder " + dataDir)
            << "\n";
        return 2;
    }
    // The replay writes the session's start files: like any copy, it holds the folder first, and
    // it writes over a player's save only when told to.
    Platform::Storage::SetPersistentDataPath(dataDir);
    if (std::string held; !LockDataFolder(options, held)) {
        err << "fulcrum-sim: " << held << "\n";
        return 3;
    }
    const std::string save = dataDir + "/" + SaveManager::FileName;
    // Looked at with the lock already held, so another copy that honours the lock cannot write a
    // save between this test and Prepare. A fresh folder needs no test.
    if (!ownFolder && !options.overwrite && Platform::Storage::Exists(save)) {
        err << "fulcrum-sim: the data folder " << dataDir << " already holds a save (" << save
            << "); the replay would write the session's start over it. Give --overwrite to let it, or another folder.\n";
        return 2;
    }
    // Has to come before Content::Boot, so that the game comes up on the session's starting files.
    if (!replay.Prepare(dataDir, error)) {
        err << "fulcrum-sim: " << error << "\n";
        return 2;
    }
    const std::string otherBuild = replay.OtherBuildNote(FULCRUM_VERSION);
    // The block below ends the lives of the driver and the engine before the folder is unlocked
    // and removed.
    int code = 0;
    {
        Platform::AudioDevice::OpenNull();
        Platform::OpenUrl::SetRecordOnly(true);
        Platform::Engine engine;
        engine.SetScreenSize(replay.Start().width, replay.Start().height);
        if (replay.Start().safeArea) engine.Screen().safeArea = *replay.Start().safeArea;
        Driver driver(engine, out);
        // The sink holds the driver by reference, so it is taken out again at the end of this
        // block, before the driver is destroyed.
        Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view text) {
            driver.log.Push(level, text);
            if (options.verbose || level == Platform::Log::Level::Error)
                err << "[" << Platform::Log::LevelName(level) << "] " << text << "\n";
        });
        if (!Content::Boot(engine, error)) {
            err << "fulcrum-sim: the game cannot start: " << error << "\n";
            code = 2;
        } else {
            // A failed playback still prints the state it reached; the code of 2 then keeps the
            // comparison's verdict from being reported.
            if (!replay.Play(file, engine, driver, error)) {
                err << "fulcrum-sim: " << options.replay << ": " << error << "\n";
                code = 2;
            }
            const auto state = Content::StateDocument(driver.log);
            // Written compactly on one line. Invalid UTF-8 is replaced, where the default handler
            // would throw.
            out << state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
            out.flush();
            // The ordered document is turned into plain json through its text, with the same
            // replacement of bad bytes. This also reads the data folder path and the engine's
            // clock, so it runs while both still exist.
            const std::string differences =
                replay.CompareWithEnd(nlohmann::json::parse(state.dump(-1, ' ', false,
                                                                       nlohmann::json::error_handler_t::replace)),
                                      dataDir, engine.Time().time);
            if (code == 0 && !otherBuild.empty()) err << "fulcrum-sim: warning: " << otherBuild << "\n";
            // With no recorded end there is nothing to match, so the exit code stays 0.
            if (code == 0 && !replay.Ended()) {
                err << "fulcrum-sim: the session has no end (it crashed, or was cut short); this is where its "
                    << replay.FramesPlayed() << " frames lead\n";
            } else if (code == 0 && differences.empty()) {
                err << "fulcrum-sim: the replay ends as the session did (" << replay.FramesPlayed() << " frames)\n";
            } else if (code == 0) {
                err << "fulcrum-sim: the replay does not end as the session did:\n" << differences;
                code = 1;
            }
        }
        Platform::Log::SetSink({});
    }
    Platform::DataFolderLock::Release();
    // A folder named by the user is kept. The error_code overload does not throw on a filesystem
    // error, so a failed removal leaves the exit code as it was.
    if (ownFolder) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return code;
}

}  // namespace App

// fulcrum: the game in a desktop window (or drawn offscreen with --headless-render).
#include <chrono>
#include <iostream>
#include <string>

#include "app/common/Driver.h"
#include "app/common/InstallLayout.h"
#include "app/common/Options.h"
#include "app/common/RunRecordsMove.h"
#include "app/game/FolderInUse.h"
#include "app/common/SessionRecorder.h"
#include "app/game/CrashGuard.h"
#include "app/game/GameFlags.h"
#include "app/game/GameHost.h"
#include "app/game/GameSurface.h"
#include "content/GameScene.h"
#include "content/StateDocument.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PendingClip.h"
#include "platform/render/SceneRenderer.h"

namespace {

// The steady clock does not jump when the system time is set; its value means something only as a
// difference from another reading.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Every session is written down, so that one that goes wrong can be replayed; a failure to
// record is said once and play goes on.
void StartRecording(App::SessionRecorder& recorder, Platform::Engine& engine, const App::Options& options,
                    App::Driver& driver) {
    if (options.noRecord) return;
    std::string error;
    const std::string program = App::Game::GameVersion();
    // Without a named recording the session goes to the default folder; a name given in the
    // options is used as it is.
    const bool started = options.record.empty()
                             ? recorder.StartInFolder(engine, options, program, App::SessionRecorder::DefaultFolder(), error)
                             : recorder.StartAt(engine, options, program, options.record, error);
    if (!started) {
        Platform::Log::Warning("fulcrum: this session is not recorded: " + error);
        return;
    }
    // The callback keeps a reference, so the recorder must still exist whenever the driver reports
    // a command.
    driver.OnCommand = [&recorder](const std::string& line) { recorder.Command(line); };
    // Reached only once a recording has started; main removes the guard before the recorder is
    // destroyed.
    App::Game::CrashGuard::Install(recorder);
}

bool OpenSurface(App::Game::GameSurface& surface, const App::Options& options, const App::Game::GameFlags& flags) {
    if (flags.headlessRender) return surface.OpenOffscreen(options.width, options.height);
    Platform::Render::WindowOptions window;
    window.title = "Fulcrum";
    window.width = options.width;
    window.height = options.height;
    window.vsync = !flags.noVsync;
    if (surface.OpenWindow(window)) return true;
    std::cerr << "fulcrum: no window could be opened (no display?); --headless-render draws offscreen\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before anything else, so the time handed to GameHost includes the whole start-up.
    const double start = Seconds();
    App::Game::GameFlags flags;
    // Runs before ParseOptions, so help and version are answered without checking the other
    // options, locking the data folder or building an engine.
    App::Game::TakeGameFlags(argc, argv, flags);
    if (flags.help || flags.version) {
        std::cout << (flags.help ? App::Game::GameHelp() : App::Game::GameVersion() + "\n");
        return 0;
    }
    App::Options options;
    options.width = 540;  // a phone held upright
    options.height = 960;
    std::string error;
    // The options are applied only if they could be parsed, and whichever step fails leaves its
    // reason in error. Exit code 2 stands for a bad command line, 3 for a data folder in use and 1
    // for a failed start.
    if (!App::ParseOptions(argc, argv, options, error, true) || !App::ApplyOptions(options, error)) {
        std::cerr << "fulcrum: " << error << "\n" << App::Game::GameUsage() << "'fulcrum --help' tells more.\n";
        return 2;
    }
    const App::InstallLayout layout = App::InstallLayout::Find();
    Platform::Resources::SetRoot(layout.assets);
    // One game per data folder: a second copy says so, touches nothing and ends.
    if (std::string held; !App::LockDataFolder(options, held)) {
        std::cerr << "fulcrum: " << held << "\n";
        // A headless run has only the message on standard error; otherwise the notice is also
        // shown on screen.
        if (!flags.headlessRender) App::Game::ShowFolderInUse(held, layout.fontAtlas, options.screenshot);
        return 3;
    }

    // The first frame does not wait for the music: it joins when it is made.
    Platform::PendingClip::SetHandOver(Platform::PendingClip::HandOver::WhenReady);
    // Engine, driver and recorder are declared outside the inner block, so they outlive the
    // surface, the renderer and the host that use them.
    Platform::Engine engine;
    App::Driver driver(engine, std::cout);
    App::SessionRecorder recorder;
    // The sink refers to locals of main, so each way out after this point has to clear it first.
    Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view text) {
        driver.log.Push(level, text);
        // Every message goes into the driver's log, but standard error gets a selection: the
        // "assets:" line below shows only with the verbose option, while a warning, an error or a
        // line starting with "fulcrum:" shows regardless.
        if (options.verbose || level != Platform::Log::Level::Info || text.starts_with("fulcrum:") ||
            text == Platform::AudioDevice::SilentMessage)
            std::cerr << "[" << Platform::Log::LevelName(level) << "] " << text << "\n";
        if (level == Platform::Log::Level::Error && recorder.KeepAsBugReport())
            std::cerr << "fulcrum: this session is kept as a bug report: " << recorder.Path()
                      << " (fulcrum-sim --replay plays it)\n";
    });

    Platform::Log::Info("assets: " + layout.assets + ", glyphs: " + layout.fontAtlas);
    App::MoveRunRecordsToStateFolder();  // from where earlier versions kept them

    // Stays 1 through each failure below; only a finished host.Run replaces it.
    int code = 1;
    {
        // The inner block destroys the renderer before the surface, and both before the crash
        // guard and the log sink are taken away.
        App::Game::GameSurface surface;
        if (!OpenSurface(surface, options, flags)) {
            Platform::Log::SetSink({});
            return 1;
        }
        Platform::Render::SceneRenderer renderer;
        if (!renderer.Initialize(layout.fontAtlas)) {
            std::cerr << "fulcrum: the renderer cannot start (see the log above)\n";
        } else {
            // With no sound card the game plays silently.
            Platform::AudioDevice::Open();
            // The size is set before recording and boot, so both start from the surface's real
            // dimensions.
            engine.SetScreenSize(surface.Width(), surface.Height());
            // Recording starts before Boot, so that the boot falls within the recorded session.
            StartRecording(recorder, engine, options, driver);
            if (!Content::Boot(engine, error)) {
                std::cerr << "fulcrum: the game cannot start: " << error << "\n";
            } else {
                App::Game::GameHost host(engine, surface, renderer, driver, options, flags, start);
                code = host.Run();
                // The quit event is raised before the final state is taken for the recording.
                engine.ApplicationQuit.Raise();
                // The arguments ask for compact JSON with non-ASCII text left unescaped; the
                // replace handler swaps invalid UTF-8 for a replacement character, where the
                // default would throw and lose the ending.
                recorder.Finish(Content::StateDocument(driver.log).dump(-1, ' ', false,
                                                                        nlohmann::ordered_json::error_handler_t::replace));
                if (flags.frameStats) std::cerr << host.Summary() << "\n";
            }
            // Also reached when the boot failed, since the device was opened before it.
            Platform::AudioDevice::Close();
        }
    }
    // The guard was installed with the recorder, so it goes while the recorder still exists.
    App::Game::CrashGuard::Remove();
    Platform::Log::SetSink({});
    return code;
}

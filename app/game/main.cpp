// fulcrum: the game in a desktop window (or drawn offscreen with --headless-render).
#include <chrono>
#include <iostream>
#include <string>

#include "app/common/Driver.h"
#include "app/common/Options.h"
#include "app/game/GameFlags.h"
#include "app/game/GameHost.h"
#include "app/game/GameSurface.h"
#include "content/GameScene.h"
#include "platform/audio/PendingClip.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/SceneRenderer.h"

namespace {

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The atlas the build baked; a build folder moved elsewhere finds it next to the program.
std::string FontAtlasPath(const char* argv0) {
#ifdef FULCRUM_FONT_ATLAS
    (void)argv0;
    return FULCRUM_FONT_ATLAS;
#else
    std::string self = argv0;
    auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/../assets/fonts.atlas";
#endif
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
    const double start = Seconds();
    App::Game::GameFlags flags;
    App::Game::TakeGameFlags(argc, argv, flags);
    App::Options options;
    options.width = 540;  // a phone held upright
    options.height = 960;
    std::string error;
    if (!App::ParseOptions(argc, argv, options, error, true) || !App::ApplyOptions(options, error)) {
        std::cerr << "fulcrum: " << error << "\n" << App::Game::GameUsage();
        return 2;
    }

    // The first frame does not wait for the music: it joins when it is made.
    Platform::PendingClip::SetHandOver(Platform::PendingClip::HandOver::WhenReady);
    Platform::Engine engine;
    App::Driver driver(engine, std::cout);
    Platform::Log::SetSink([&](Platform::Log::Level level, std::string_view text) {
        driver.log.push_back({level, std::string(text)});
        if (options.verbose || level != Platform::Log::Level::Info || text.starts_with("fulcrum:"))
            std::cerr << "[" << Platform::Log::LevelName(level) << "] " << text << "\n";
    });

    int code = 1;
    {
        App::Game::GameSurface surface;
        if (!OpenSurface(surface, options, flags)) {
            Platform::Log::SetSink({});
            return 1;
        }
        Platform::Render::SceneRenderer renderer;
        if (!renderer.Initialize(FontAtlasPath(argv[0]))) {
            std::cerr << "fulcrum: the renderer cannot start (see the log above)\n";
        } else {
            // With no sound card the game plays silently.
            Platform::AudioDevice::Open();
            engine.SetScreenSize(surface.Width(), surface.Height());
            if (!Content::Boot(engine, error)) {
                std::cerr << "fulcrum: the game cannot start: " << error << "\n";
            } else {
                App::Game::GameHost host(engine, surface, renderer, driver, options, flags, start);
                code = host.Run();
                engine.ApplicationQuit.Raise();
                if (flags.frameStats) std::cerr << host.Summary() << "\n";
            }
            Platform::AudioDevice::Close();
        }
    }
    Platform::Log::SetSink({});
    return code;
}

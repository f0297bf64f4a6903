#pragma once
#include <iosfwd>
#include <string>

#include "app/common/Driver.h"
#include "app/common/Options.h"
#include "app/game/FrameRecord.h"
#include "app/game/GameFlags.h"
#include "app/game/GameSurface.h"
#include "app/game/WindowInput.h"
#include "platform/render/FramePacer.h"
#include "platform/render/SceneRenderer.h"

namespace Platform {
class Engine;
}

namespace App::Game {

// Runs the booted game on a surface: frames paced to the target rate, the mouse fed to the
// pointer, a frame drawn after each; or a script of driver commands played frame by frame
// with a drawing after every one; and the screenshot the options ask for.
class GameHost {
public:
    GameHost(Platform::Engine& engine, GameSurface& surface, Platform::Render::SceneRenderer& renderer,
             App::Driver& driver, const App::Options& options, const GameFlags& flags, double startSeconds);

    // Plays until the window closes, the game quits, or the screenshot is written. The exit code.
    int Run();
    // The run's figures as one JSON line (see FrameRecord).
    std::string Summary() const;

private:
    bool PlayScript(std::istream& script);
    // The host's own script commands; false when the line is the driver's.
    bool HostCommand(const std::string& line);
    void PlayFrames(double untilGameSeconds);
    void AfterScriptFrame();
    void SyncScreen();
    bool DrawFrame();  // false: nothing changed, the frame was not drawn (do not present it)
    bool Screenshot(const std::string& path);
    bool Stopped() const;

    Platform::Engine& _engine;
    GameSurface& _surface;
    Platform::Render::SceneRenderer& _renderer;
    App::Driver& _driver;
    const App::Options& _options;
    const GameFlags& _flags;
    WindowInput _input;
    Platform::Render::FramePacer _pacer;
    FrameRecord _record;
    double _start;
    int _width = 0, _height = 0;
    bool _failed = false;
    bool _quit = false;  // the script said "quit"
};

}  // namespace App::Game

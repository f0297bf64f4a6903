#include "app/game/GameHost.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Gl.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiLayout.h"

namespace App::Game {

namespace {

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr double FirstSecond = 1.0;  // the screenshot without a script is of the game this far in

}  // namespace

GameHost::GameHost(Platform::Engine& engine, GameSurface& surface, Platform::Render::SceneRenderer& renderer,
                   App::Driver& driver, const App::Options& options, const GameFlags& flags, double startSeconds)
    : _engine(engine),
      _surface(surface),
      _renderer(renderer),
      _driver(driver),
      _options(options),
      _flags(flags),
      _input(engine, surface),
      _pacer(60.0),
      _start(startSeconds) {
    // A window shows its last picture until something on screen changes.
    _renderer.GetRenderer().SetSkipUnchanged(true);
}

int GameHost::Run() {
    _input.Install();
    SyncScreen();
    _driver.Frame();  // the scene's first frame builds the first level before any command is read
    DrawFrame();      // the first picture shows before any script or second of play
    _surface.Present();

    if (!_options.script.empty()) {
        std::ifstream script(_options.script);
        if (!script) {
            Platform::Log::Error("fulcrum: cannot read the script " + _options.script);
            return 2;
        }
        _input.SetEnabled(false);
        bool finished = PlayScript(script);
        _input.SetEnabled(true);
        if (!finished || _quit) return _failed ? 1 : 0;
        if (!_options.screenshot.empty()) return Screenshot(_options.screenshot) && !_failed ? 0 : 1;
        if (!_surface.IsWindow()) return _failed ? 1 : 0;
        PlayFrames(-1);
        return _failed ? 1 : 0;
    }

    const bool ends = !_options.screenshot.empty() || !_surface.IsWindow();
    PlayFrames(ends ? FirstSecond : -1);
    if (!_options.screenshot.empty() && !Stopped()) return Screenshot(_options.screenshot) ? 0 : 1;
    return 0;
}

std::string GameHost::Summary() const {
    const auto& last = _renderer.LastFrame();
    return _record.Summary(last.renderer.meshes, last.uiItems);
}

bool GameHost::Stopped() const { return _surface.ShouldClose() || _engine.QuitRequested(); }

// Frames at the real rate in a window (as fast as they draw offscreen) until the game time
// reaches the limit, or, with no limit, until the window closes or the game quits.
void GameHost::PlayFrames(double untilGameSeconds) {
    const double begin = _engine.Time().time;
    while (!Stopped()) {
        if (untilGameSeconds >= 0 && _engine.Time().time - begin >= untilGameSeconds - 1e-6) break;
        _surface.PollEvents();
        SyncScreen();
        const int target = _engine.Screen().targetFrameRate;
        _pacer.SetTargetFps(target > 0 ? target : 60);
        const double dt = _surface.IsWindow() ? _pacer.WaitForNextFrame() : App::Driver::FrameSeconds;
        _engine.Frame(static_cast<float>(dt));  // which moves the audio output on by the game's time
        if (DrawFrame()) _surface.Present();
    }
}

bool GameHost::PlayScript(std::istream& script) {
    _driver.AfterFrame = [this] { AfterScriptFrame(); };
    std::string line;
    bool finished = true;
    while (std::getline(script, line)) {
        if (Stopped()) {
            finished = false;
            break;
        }
        if (HostCommand(line)) continue;
        if (!_driver.Execute(line)) {
            _quit = true;
            break;
        }
    }
    _driver.AfterFrame = nullptr;
    return finished && !Stopped();
}

bool GameHost::HostCommand(const std::string& line) {
    std::vector<std::string> words;
    if (!App::SplitCommand(line, words)) return false;
    if (words[0] == "screenshot") {
        if (words.size() != 2) {
            std::cout << nlohmann::json{{"error", "bad command: screenshot FILE.png"}}.dump() << std::endl;
        } else if (!Screenshot(words[1])) {
            std::cout << nlohmann::json{{"error", "cannot write " + words[1]}}.dump() << std::endl;
        }
        return true;
    }
    if (words[0] == "play") {
        // Frames at the real rate with the real time between them and the window's own mouse,
        // as a person plays, for so many seconds of game time; then the script goes on.
        float seconds = 0;
        if (words.size() != 2 || !App::ParseFloat(words[1], seconds) || seconds < 0 || seconds > 3600) {
            std::cout << nlohmann::json{{"error", "bad command: play SECONDS (0 to 3600)"}}.dump() << std::endl;
            return true;
        }
        const bool mouse = _input.Enabled();
        _input.SetEnabled(true);
        PlayFrames(seconds);
        _input.SetEnabled(mouse);
        return true;
    }
    if (words[0] == "mouse" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        // A script may hand the window's own mouse to the game (a test driving the real pointer).
        _input.SetEnabled(words[1] == "on");
        return true;
    }
    if (words[0] == "window") {
        int x = 0, y = 0;
        if (_surface.IsWindow()) glfwGetWindowPos(_surface.GetWindow().Handle(), &x, &y);
        const auto& window = _surface.GetWindow();
        std::cout << nlohmann::ordered_json{{"window", _surface.IsWindow()},
                                            {"position", {x, y}},
                                            {"size", {window.WindowWidth(), window.WindowHeight()}},
                                            {"framebuffer", {_surface.Width(), _surface.Height()}},
                                            {"fullscreen", window.IsFullscreen()}}
                         .dump()
                  << std::endl;
        return true;
    }
    if (words[0] == "uirect") {
        const Platform::GameObject* object = words.size() == 2 ? _engine.GetScene().Find(words[1]) : nullptr;
        if (!object) {
            std::cout << nlohmann::json{{"error", "no active object named " + (words.size() == 2 ? words[1] : "")}}.dump()
                      << std::endl;
            return true;
        }
        Platform::Rect r = Platform::UiLayout::Of(*object).ScreenRect();
        std::cout << nlohmann::ordered_json{{"name", words[1]}, {"rect", {r.x, r.y, r.width, r.height}}}.dump()
                  << std::endl;
        return true;
    }
    return false;
}

// Each driver frame is drawn; in a window also shown at the real rate, so a person can watch
// the script play.
void GameHost::AfterScriptFrame() {
    if (Stopped()) return;
    _surface.PollEvents();
    SyncScreen();
    if (DrawFrame()) _surface.Present();
    if (_surface.IsWindow()) _pacer.WaitForNextFrame();
}

void GameHost::SyncScreen() {
    const int w = _surface.Width(), h = _surface.Height();
    if (w <= 0 || h <= 0 || (w == _width && h == _height)) return;  // minimised: keep the last size
    _width = w;
    _height = h;
    _engine.SetScreenSize(w, h);
}

bool GameHost::DrawFrame() {
    if (_width <= 0 || _height <= 0) return false;
    const double cpu = ThreadCpuSeconds();
    if (_surface.TakeDamage()) _renderer.GetRenderer().RedrawNext();
    _renderer.Draw(_engine, _width, _height);
    if (!_renderer.LastFrame().renderer.drawn) return false;
    FrameRecord::Frame frame;
    frame.describe = _renderer.LastFrame().collectSeconds;
    frame.submit = _renderer.LastFrame().submitSeconds;
    if (_flags.frameStats) {
        // Timed runs wait for the drawing here, so each part is counted where it happens.
        const double before = Seconds();
        glFinish();
        frame.finish = Seconds() - before;
    }
    frame.cpu = ThreadCpuSeconds() - cpu;
    if (_record.FirstFrame() < 0) {
        glFinish();
        _record.SetFirstFrame(Seconds() - _start);
        Platform::Log::Info("fulcrum: first frame drawn " + std::to_string(static_cast<int>(_record.FirstFrame() * 1000)) +
                            " ms after start");
    } else {
        _record.Add(frame);
    }
    return true;
}

bool GameHost::Screenshot(const std::string& path) {
    // Drawn again right before reading: a window's back buffer is undefined after a swap.
    _renderer.GetRenderer().RedrawNext();
    DrawFrame();
    Platform::Render::Image image = Platform::Render::Screenshot::Capture(_width, _height);
    if (!Platform::Render::Screenshot::WritePng(path, image)) {
        _failed = true;
        return false;
    }
    Platform::Log::Info("fulcrum: wrote the screenshot " + path);
    return true;
}

}  // namespace App::Game

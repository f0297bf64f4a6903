#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/common/SessionRecorder.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebInput.h"
#include "app/web/WebKeys.h"
#include "app/web/WebFonts.h"
#include "app/web/WebRender.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace App::Web {

// The game in a browser tab: the engine, its canvas and pointer, driven by the browser's
// animation frames with the real time between them. The page's state hooks read it.
class WebHost {
public:
    static constexpr double MaxFrameSeconds = 0.1;  // a tab coming back does not leap ahead
    static constexpr std::size_t FrameTimeCount = 600;

    WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Every log line goes to the console and into the state document from here on.
    void CaptureLog();
    // Starts the renderer and the audio, then (in tasks of their own) boots the content and
    // starts the main loop; a failure there is shown on the page. False with a message when
    // the game cannot start.
    bool Start(std::string& error);
    // Sizes the canvas, makes its context and hands the renderer's programs to the browser;
    // needs no saves, so it runs while they are read. Start does it where it was not done.
    void StartRenderer();
    // Loads the content (levels, sounds, skins: nothing of the saves) in a task of its own,
    // while the saves are read; the start loads it where this has not happened yet.
    void LoadContentSoon();

    // Another tab plays now: the main loop ends here, the game is told it is paused (so it
    // saves what it has), and sound stops. The page stores the folder once more after this.
    void StopForOtherTab();

    std::string State() const;       // the state document as JSON text; "null" before the start
    std::string FrameTimes() const;  // the recent engine frame times (ms) as a JSON array
    std::string DrawnFrames() const;  // frames run, frames drawn and screens redrawn, as JSON
    std::string ScreenState();       // the engine's screen size and safe area as JSON
    // The screen rectangle of the active object of that name as a JSON array, or "null".
    std::string Rect(const std::string& name);

private:
    static void LoadContentStep(void* self);
    static void StartSceneStep(void* self);
    static void LoadContentEarly(void* self);
    bool LoadContent();
    static void Tick(void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    void Frame();
    void FlushSaves();
    void ApplyScreen();
    bool LevelBuilt() const;

    Platform::Engine _engine;
    SessionRecorder _recorder;  // every visit is recorded in the data folder, as on the desktop
    WebCanvas _canvas;
    WebRender _render;
    WebFonts _fonts{_render};
    WebInput _input;
    WebKeys _keys{_engine};
    Platform::LogTail _log;
    std::vector<std::pair<Platform::Log::Level, std::string>> _heldConsole;  // until ready
    void FlushConsole();
    double _lastTick = 0;  // ms, emscripten_get_now
    bool _started = false, _ready = false, _drawn = false;
    bool _stopped = false;  // another tab took over
    bool _rendererStarted = false;
    bool _contentTried = false, _contentLoaded = false;
    bool _rendererChecked = false;  // the programs asked about, before the first draw
    bool _syncDue = false;  // a file changed since the last copy to the browser's database
    std::array<float, FrameTimeCount> _frameTimes{};
    std::size_t _frameCount = 0;
    std::size_t _drawnCount = 0;
    double _redrawnScreens = 0;
    std::size_t _drawCalls = 0;
};

}  // namespace App::Web

#include "app/web/WebHost.h"

#include <algorithm>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "app/common/Options.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"
#include "content/GameScene.h"
#include "content/StateDocument.h"
#include "app/web/WebAudio.h"
#include "gameplay/GameController.h"
#include "persistence/SaveCoalescer.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PendingClip.h"
#include "platform/ui/UiLayout.h"

namespace App::Web {

// _input keeps references to the engine's input and the canvas, so both members have to be
// declared before it.
WebHost::WebHost() : _input(_engine.GetInput(), _canvas) {}

void WebHost::CaptureLog() {
    Platform::Log::SetSink([this](Platform::Log::Level level, std::string_view text) {
        _log.Push(level, text);
        // Until the first level shows, the console gets errors at once and the other lines
        // after it (in their order, before any error): writing a line to the console is slow
        // in the start's path, the more so while developer tools listen.
        if (!_ready && level != Platform::Log::Level::Error) {
            _heldConsole.emplace_back(level, std::string(text));
            return;
        }
        FlushConsole();
        WebPage::Console(level, text);
        if (level == Platform::Log::Level::Error && _recorder.KeepAsBugReport()) {
            WebPage::Console(Platform::Log::Level::Warning,
                             "fulcrum: this session is kept as a bug report: " + _recorder.Path());
            WebStorage::Sync();
        }
    });
}

// The start runs in steps with the browser's turn between them (a page that answers input
// and paints while it starts, and no one long task): the renderer and the audio now, the
// content next, then the scene and the frames.
void WebHost::StartRenderer() {
    if (_rendererStarted) return;
    _rendererStarted = true;
    // The canvas takes its size before the context is made: a context's drawing buffer made
    // again at another size costs the browser a round of waits on its GPU process.
    ApplyScreen();
    // The GPU process compiles the programs while the saves are read and the content loads;
    // the renderer is made ready before the first draw.
    if (_canvas.CreateContext()) _render.Start(_canvas);
    WebPage::Mark("renderer");
}

bool WebHost::Start(std::string&) {
    StartRenderer();
    // The browser's audio context is made at the first touch, which alone may start it.
    Platform::AudioDevice::OpenAtFirstGesture();
    WebAudio::Install();
    WebPage::Mark("audio");
    // Every frame that saved sends its files on to the browser's database once, at its end,
    // so a tab closed right after a win keeps the win.
    Platform::Storage::SetWriteHook([this](const std::string&) { _syncDue = true; });
    WebStorage::SetFlush([this] {
        _recorder.Flush();
        FlushSaves();
    });
    emscripten_async_call(LoadContentStep, this, 0);
    return true;
}

void WebHost::FlushConsole() {
    std::vector<std::pair<Platform::Log::Level, std::string>> held;
    held.swap(_heldConsole);
    for (const auto& [level, text] : held) WebPage::Console(level, text);
}

void WebHost::LoadContentSoon() { emscripten_async_call(LoadContentEarly, this, 0); }

void WebHost::LoadContentEarly(void* self) {
    auto& host = *static_cast<WebHost*>(self);
    if (!host._stopped) host.LoadContent();
}

// Once: a failure is shown on the page, and the start goes no further.
bool WebHost::LoadContent() {
    if (_contentTried) return _contentLoaded;
    _contentTried = true;
    std::string error;
    _contentLoaded = Content::LoadContent(error);
    if (!_contentLoaded) {
        FlushConsole();  // what the content said on its way
        WebPage::ShowError("The game cannot start: " + error);
    }
    WebPage::Mark("content");
    return _contentLoaded;
}

void WebHost::LoadContentStep(void* self) {
    auto& host = *static_cast<WebHost*>(self);
    if (host._stopped) return;
    std::string why;
    if (!host._recorder.StartInFolder(host._engine, App::Options{}, std::string("fulcrum-web ") + FULCRUM_VERSION,
                                      SessionRecorder::DefaultFolder(), why))
        Platform::Log::Warning("fulcrum: this session is not recorded: " + why);
    if (!host.LoadContent()) return;
    emscripten_async_call(StartSceneStep, self, 0);
}

void WebHost::StartSceneStep(void* self) {
    auto& host = *static_cast<WebHost*>(self);
    if (host._stopped) return;
    // The first frame waits for no sound being made: the making starts once it is shown.
    Platform::PendingClip::Hold(true);
    Content::StartGameScene(host._engine);
    WebPage::Mark("booted");
    host._started = true;
    host._lastTick = emscripten_get_now();
    // The first frame now, in this task, rather than at the display's next beat: it is shown
    // at that beat either way. The frames after it follow the display. A touch can come only
    // once this task is over, so it is listened to from then on.
    host._keys.Install();
    host.Frame();
    host._input.Install();
    emscripten_set_visibilitychange_callback(self, EM_FALSE, OnVisibility);
    emscripten_set_main_loop_arg(Tick, self, 0, EM_FALSE);
}

void WebHost::StopForOtherTab() {
    _stopped = true;  // a start still under way goes no further
    FlushConsole();
    if (!_started) return;
    emscripten_cancel_main_loop();
    _engine.ApplicationPause.Raise(true);
    Platform::AudioDevice::Close();
    _started = false;
}

void WebHost::Tick(void* self) { static_cast<WebHost*>(self)->Frame(); }

void WebHost::Frame() {
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - _lastTick) / 1000.0, 0.0, MaxFrameSeconds);
    _lastTick = now;
    ApplyScreen();
    _engine.Screen().reduceMotion = WebPage::ReducedMotion();
    _engine.Frame(static_cast<float>(dt));
    _keys.Update();
    FlushSaves();
    _fonts.Update();
    if (!_rendererChecked) {
        // Asked only now, before the first draw: the GPU process compiled the programs while
        // the content, the scene and this frame were made.
        _rendererChecked = true;
        _render.Finish();
        WebPage::Mark("shaders");
    }
    _render.Draw(_engine, _canvas);
    if (const Platform::Render::FrameStats* drawn = _render.LastFrame(); drawn && drawn->drawn) {
        ++_drawnCount;
        _redrawnScreens += drawn->redrawnShare;
        _drawCalls += static_cast<std::size_t>(drawn->drawCalls);
    }
    _frameTimes[_frameCount++ % FrameTimeCount] = static_cast<float>(emscripten_get_now() - now);

    if (!_drawn && _render.IsReady()) {
        _drawn = true;
        WebPage::MarkFirstFrame();
    }
    if (!_ready && LevelBuilt()) {
        _ready = true;
        WebPage::SetReady();
        Platform::PendingClip::Hold(false);
        FlushConsole();
    }
}

void WebHost::ApplyScreen() {
    if (!_canvas.Update()) return;
    _engine.SetScreenSize(_canvas.Width(), _canvas.Height());
    _engine.Screen().safeArea = _canvas.SafeArea();
}

bool WebHost::LevelBuilt() const {
    const auto* game = Controllers::GameController::Instance();
    return game && !game->LevelDetails().empty();
}

// A hidden tab is a paused application, as on a phone; what the game saves then, and
// whatever it saved before, goes to the database before the tab may be frozen.
EM_BOOL WebHost::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    const bool hidden = event->hidden != EM_FALSE;
    host._engine.ApplicationPause.Raise(hidden);
    WebAudio::SetSuspended(hidden);
    host._recorder.Flush();
    host.FlushSaves();
    if (hidden) WebStorage::Sync();
    return EM_FALSE;
}

// The saves the frame (or a pause) asked for are written, once, and the browser's copy follows.
void WebHost::FlushSaves() {
    SaveCoalescer::Flush();
    if (!_syncDue) return;
    _syncDue = false;
    WebStorage::Sync();
}

// The document reads the game's singletons, which exist only once the game has booted.
std::string WebHost::State() const { return _started ? Content::StateDocument(_log).dump() : "null"; }

std::string WebHost::FrameTimes() const {
    nlohmann::json list = nlohmann::json::array();
    const std::size_t count = std::min(_frameCount, FrameTimeCount);
    // Oldest first: after 605 frames, i runs from 5 to 604, which reads slots 5 to 599 and then 0
    // to 4.
    for (std::size_t i = _frameCount - count; i < _frameCount; ++i) list.push_back(_frameTimes[i % FrameTimeCount]);
    return list.dump();
}

std::string WebHost::DrawnFrames() const {
    return nlohmann::json{{"frames", _frameCount}, {"drawn", _drawnCount}, {"redrawn", _redrawnScreens}, {"drawCalls", _drawCalls}}.dump();
}

std::string WebHost::ScreenState() {
    const Platform::ScreenState& screen = _engine.Screen();
    const Platform::Rect& safe = screen.safeArea;
    return nlohmann::json{{"width", screen.width},
                          {"height", screen.height},
                          {"safeArea", {safe.x, safe.y, safe.width, safe.height}}}
        .dump();
}

std::string WebHost::Rect(const std::string& name) {
    // Before the start the scene is not searched, and the answer is the same "null" as for an
    // unknown name.
    const Platform::GameObject* object = _started ? _engine.GetScene().Find(name) : nullptr;
    if (!object) return "null";
    const Platform::Rect r = Platform::UiLayout::Of(*object).ScreenRect();
    return nlohmann::json{r.x, r.y, r.width, r.height}.dump();
}

}  // namespace App::Web

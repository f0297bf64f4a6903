/*
 * Keeps the current engine and runs its frame. The constructor makes the engine current and hands
 * its services to EngineValues before installing systems, so they can already reach both. Frame
 * advances time, then input, physics steps, per-frame phases, and last destruction and scene
 * loading.
 */
#include "platform/Engine.h"

#include "platform/Assert.h"
#include "platform/Clock.h"
#include "platform/EngineValue.h"
#include "platform/Log.h"

namespace Platform {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : _scene(std::make_unique<Scene>()) {
    if (g_current) Log::Error("A second engine was created; the newest one is current");
    g_current = this;
    EngineValues::SetTable(&_services);
    _scene->OnComponentDeactivated = [this](Component& c) { _routines.StopAll(c); };
    InstallDefaultSystems(*this);
}

Engine::~Engine() {
    // Teardown runs while this engine is still current, so code it triggers can still call
    // Current().
    _routines.Clear();
    _scene.reset();
    _systems.clear();
    // An older engine destroyed after a newer one was made leaves the newer one current.
    if (g_current == this) {
        g_current = nullptr;
        EngineValues::SetTable(nullptr);
    }
}

Engine& Engine::Current() {
    FULCRUM_ASSERT(g_current, "the engine is reached before one was made or after it was destroyed");
    return *g_current;
}
bool Engine::Exists() { return g_current != nullptr; }

void Engine::SetScreenSize(int width, int height) {
    _screen.width = width;
    _screen.height = height;
    _screen.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Engine::Frame(float dt) {
    if (BeforeFrame) BeforeFrame(dt);
    if (dt < 0) dt = 0;
    const float scaled = dt * _time.timeScale;
    _time.deltaTime = scaled;
    _time.time += scaled;
    ++_time.frameCount;
    Clock::Advance(scaled);
    _scene->SetNow(_time.time);
    _input.BeginFrame();

    // Physics steps of fixed length catch up with game time.
    _time.inFixedStep = true;
    // With a 0.02 step, time 0.05 runs steps to 0.02 and 0.04; the remaining 0.01 waits. The
    // tolerance absorbs rounding. fixedDeltaTime must stay positive, or this never ends.
    while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-7) {
        _time.fixedTime += _time.fixedDeltaTime;
        _scene->RunFixedUpdate();
        for (auto& s : _systems) s->AfterPhysicsStep();
        _routines.ResumePhysicsStep();
    }
    _time.inFixedStep = false;

    for (auto& s : _systems) s->PointerPhase();
    _scene->RunUpdate();
    _routines.ResumeFrame(_time.time);
    for (auto& s : _systems) s->TweenPhase(scaled);
    _scene->RunLateUpdate();
    for (auto& s : _systems) s->EndOfFrame();

    _scene->ProcessDelayedDestroys();
    _scene->FlushDestroyed();
    _scene->ProcessSceneLoad();
}

}  // namespace Platform

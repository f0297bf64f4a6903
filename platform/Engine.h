#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/ServiceRegistry.h"

namespace Platform {

// A part of the engine that takes part in the frame (tweens, triggers, the interface).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void AfterPhysicsStep() {}  // trigger detection
    virtual void PointerPhase() {}      // press/release dispatch, in registration order
    virtual void TweenPhase(float /*dt*/) {}
    virtual void EndOfFrame() {}
};

// Scaled game time. Inside a physics step DeltaTime is the fixed step.
struct TimeState {
    double time = 0;        // seconds of game time since start
    float deltaTime = 0;    // this frame's step
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    bool inFixedStep = false;
    long frameCount = 0;
};

// Screen size, safe area (pixels, top-left origin) and application settings.
struct ScreenState {
    int width = 1080, height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    int targetFrameRate = -1;
    int vSyncCount = 1;
    // The player asked the system for less motion: effects leave out shakes and flashes and
    // calm their particles; what the game does, and when, stays the same.
    bool reduceMotion = false;
};

// The engine: one scene, its frame loop and its systems, driven one frame at a time by the
// host (a window, a browser main loop or the headless driver). One engine exists at a time;
// game code reaches it through Engine::Current().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Runs one frame of `dt` seconds (before time scale).
    void Frame(float dt);
    // Told the dt of every frame before it runs (a session recorder writes it down).
    std::function<void(float dt)> BeforeFrame;

    Scene& GetScene() { return *_scene; }
    Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }
    ServiceRegistry& Services() { return _services; }
    TimeState& Time() { return _time; }
    ScreenState& Screen() { return _screen; }
    void SetScreenSize(int width, int height);  // also resets the safe area to the full screen

    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T>
    T& System() {
        if (T* t = GetSystem<T>()) return *t;
        _systems.push_back(std::make_unique<T>());
        return static_cast<T&>(*_systems.back());
    }
    void AddSystem(std::unique_ptr<EngineSystem> system) { _systems.push_back(std::move(system)); }

    // Application-level notifications and requests.
    Event<bool> ApplicationPause;  // true when paused, false when resumed
    Event<> ApplicationQuit;
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void ReleaseUnusedAssets() { ++_assetReleases; }
    int AssetReleaseCount() const { return _assetReleases; }

private:
    std::unique_ptr<Scene> _scene;
    Input _input;
    RoutineScheduler _routines;
    ServiceRegistry _services;
    TimeState _time;
    ScreenState _screen;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    bool _quitRequested = false;
    int _assetReleases = 0;
};

// Registers the standard systems (tweens, triggers, interface) on a new engine.
void InstallDefaultSystems(Engine& engine);

namespace Time {
inline double Now() { return Engine::Current().Time().time; }
inline float DeltaTime() {
    auto& t = Engine::Current().Time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
inline float FixedDeltaTime() { return Engine::Current().Time().fixedDeltaTime; }
}  // namespace Time

}  // namespace Platform

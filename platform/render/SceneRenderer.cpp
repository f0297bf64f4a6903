/*
 * Turns the running engine's state into one drawn frame. Start-up goes in two steps, and Draw does
 * nothing until the second has succeeded. Each frame then sets light, camera and sky, walks the
 * scene, adds the interface and closes with EndFrame, where the renderer draws what it was given.
 * The walk has to come before the interface, because it gathers the screen-space particle systems
 * that DrawInterface slots between the interface items.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform::Render {

namespace {

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Mat4 ToMat4(const Platform::Camera::Matrix& m) {
    Mat4 out;
    std::copy(m.begin(), m.end(), out.m);
    return out;
}

// Where the horizon crosses the screen (0 bottom, 1 top): the haze of the sky belongs there.
float Horizon(const Camera& camera, Quat rotation, float farPlane) {
    Vec3 forward = rotation * Vec3{0, 0, 1};
    Vec3 level{forward.x, 0, forward.z};
    if (level.Length() < 1e-3f) return 0;
    // A point ahead at the camera's own height projects onto the horizon, and half the far
    // distance keeps it within the view depth. A level camera gives ndcY 0 and so 0.5, which Draw
    // then lowers to 0.35.
    Vec3 far = camera.position + level.Normalized() * (0.5f * std::max(farPlane, 1.0f));
    float ndcY = (camera.projection * camera.view).TransformPoint(far).y;
    return std::clamp(0.5f * (ndcY + 1), 0.0f, 0.95f);
}

}  // namespace

bool SceneRenderer::Initialize(const std::string& fontAtlasPath) {
    return StartInitialize(fontAtlasPath) && FinishInitialize();
}

bool SceneRenderer::StartInitialize(const std::string& fontAtlasPath) {
    if (_ready || _starting) return true;
    if (!_renderer.StartInitialize()) return false;
    if (!_renderer.LoadFont(fontAtlasPath))
        Log::Error("scene renderer: no font atlas at " + fontAtlasPath + "; texts will not show");
    _starting = true;
    return true;
}

bool SceneRenderer::FinishInitialize() {
    if (_ready) return true;
    if (!_starting) return false;  // StartInitialize failed, or was never asked
    // Cleared before the outcome is known, so after a failure StartInitialize can be asked again
    // instead of returning early.
    _starting = false;
    if (!_renderer.FinishInitialize()) return false;
    // Has to follow the renderer's own finish: stock meshes are found by their Primitive value as
    // id, so they must be added before the walk's meshes.
    _walk.Prepare(_renderer);
    _interface.Prepare(_renderer);
    _ready = true;
    return true;
}

void SceneRenderer::DrawInterface(const CanvasSystem* ui) {
    const std::vector<const ParticleSystem*>& walked = _walk.ScreenSystems();
    if (!ui || walked.empty()) {
        _interface.Draw(_items, _renderer);
        _interface.DrawScreenParticles(walked, _renderer);
        return;
    }
    // Lists kept between frames, so a frame with canvas particles takes no memory either.
    _systems.assign(walked.begin(), walked.end());
    auto place = [ui](const GameObject& object) { return ui->DrawingOrder(object); };
    // A handful at most: an insertion sort keeps equal places in order and needs no buffer.
    for (std::size_t i = 1; i < _systems.size(); ++i)
        for (std::size_t j = i; j > 0 && place(_systems[j]->Owner()) < place(_systems[j - 1]->Owner()); --j)
            std::swap(_systems[j], _systems[j - 1]);
    std::size_t next = 0;
    for (const ParticleSystem* system : _systems) {
        const std::size_t at = place(system->Owner());
        _run.clear();
        // This single pass relies on items coming in rising order. With orders 1, 2 and 5 and a
        // system at place 2, items 1 and 2 are drawn, then the particles, and 5 is left for the
        // last run.
        for (; next < _items.size() && _items[next].order <= at; ++next) _run.push_back(_items[next]);
        _interface.Draw(_run, _renderer);
        _one.assign(1, system);
        _interface.DrawScreenParticles(_one, _renderer);
    }
    _run.assign(_items.begin() + static_cast<std::ptrdiff_t>(next), _items.end());
    _interface.Draw(_run, _renderer);
}

void SceneRenderer::Draw(Engine& engine, int width, int height) {
    if (!_ready) return;
    const double start = Seconds();
    _renderer.BeginFrame(width, height);
    _renderer.SetLighting(look.lighting);

    if (const Platform::Camera* camera = Platform::Camera::Main()) {
        const Transform& pose = camera->GetTransform();
        const Camera view{ToMat4(camera->ViewMatrix()), ToMat4(camera->ProjectionMatrix()), pose.Position()};
        _renderer.SetCamera(view);
        SkyGradient sky = look.sky;
        // Started a little under the horizon, the haze is only a hint of warmth by the time the
        // ground hides the sky.
        sky.horizon = std::max(Horizon(view, pose.Rotation(), camera->farClipPlane) - 0.15f, 0.0f);
        _renderer.DrawSky(sky);
        // A perspective matrix takes w from the view depth, so its bottom row has a z term; an
        // orthographic one has zero there.
        const bool perspective = view.projection.At(3, 2) != 0;
        // Pixels per world unit at depth 1: a height of 1000 and a vertical scale of 2 give 1000.
        _walk.SetPixelScale(0.5f * static_cast<float>(height) * std::abs(view.projection.At(1, 1)), perspective);
        _walk.Run(engine.GetScene(), _renderer, look, view.position, pose.Rotation());
    } else {
        _renderer.DrawSky(look.sky);
        // Without a camera rotation the walk gathers just the screen-space systems, so canvas
        // particles still show.
        _walk.Run(engine.GetScene(), _renderer, look, {}, std::nullopt);
    }

    _items.clear();
    const CanvasSystem* ui = engine.GetSystem<CanvasSystem>();
    if (ui) ui->CollectDrawables(_items);
    DrawInterface(ui);

    const double described = Seconds();
    _renderer.EndFrame();
    _stats.renderer = _renderer.Stats();
    _stats.uiItems = static_cast<int>(_items.size());
    _stats.collectSeconds = described - start;
    _stats.submitSeconds = Seconds() - described;
}

}  // namespace Platform::Render

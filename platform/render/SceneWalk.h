#pragma once
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/render/DrawData.h"
#include "platform/render/Mat4.h"
#include "platform/render/SceneLook.h"

namespace Platform {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Scene;
class TextMesh;
}  // namespace Platform

namespace Platform::Render {

class Renderer;

// One pass over the scene graph from its roots, composing each object's world matrix from
// its parent's on the way down, so a frame costs one matrix product per active object. It
// hands the renderer a draw per active mesh renderer (with a blob shadow under round ones),
// a camera-facing label per text mesh and the world-space particles; canvas-space particle
// systems are kept for the interface pass.
//
// A text mesh on a child object is a label floating in front of its parent (the mass on a
// ball): it is drawn at its distance from the parent's centre on the line to the camera, so it
// stays centred on the ball however the ball turns and wherever it stands on the screen.
class SceneWalk {
public:
    struct Counts {
        int meshes = 0, shadows = 0, labels = 0, particles = 0;
    };

    // Meshes this walk draws MeshRenderer shapes with; made by Prepare on a ready renderer.
    void Prepare(Renderer& renderer);
    // How many screen pixels one world unit covers at distance one in front of the camera
    // (for a perspective camera) or anywhere (orthographic); 0 when unknown. A sphere is then
    // drawn with as few triangles as keep its outline round at its size on screen.
    void SetPixelScale(float pixelsPerUnit, bool perspective) {
        _pixelsPerUnit = pixelsPerUnit;
        _perspective = perspective;
    }
    // The sphere mesh for a ball of this radius on screen (pixels).
    MeshId SphereFor(float radiusPixels) const;
    // With no camera (nullopt) nothing of the world is drawn; canvas particles are still kept.
    void Run(const Scene& scene, Renderer& renderer, const SceneLook& look, Vec3 cameraPosition,
             std::optional<Quat> cameraRotation);

    const std::vector<const ParticleSystem*>& ScreenSystems() const { return _screenSystems; }
    const Counts& Last() const { return _counts; }

private:
    void Visit(const GameObject& object, const Mat4& parentWorld);
    void AddMesh(const MeshRenderer& mesh, const Mat4& world);
    void AddShadow(const MeshRenderer& mesh, const Mat4& world);
    void AddLabel(const TextMesh& text, const Mat4& world, const Mat4& parentWorld, bool hasParent);
    void AddParticles(const ParticleSystem& system);

    Renderer* _renderer = nullptr;
    const SceneLook* _look = nullptr;
    Quat _cameraRotation;
    bool _world = false;
    Vec3 _cameraForward{0, 0, 1};
    Vec3 _cameraPosition;
    MeshId _cylinder = 0;     // height 2, as the scene's cylinders are
    std::vector<std::pair<float, MeshId>> _spheres;  // (largest radius in pixels it serves, mesh)
    float _pixelsPerUnit = 0;
    bool _perspective = true;
    int _boldFace = 0, _regularFace = 0;
    float _boldWeight = 0;  // what the atlas's way of drawing bold adds (Renderer::Bold)
    float _capHeight = 0.73f;  // a digit's height per em, for "letter height" sizes
    float _capCentre = 0;      // how far the digits' middle sits from the line's middle, per em
    std::vector<Particle> _particles;
    std::vector<const ParticleSystem*> _screenSystems;
    Counts _counts;
};

}  // namespace Platform::Render

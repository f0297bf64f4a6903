/*
 * Walks the scene's object tree and turns its components into draw calls for the renderer. Prepare
 * runs once, after the renderer has its meshes and font, and works out sphere detail levels and
 * digit measures. Run then resets the frame's state, and Visit goes down from each root, carrying
 * the parent's world matrix and sending each enabled component to the matching Add method. Meshes,
 * shadows and labels go to the renderer at once, world particles are collected and handed over
 * together at the end, and screen-space systems are only listed for the caller to draw.
 */
#include "platform/render/SceneWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace Platform::Render {

namespace {

constexpr Color ShadowColor{0.10f, 0.13f, 0.20f, 1};
// Rings of one blob, widest first: stacked, they darken towards the middle like a soft shadow.
constexpr float ShadowRings[] = {1.25f, 0.95f, 0.65f};

// A sphere's outline is a polygon of `segments` sides; it looks round while its flat sides
// stray from the circle by less than this much of a pixel.
constexpr float OutlineTolerancePixels = 0.5f;
constexpr int SphereSegments[] = {8, 12, 16, 24};

// Of a world matrix, columns 0 to 2 are the object's axes, their lengths its scale, and column 3
// is its position.
Vec3 Column(const Mat4& m, int c) { return {m.At(0, c), m.At(1, c), m.At(2, c)}; }

Vec2 Turn(Vec2 v, float degrees) {
    float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void SceneWalk::Prepare(Renderer& renderer) {
    // The scene's cylinders stand two units tall, like its capsules; the stock one is one.
    _cylinder = renderer.AddMesh(Primitives::Cylinder(0.5f, 2.0f));
    _spheres.clear();
    for (int segments : SphereSegments) {
        // The middle of a side lies radius * (1 - cos(Pi / segments)) inside the circle. Solved
        // for the radius, this is the largest ball in pixels that each mesh may stand for: about
        // 6.6 for 8 segments, 14.7 for 12, 26 for 16 and 58.4 for 24.
        const float largest = OutlineTolerancePixels / (1 - std::cos(Pi / static_cast<float>(segments)));
        _spheres.emplace_back(largest, renderer.AddMesh(Primitives::Sphere(0.5f, segments, segments / 2)));
    }
    _boldFace = renderer.Bold().face;
    _boldWeight = renderer.Bold().weight;
    _regularFace = renderer.FontFace("Regular");
    const FontAtlas* font = renderer.Font();
    if (!font || font->BaseSize() <= 0) return;
    // A label's size is the height of its digits, and it is centred on the digits, not on the
    // line box (which leaves room for accents above and descenders below).
    const GlyphInfo* digit = font->Find(_boldFace, U'0');
    const FontFace& face = font->Face(_boldFace);
    if (!digit || digit->height <= 2 * font->Spread()) return;
    const float base = font->BaseSize();
    // The glyph's bitmap carries a distance-field margin of one spread above and below the digit.
    // A height of 40 with spread 4 and base size 48 gives 32 / 48, about 0.67 of the em.
    _capHeight = (static_cast<float>(digit->height) - 2 * font->Spread()) / base;
    float digitMiddle = digit->yOffset + 0.5f * static_cast<float>(digit->height);  // from the baseline, y down
    // Distance from the line box's middle to the digits' middle, as a fraction of the em. With
    // ascent 36, descent -12 and a digit middle of -16, it is (12 - 16) / 48, about -0.08: the
    // digits sit above the box's middle, so AddLabel moves the text down by that much.
    _capCentre = (0.5f * (face.ascent + face.descent) + digitMiddle) / base;
}

// The list runs from coarse to fine, so the first mesh that fits is the cheapest one that still
// looks round: a radius of 10 pixels passes over 8 segments and takes 12. Uses the renderer that
// Run has set.
MeshId SceneWalk::SphereFor(float radiusPixels) const {
    for (const auto& [largest, mesh] : _spheres)
        if (radiusPixels <= largest) return mesh;
    return _renderer->Mesh(Primitive::Sphere);  // the finest, for a ball that fills the screen
}

void SceneWalk::Run(const Scene& scene, Renderer& renderer, const SceneLook& look, Vec3 cameraPosition,
                    std::optional<Quat> cameraRotation) {
    _renderer = &renderer;
    _cameraPosition = cameraPosition;
    _look = &look;
    _world = cameraRotation.has_value();
    _cameraRotation = cameraRotation.value_or(Quat::Identity());
    _cameraForward = _cameraRotation * Vec3{0, 0, 1};
    _particles.clear();
    _screenSystems.clear();
    _counts = {};
    const Mat4 identity;
    // Starts from parentless objects only, since Visit reaches the children itself; starting from
    // every object would draw children twice and without their parents' matrices.
    for (const auto& object : scene.Objects())
        if (!object->GetTransform().Parent()) Visit(*object, identity);
    if (!_particles.empty()) renderer.DrawParticles(_particles);
    _counts.particles = static_cast<int>(_particles.size());
}

void SceneWalk::Visit(const GameObject& object, const Mat4& parentWorld) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    const Transform& t = object.GetTransform();
    const Mat4 world = parentWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        const Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            if (_world) AddMesh(*mesh, world);
        } else if (const auto* text = dynamic_cast<const TextMesh*>(c)) {
            if (_world) AddLabel(*text, world, parentWorld, t.Parent() != nullptr);
        } else if (const auto* system = dynamic_cast<const ParticleSystem*>(c); system && system->IsPlaying()) {
            // Listed even without a camera, because canvas particles do not depend on the world
            // view. The list holds plain pointers, so it must be used while these systems still
            // exist.
            if (system->settings.screenSpace)
                _screenSystems.push_back(system);
            else if (_world)
                AddParticles(*system);
        }
    }
    for (const Transform* child : t.Children()) Visit(child->Owner(), world);
}

void SceneWalk::AddMesh(const MeshRenderer& mesh, const Mat4& world) {
    MeshDraw draw;
    draw.model = world;
    draw.color = mesh.color;
    draw.emission = mesh.unlit ? 1.0f : 0.0f;
    switch (mesh.mesh) {
        case MeshRenderer::Mesh::Box: draw.mesh = _renderer->Mesh(Primitive::Box); break;
        case MeshRenderer::Mesh::Sphere: {
            draw.mesh = _renderer->Mesh(Primitive::Sphere);
            if (_pixelsPerUnit <= 0 || _spheres.empty()) break;
            // The longest axis decides, so a stretched ball gets enough sides for its widest
            // outline.
            const float radius = 0.5f * std::max({Column(world, 0).Length(), Column(world, 1).Length(),
                                                  Column(world, 2).Length()});
            // Depth along the view direction, not the distance, is what perspective divides by. At
            // 1000 pixels per unit, a ball of radius 0.5 at depth 10 covers 50 pixels and gets 24
            // segments. At or behind the camera the stock sphere stays.
            const float depth = _perspective ? Vec3::Dot(Column(world, 3) - _cameraPosition, _cameraForward) : 1.0f;
            if (depth > 1e-3f) draw.mesh = SphereFor(radius * _pixelsPerUnit / depth);
            break;
        }
        case MeshRenderer::Mesh::Cylinder: draw.mesh = _cylinder; break;
        case MeshRenderer::Mesh::Capsule: draw.mesh = _renderer->Mesh(Primitive::Capsule); break;
        case MeshRenderer::Mesh::Quad:
            draw.mesh = _renderer->Mesh(Primitive::Quad);
            draw.doubleSided = true;  // a flat card is seen from both sides
            break;
        case MeshRenderer::Mesh::Disc:
            draw.mesh = _renderer->Mesh(Primitive::Disc);
            draw.doubleSided = true;
            break;
    }
    _renderer->DrawMesh(draw);
    ++_counts.meshes;
    AddShadow(mesh, world);
}

// A round thing standing over the ground gets a soft dark blob under it, fainter and wider
// the higher it is: cheap, and it tells the eye where a ball is when it is dragged.
void SceneWalk::AddShadow(const MeshRenderer& mesh, const Mat4& world) {
    const bool round = mesh.mesh == MeshRenderer::Mesh::Sphere || mesh.mesh == MeshRenderer::Mesh::Capsule;
    if (!_look->shadows || !round || !mesh.castsShadow || mesh.unlit || mesh.color.a < 0.5f) return;
    const Vec3 centre = Column(world, 3);
    const float ground = _look->groundHeight;
    if (centre.y <= ground) return;
    // Half the object's height: the sphere mesh has radius 0.5, while the capsule stands two units
    // tall and so reaches 1 from its centre.
    const float halfHeight = Column(world, 1).Length() * (mesh.mesh == MeshRenderer::Mesh::Sphere ? 0.5f : 1.0f);
    const float height = std::max(centre.y - halfHeight - ground, 0.0f);
    // With the default fade height of 1.6, a ball whose underside is 0.8 up has fade 0.5 and
    // spread 1.2; from 1.6 up it casts nothing. The lower bound keeps a zero fade height from
    // dividing by zero.
    const float fade = 1 - height / std::max(_look->shadowFadeHeight, 1e-3f);
    if (fade <= 0) return;
    const float spread = 1 + 0.25f * height;
    const float rx = Column(world, 0).Length() * 0.5f * spread, rz = Column(world, 2).Length() * 0.5f * spread;
    // Opacity of a single ring, not of the whole blob: the default strength gives 0.135 on the
    // ground, and the three rings overlap in the middle.
    const float alpha = _look->shadowStrength * fade * 0.45f;
    for (std::size_t i = 0; i < std::size(ShadowRings); ++i) {
        MeshDraw blob;
        blob.mesh = _renderer->Mesh(Primitive::Disc);
        // Each narrower ring lies a little higher, at 0.004, 0.006 and 0.008 above the ground, so
        // the discs do not share a plane with the ground or each other.
        Vec3 at{centre.x, ground + 0.004f + 0.002f * static_cast<float>(i), centre.z};
        blob.model = Mat4::TRS(at, Quat::Identity(), {2 * rx * ShadowRings[i], 1, 2 * rz * ShadowRings[i]});
        blob.color = ShadowColor.WithAlpha(alpha);
        blob.emission = 1;
        _renderer->DrawMesh(blob);
    }
    ++_counts.shadows;
}

void SceneWalk::AddLabel(const TextMesh& text, const Mat4& world, const Mat4& parentWorld, bool hasParent) {
    if (text.text.empty() || text.size <= 0 || text.color.a <= 0) return;
    Vec3 at = Column(world, 3);
    // A child label keeps its distance from the parent's origin but swings round to the camera's
    // side, so the parent's body does not hide it. With the parent at the origin, the label 1 away
    // and the camera at (0, 3, -4), it lands at (0, 0.6, -0.8).
    if (hasParent) {
        const Vec3 anchor = Column(parentWorld, 3);
        const Vec3 toCamera = (_cameraPosition - anchor).Normalized();
        at = anchor + toCamera * (at - anchor).Length();
    }
    // Turned like the camera, so the label faces it squarely wherever it stands.
    const float em = text.size / std::max(_capHeight, 0.1f);
    WorldTextDraw draw;
    draw.text = text.text;
    draw.model = Mat4::TRS(at, _cameraRotation, Vec3::One()) *
                 Mat4::Translation({0, em * _capCentre, 0});
    draw.size = em;
    draw.face = text.bold ? _boldFace : _regularFace;
    draw.color = text.color;
    if (text.outline.a > 0) {
        draw.outlineWidth = _look->textOutline;
        draw.outlineColor = text.outline;
    }
    draw.weight = text.bold ? _look->textBoldWeight + _boldWeight : 0;
    _renderer->DrawWorldText(draw);
    ++_counts.labels;
}

void SceneWalk::AddParticles(const ParticleSystem& system) {
    const auto& settings = system.settings;
    const Vec3 right = _cameraRotation * Vec3{1, 0, 0}, up = _cameraRotation * Vec3{0, 1, 0};
    for (const auto& p : system.Particles()) {
        Color color = p.color;
        color.a *= ParticleLook::Alpha(p, settings.fade);
        // Particles faded to almost nothing are dropped here, so they take no room in the batch or
        // in the particle count.
        if (color.a <= 0.002f) continue;
        switch (settings.shape) {
            case ParticleSystem::Shape::Square:
                _particles.push_back({p.position, p.size, p.rotation, color, ParticleShape::Square, 0});
                break;
            case ParticleSystem::Shape::Circle:
                _particles.push_back({p.position, p.size, p.rotation, color, ParticleShape::Dot, 0});
                break;
            case ParticleSystem::Shape::Spark:
                _particles.push_back({p.position, p.size, p.rotation, color, ParticleShape::Glow,
                                      ParticleLook::SparkGlow(color)});
                break;
            case ParticleSystem::Shape::Smile: {
                // Parts step towards the camera a hair each, so the depth sort keeps their order.
                const float radius = 0.5f * p.size;
                float lift = 0;
                for (const auto& part : ParticleLook::Smile()) {
                    // Part offsets are in units of the face's radius. They are tilted in the plane
                    // first, then laid along the camera's right and up axes, so the face looks at
                    // the viewer.
                    Vec2 offset = Turn(part.offset, ParticleLook::SmileTilt(p.rotation)) * radius;
                    Vec3 at = p.position + right * offset.x + up * offset.y - _cameraForward * lift;
                    // Ink parts keep their own colour but take the particle's faded alpha, so the
                    // features vanish together with the face.
                    Color c = part.ink ? ParticleLook::Ink.WithAlpha(color.a) : color;
                    _particles.push_back({at, p.size * part.radius, 0, c, ParticleShape::Dot, 0});
                    lift += 0.004f * p.size;
                }
                break;
            }
        }
    }
}

}  // namespace Platform::Render

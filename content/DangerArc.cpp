#include "content/DangerArc.h"

#include <algorithm>
#include <cmath>

#include "content/Authoring.h"
#include "content/MeshPart.h"
#include "gameplay/BombController.h"
#include "gameplay/GameController.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

using namespace Platform;

namespace Content {
namespace {
constexpr int Segments = 16;
constexpr float Step = 0.25f;      // degrees, of the scan
constexpr float Farthest = 45.0f;  // no plank tilts this far
constexpr float Rad = 0.017453292f;

bool Touches(Vec2 pivot, Vec2 bomb, float radius, float halfLength, float halfThickness, float degrees) {
    // The bomb's centre in the plank's frame.
    const float a = -degrees * Rad;
    const Vec2 d{bomb.x - pivot.x, bomb.y - pivot.y};
    const Vec2 q{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    const float dx = std::max(std::fabs(q.x) - halfLength, 0.0f);
    const float dy = std::max(std::fabs(q.y) - halfThickness, 0.0f);
    return dx * dx + dy * dy <= radius * radius;
}
}  // namespace

DangerArc::Touch DangerArc::TouchAngles(Vec2 pivot, Vec2 bomb, float radius, float halfLength, float halfThickness) {
    Touch best;
    for (float sign : {1.0f, -1.0f}) {
        Touch t;
        for (float deg = 0; deg <= Farthest; deg += Step) {
            const bool touching = Touches(pivot, bomb, radius, halfLength, halfThickness, sign * deg);
            if (touching && !t.found) t = {true, sign * deg, sign * deg};
            if (touching) t.last = sign * deg;
            if (!touching && t.found) break;
        }
        if (t.found && (!best.found || std::fabs(t.first) < std::fabs(best.first))) best = t;
    }
    return best;
}

DangerArc* DangerArc::Build(Scene& s, GameObject& root) {
    auto* arc = root.AddComponent<DangerArc>();
    for (int i = 0; i < Segments; ++i) {
        GameObject* bar = MeshPart(s, &root.GetTransform(), "DangerZone", MeshRenderer::Mesh::Box, Authoring::DangerZone,
                                   {}, {0.09f, 0.36f, 0.02f});
        arc->_segments.emplace_back(bar);
    }
    GameObject* edge = MeshPart(s, &root.GetTransform(), "DangerEdge", MeshRenderer::Mesh::Box, Authoring::DangerEdge,
                                {}, {0.07f, 0.5f, 0.02f});
    arc->_edge.Reset(edge);
    for (auto& part : arc->_segments) {
        auto* mesh = part->GetComponent<MeshRenderer>();
        mesh->unlit = true;
        mesh->castsShadow = false;
        part->SetActive(false);
    }
    auto* mesh = edge->GetComponent<MeshRenderer>();
    mesh->unlit = true;
    mesh->castsShadow = false;
    edge->SetActive(false);
    return arc;
}

void DangerArc::Update() {
    auto* bomb = Owner().GetComponent<Controllers::BombController>();
    Controllers::GameController* game = Controllers::GameController::Instance();
    Transform* plank = game ? game->PlankTransform() : nullptr;
    const bool live = bomb && bomb->Live() && plank;
    if (live) {
        const Vec3 pivot = plank->Position(), at = GetTransform().Position();
        // The level's plank and bomb stand still while it is played: lay the band once.
        if (Vec3::Distance(pivot, _laidPivot) > 1e-3f || Vec3::Distance(at, _laidBomb) > 1e-3f) Lay(pivot, at);
    }
    Show(live && _touch.found);
}

void DangerArc::Lay(Vec3 pivot, Vec3 bomb) {
    _laidPivot = pivot;
    _laidBomb = bomb;
    _touch = TouchAngles({pivot.x, pivot.y}, {bomb.x, bomb.y}, _bombRadius, _halfLength, _halfThickness);
    if (!_touch.found) return;
    // The arm on the bomb's side points at angle (plank angle) or (plank angle + 180).
    // Just beyond the board's tip, where the player watches the plank go down or up.
    const float reach = _halfLength + 0.2f;
    const float armBase = bomb.x < pivot.x ? 180.0f : 0.0f;
    auto place = [&](GameObject& bar, float plankDegrees) {
        const float a = (armBase + plankDegrees) * Rad;
        bar.GetTransform().SetPosition({pivot.x + reach * std::cos(a), pivot.y + reach * std::sin(a), _depth});
        // Bars stand across the band: along the arm's direction.
        bar.GetTransform().SetRotation(Quat::Euler({0, 0, armBase + plankDegrees + 90}));
    };
    // From the first touch a few degrees past the last, so the band reads as a zone.
    const float from = _touch.first, to = _touch.last + (_touch.last >= 0 ? 4.0f : -4.0f);
    for (std::size_t i = 0; i < _segments.size(); ++i)
        if (GameObject* bar = _segments[i].Get())
            place(*bar, from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(_segments.size()));
    if (GameObject* edge = _edge.Get()) place(*edge, from);
}

void DangerArc::Show(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    for (auto& bar : _segments)
        if (GameObject* b = bar.Get()) b->SetActive(shown);
    if (GameObject* edge = _edge.Get()) edge->SetActive(shown);
}

}  // namespace Content

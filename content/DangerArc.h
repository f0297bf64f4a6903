#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Content {

// Shows how far the plank may tilt before it touches a bomb: while the bomb is live, a faint red
// band lies on the circle the plank sweeps at the bomb's distance from the pivot, from the tilt
// at which the plank first touches the bomb onwards, with a brighter bar at that first touch.
// It watches its bomb and the plank and changes nothing of the game's state.
class DangerArc : public Platform::Component {
public:
    // Authored.
    std::vector<Platform::Ref<Platform::GameObject>> _segments;  // thin bars laid along the band
    Platform::Ref<Platform::GameObject> _edge;                  // the bar at the first touch
    float _bombRadius = 0.3f;
    float _halfLength = 3.6f, _halfThickness = 0.12f;  // of the plank's board, from its pivot
    float _depth = -0.7f;                              // z of the band: in front of the board

    struct Touch {
        bool found = false;
        float first = 0, last = 0;  // plank angles (degrees) of the first and last contact
    };
    // The tilts (about the pivot) at which a plank of the given size touches a ball of
    // `radius` at `bomb`: scanned from level towards the side that reaches it first.
    static Touch TouchAngles(Platform::Vec2 pivot, Platform::Vec2 bomb, float radius, float halfLength,
                             float halfThickness);
    // The first touch of the current level's plank (degrees, signed as the plank's angle), or
    // nothing for a bomb out of the plank's reach.
    Touch Current() const { return _touch; }

    // Adds the bars to `root` (a bomb) and returns the component.
    static DangerArc* Build(Platform::Scene& scene, Platform::GameObject& root);

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Lay(Platform::Vec3 pivot, Platform::Vec3 bomb);
    void Show(bool shown);

    Touch _touch;
    Platform::Vec3 _laidPivot{1e9f, 0, 0}, _laidBomb{1e9f, 0, 0};
    bool _shown = false;
};

}  // namespace Content

#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Controllers {
class GameController;
class SphereController;
}  // namespace Controllers

namespace Content {

// Lays the waiting spheres out for the screen they are seen on. A row of more than four wraps
// into a second row nearer the camera, which a portrait phone shows clear below the first; a
// landscape camera stands too low for that, so where one row fits the screen's width the
// spheres wait in one row instead. Only spheres resting where the level put them move (never a
// dragged, placed or returning one), and a screen that changes shape lays them out again.
class SphereRowFit : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Controllers::GameController> _game;
    float _spawnWidth = 1.1f;  // the one row's spacing
    float _radius = 0.4f;      // of a sphere
    float _sideRoom = 0.08f;   // share of the screen's width left free on each side

    // Whether `count` spheres fit one row at the row's depth on the current camera.
    bool OneRowFits(int count) const;

protected:
    void Start() override;
    void LateUpdate() override;
    unsigned UpdateNeeds() const override { return NeedsLateUpdate; }

private:
    struct Home {
        Platform::Ref<Controllers::SphereController> sphere;
        Platform::Vec3 wrapped;  // where the level put it
    };
    void Remember();
    void Lay(bool oneRow);

    std::vector<Home> _homes;
    Platform::Subscription _built;
    int _laidOut = -1;  // -1 not yet, 0 the level's rows, 1 one row
};

}  // namespace Content

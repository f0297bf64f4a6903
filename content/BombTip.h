#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class Scene;
class Transform;
}  // namespace Platform

namespace Controllers {
class GameController;
}

namespace Content {

// A short line that says what a bomb does, shown while the first level with bombs is played
// (the first in the level list's order) and hidden during its win or loss. The level flow's
// phase changes tell it when to look again.
class BombTip : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _line;  // authored: the localised line's object

    // The index of the first level with bombs, or -1 when no level has any.
    static int FirstBombLevel();

protected:
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void Show();

    int _first = -1;
    Platform::Ref<Controllers::GameController> _game;  // the flow it follows, from its start
    Platform::Subscription _phase;
};

// The tip's line across the top of the safe area, under the top bar and the coin counter.
void BuildBombTip(Platform::Scene& scene, Platform::Transform* area);

}  // namespace Content

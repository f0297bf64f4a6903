#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class Scene;
class Transform;
}  // namespace Platform

namespace Content {

// A short line that says what a bomb does, shown while the first level with bombs is played
// (the first in the level list's order) and hidden during its win or loss.
class BombTip : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _line;  // authored: the localised line's object

    // The index of the first level with bombs, or -1 when no level has any.
    static int FirstBombLevel();

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    static constexpr int Unknown = -2;
    int _first = Unknown;
};

// The tip's line across the top of the safe area, under the top bar and the coin counter.
void BuildBombTip(Platform::Scene& scene, Platform::Transform* area);

}  // namespace Content

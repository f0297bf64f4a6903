#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class RectTransform;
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
    float _width = 900, _height = 130;  // the line's card where nothing stands beside it
    float _top = 0;                     // its authored distance from the safe area's top
    float _tallHeight = 190;            // its height where it must be narrower
    float _gap = 16;                    // kept from the cross-promotion card and the hint button
    Platform::Ref<Platform::RectTransform> _hintButton;  // the stuck player's hint, left under the top bar
    Platform::Ref<Platform::RectTransform> _restart, _skip;  // the bottom buttons (pivots in their middles)
    static constexpr float PulseGrowth = 0.08f;  // of a bottom button's width, on each side at its largest
    static constexpr float MinBetween = 600;     // the least room between them that takes the line

    // The index of the first level with bombs, or -1 when no level has any.
    static int FirstBombLevel();

protected:
    void Start() override;
    // Places the shown line every frame: the card beside it and the hint button over it come
    // and go, and a window can change shape.
    void LateUpdate() override;
    unsigned UpdateNeeds() const override { return NeedsLateUpdate; }

private:
    void Show();
    // Under the top bar, left of the cross-promotion card when one shows; on a landscape screen
    // between the bottom buttons.
    void Place(Platform::RectTransform& card) const;

    int _first = -1;
    Platform::Ref<Controllers::GameController> _game;  // the flow it follows, from its start
    Platform::Subscription _phase;
};

// The tip's line across the top of the safe area, under the top bar and the coin counter.
void BuildBombTip(Platform::Scene& scene, Platform::Transform* area);

}  // namespace Content

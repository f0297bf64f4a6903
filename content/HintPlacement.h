#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class RectTransform;
}
namespace Controllers {
class GameController;
class SphereController;
class StickTrigger;
}  // namespace Controllers

namespace Content {

// Places the hint's parts from where the level really stands on this screen, every frame it
// shows: the balance line above the plank (under the top bar), the drag line under the sphere
// row (above the bottom buttons, or else between them, or else above the balance line, or else
// not at all), and the two arrows from the row up to the plank's arms. So on any screen shape
// the hint covers no sphere and no button and stays on the screen. The level flow tells it the
// level's pieces as each level is built; the plank tilts, so while the hint shows it follows them.
class HintPlacement : public Platform::Component {
public:
    // Authored: the parts (their rectangles hang from the hint's top-left or top centre).
    Platform::Ref<Platform::RectTransform> _balance, _drag;
    Platform::Ref<Platform::RectTransform> _leftArrow, _rightArrow;  // the arrows' frames
    Platform::Ref<Platform::RectTransform> _topBar;                  // the HUD rectangles to keep clear
    Platform::Ref<Platform::RectTransform> _coins;
    Platform::Ref<Platform::RectTransform> _restart, _skip;
    Platform::Ref<Platform::RectTransform> _bombTip;    // while they show, the lines keep under them
    Platform::Ref<Platform::RectTransform> _stuckHint;  // the stuck player's hint button
    // The arrows as authored: tail and head in canvas units, and their length.
    Platform::Vec2 _arrowTail{420, 1235}, _arrowHead{300, 1080};
    float _lineHeight = 140;  // of a hint line's rectangle
    float _gap = 12;          // kept between a line and what it must not cover

protected:
    void OnEnable() override;
    void LateUpdate() override;
    unsigned UpdateNeeds() const override { return NeedsLateUpdate; }

private:
    // The level's pieces the hint points at, as the level flow last told them.
    struct Pieces {
        std::vector<Platform::Ref<Controllers::StickTrigger>> left, right;
        std::vector<Platform::Ref<Controllers::SphereController>> spheres;
    };
    void TakePieces(const Controllers::GameController* game);

    struct Scene {
        float scale = 1;        // screen pixels per canvas unit
        Platform::Vec2 origin;  // the hint's top-left on the screen
        float width = 0, height = 0;  // the hint's size, canvas units
        float plankTop = 0, plankBottom = 0, rowTop = 0, rowBottom = 0;
        float topLimit = 0, bottomLimit = 0;  // under the top bar, over the bottom buttons
        Platform::Vec2 leftArm, rightArm, rowLeft, rowRight;  // canvas units
        Platform::Rect aside;  // the cross-promotion card, canvas units from the hint's top-left
        bool tipAtFoot = false;  // the bomb tip stands between the bottom buttons
    };
    float ClearOfAside(const Scene& scene, float top, float width) const;
    bool Measure(Scene& scene) const;
    void PlaceLines(const Scene& scene);
    void PlaceArrow(Platform::RectTransform& frame, Platform::Vec2 tail, Platform::Vec2 head, Platform::Vec2 authored,
                    const Scene& scene);

    Pieces _pieces;
    Platform::Subscription _built;
};

}  // namespace Content

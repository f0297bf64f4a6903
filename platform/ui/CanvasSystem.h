#pragma once
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiTree.h"

namespace Platform {

class Button;
class Canvas;
class GameObject;

// The visible state of one button, for drivers and tests that press by name.
struct UiButtonInfo {
    Button* button = nullptr;
    Rect screen;
    bool interactable = false;
};

// The interface side of the frame. In the pointer phase, before 3-D objects see the pointer:
// a press over any raycast target of an active canvas is taken (Input::ConsumePress) and goes
// to the nearest active button at or above the topmost target, if that button is interactable;
// the release clicks it when the pointer is still over the same button. The same hit test
// answers "is the pointer over the interface", and the drawing list describes the canvases for
// a renderer in drawing order.
class CanvasSystem : public EngineSystem {
public:
    // The current engine's interface system, made if it has none.
    static CanvasSystem& Current();

    void PointerPhase() override;

    bool IsPointerOverUi() const;
    bool IsPointOverUi(Vec2 screenPoint) const;
    // Raycast targets under the point, topmost first. Clears `hits` first.
    void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits) const;
    // Everything to draw, in drawing order. Clears `out` first.
    void CollectDrawables(std::vector<UiDrawItem>& out) const;
    // Where an object stands in the drawing order (what the drawables carry as `order`); after
    // everything when it is not drawn as part of the interface.
    std::size_t DrawingOrder(const GameObject& object) const;
    // Buttons that are drawn (active, under a canvas, not faded out), in drawing order.
    void CollectButtons(std::vector<UiButtonInfo>& out) const;
    // The first such button on an object of that name; null when none.
    Button* FindButton(std::string_view objectName) const;

    Button* PressedButton() const { return _pressed.Get(); }
    std::size_t CanvasCount() const { return _canvases.size(); }

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    const std::vector<UiNode>& Nodes() const;
    const UiNode* TopmostAt(Vec2 screenPoint) const;
    // The button a press on this node goes to: the nearest active one at or above it.
    static Button* HandlerOf(const UiNode* node);

    std::vector<Canvas*> _canvases;  // enabled canvases, in the order they were enabled
    mutable UiTree _tree;
    Ref<Button> _pressed;
};

}  // namespace Platform

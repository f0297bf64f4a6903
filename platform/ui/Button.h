#pragma once
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiComponent.h"

namespace Platform {

class Image;

// A press target. A click is a press that starts on the button and is released over the same
// button; the interface system delivers it. A press on a button that is not interactable (its
// own flag, or a canvas group above it) does nothing, but the interface still takes it.
// The tint colours are multiplied into the target image when the interface is drawn.
class Button : public UiComponent {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // empty: the Image on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> OnClick;
    // Raised after every button's own listeners, for whatever answers any press alike (a click
    // sound). Lives for the whole process; subscribers hold a Subscription.
    static Event<>& AnyClick();

    // Its own flag, active and enabled, and every canvas group above lets it act.
    bool IsInteractable() const;
    // Held down by the pointer, which is still over it: the pressed look.
    bool IsPressed() const { return _held && _pointerInside; }
    Image* TargetImage() const;
    Color CurrentTint() const { return TintWhen(IsInteractable()); }
    Color TintWhen(bool interactable) const;  // the tint, given whether it can act
    // Acts as a completed click would: nothing unless interactable.
    void Click();

    Kind UiKind() const override { return Kind::Button; }

protected:
    virtual void OnClicked() {}  // runs before the listeners
    void OnDisable() override;

private:
    friend class CanvasSystem;
    bool _held = false;
    bool _pointerInside = false;
};

}  // namespace Platform

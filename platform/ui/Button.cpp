/*
 * Decides whether a button can act and which image and tint it shows, and runs a click: one
 * interactability check, then OnClicked, OnClick and AnyClick in that order.
 */
#include "platform/ui/Button.h"

#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Platform {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Compose(Owner()).interactable;
}

Image* Button::TargetImage() const {
    if (Image* target = targetGraphic.Get()) return target;
    return Owner().GetComponent<Image>();
}

Color Button::TintWhen(bool canAct) const {
    // Disabled wins over pressed, so a button locked while held shows disabledColor.
    if (!canAct) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void Button::Click() {
    if (!IsInteractable()) return;
    OnClicked();
    OnClick.Raise();
    AnyClick().Raise();
}

Event<>& Button::AnyClick() {
    // The current engine's: its buttons, its listeners.
    static EngineValue<Event<>> any;
    return any.Get();
}

void Button::OnDisable() {
    // A press in progress ends without a click.
    _held = false;
    _pointerInside = false;
}

}  // namespace Platform

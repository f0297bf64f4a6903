#pragma once
#include "platform/ui/UiComponent.h"

namespace Platform {

class GameObject;

// Fades, locks or lets presses through a whole subtree at once. Groups compose down the
// hierarchy: alphas multiply, and one group that is not interactable (or does not block
// raycasts) is enough for everything under it. A subtree whose composed alpha is 0 is neither
// drawn nor hit: an invisible panel never swallows a press.
class CanvasGroup : public UiComponent {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }  // for fade tweens
    void SetAlpha(float a) { alpha = a; }

    // What the groups on an object and its ancestors add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        void Add(const CanvasGroup& group);
    };
    static State Compose(const GameObject& object);

    Kind UiKind() const override { return Kind::Group; }
};

}  // namespace Platform

/*
 * Folds the canvas groups from an object up to the root into one state; products and logical ands
 * give the same result in either direction, so the walk can go upwards.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace Platform {

void CanvasGroup::State::Add(const CanvasGroup& group) {
    // A disabled group counts as absent, not as a lock.
    if (!group.IsActiveAndEnabled()) return;
    alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Compose(const GameObject& object) {
    State state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (auto* group = t->Owner().GetComponent<CanvasGroup>()) state.Add(*group);
    return state;
}

}  // namespace Platform

/*
 * Raises onClick for a press on the object unless the interface lies under the pointer. Two tests
 * must both come back clear: a raycast whose hits are searched for the UI layer, and the canvas
 * system's own answer.
 */
#include "foundation/ObjectButton.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/ui/CanvasSystem.h"

using namespace Platform;

std::vector<GameObject*> ObjectButton::GetEventSystemRayCastResults() {
    std::vector<GameObject*> hits;
    // Without an engine there is no pointer position to read, so the empty list counts as not over
    // the interface.
    if (!Engine::Exists()) return hits;
    CanvasSystem::Current().RaycastAll(Engine::Current().GetInput().Position(), hits);
    return hits;
}

bool ObjectButton::IsPointerOverUiElement(const std::vector<GameObject*>& hits) {
    const int ui = Layers::NameToLayer("UI");
    return std::any_of(hits.begin(), hits.end(), [ui](const GameObject* o) { return o && o->Layer() == ui; });
}

bool ObjectButton::IsPointerOverUiElement() { return IsPointerOverUiElement(GetEventSystemRayCastResults()); }

bool ObjectButton::IsPointerOverUiObject() {
    if (!Engine::Exists()) return false;
    // One pointer serves mouse and first touch alike, so both questions have the same answer.
    return CanvasSystem::Current().IsPointerOverUi();
}

void ObjectButton::OnMouseDown() {
    if (IsPointerOverUiElement(GetEventSystemRayCastResults()) || IsPointerOverUiObject()) return;
    onClick.Raise();
}

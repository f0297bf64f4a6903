#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Platform {
class GameObject;
}

// A click on a 3-D object with a collider that ignores presses landing on the interface, so a
// button drawn over the object never also clicks it.
class ObjectButton : public Platform::Component {
public:
    Platform::Event<> onClick;  // listeners authored with the scene

    // Interface objects under the pointer, topmost first.
    static std::vector<Platform::GameObject*> GetEventSystemRayCastResults();
    // Any of them on the layer named "UI".
    static bool IsPointerOverUiElement(const std::vector<Platform::GameObject*>& hits);
    static bool IsPointerOverUiElement();
    // The interface reports the pointer (mouse, or a touch that has just begun) over it.
    static bool IsPointerOverUiObject();

protected:
    void OnMouseDown() override;
    unsigned UpdateNeeds() const override { return 0; }
};

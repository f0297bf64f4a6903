#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Windows {

class Window;

// Opens its window template through the manager's stack when the button on its object is
// clicked: the one way windows queue behind each other.
class OpenWindowButton : public Platform::Component {
public:
    Platform::Ref<Window> _window;  // the template, authored

    void OpenWindow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    Platform::Subscription _click;
};

}  // namespace Windows

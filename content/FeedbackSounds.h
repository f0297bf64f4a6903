#pragma once
#include "platform/Component.h"
#include "platform/Event.h"

namespace SoundPool {
class SoundConfig;
}

namespace Content {

// Every interface button answers a press with a click. One component for the whole scene,
// listening to all buttons at once; a button's own sounds (none yet) would come on top.
class ButtonClickSound : public Platform::Component {
public:
    SoundPool::SoundConfig* _click = nullptr;  // authored

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    Platform::Subscription _any;
};

}  // namespace Content

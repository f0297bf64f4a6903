#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

// Removes its own object a fixed time after it was created; used for one-shot effects.
class AutoDestroy : public Platform::Component {
public:
    float _time = 0.0f;  // seconds, authored

protected:
    void Awake() override { Owner().GetScene().Destroy(&Owner(), _time); }
    unsigned UpdateNeeds() const override { return 0; }
};

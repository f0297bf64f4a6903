#pragma once
#include "gameplay/SphereController.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace Content {

// Shows a dark rim around a sphere the level placed itself (its disbalance), so the player tells
// the fixed spheres from their own at a glance. Pooled spheres change role between levels, so
// the rim follows the sphere's draggable flag every frame.
class FixedSphereLook : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _rim;  // authored: the rim object, shown for fixed spheres

protected:
    void Update() override {
        auto* sphere = Owner().GetComponent<Controllers::SphereController>();
        Platform::GameObject* rim = _rim.Get();
        if (!sphere || !rim) return;
        const bool fixed = !sphere->Dragable();
        if (rim->ActiveSelf() != fixed) rim->SetActive(fixed);
    }
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Content

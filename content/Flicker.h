/*
 * Rescales and recolours its object from sines of the engine's time. Nothing is kept between
 * updates: the look follows from the time, baseScale and phase, so flames with different phases do
 * not move in step.
 */
#pragma once
#include <cmath>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace Content {

// Makes a small flame breathe: its scale and colour wobble with time.
class Flicker : public Platform::Component {
public:
    float baseScale = 0.2f;
    float phase = 0;

protected:
    void Update() override {
        const float t = static_cast<float>(Platform::Time::Now()) * 14.0f + phase;
        // Stays within 0.5 and 1.1. At t = 0 it is 0.8, so a baseScale of 0.2 gives a width of
        // 0.16 and a height of 0.21.
        const float wobble = 0.8f + 0.2f * std::sin(t) + 0.1f * std::sin(t * 2.7f);
        GetTransform().SetLocalScale({baseScale * wobble, baseScale * (wobble + 0.25f), baseScale * wobble});
        if (auto* mesh = Owner().GetComponent<Platform::MeshRenderer>()) {
            // Green moves between 0.45 and 0.7.
            float g = 0.45f + 0.25f * (0.5f + 0.5f * std::sin(t * 1.3f));
            mesh->color = {1.0f, g, 0.1f, 1.0f};
        }
    }
    unsigned UpdateNeeds() const override { return NeedsUpdate; }
};

}  // namespace Content

#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class Graphic;
}  // namespace Platform

// One star of the rate window: lights up in its turn with a punch and a sparkle.
class RateStarItem : public Platform::Component {
public:
    static constexpr float StepSeconds = 1.0f / 7.0f;  // between one star and the next
    static constexpr float PunchSeconds = 1.0f;
    static constexpr float PunchAmount = 0.5f;
    static constexpr int PunchVibrato = 2;
    static constexpr float PunchElasticity = 1.0f;
    static constexpr float CallbackDelay = 1.0f;  // after the star lights

    // Authored: the lit star (hidden until shown) and the effect shown with it.
    Platform::Ref<Platform::Graphic> _activeStarImg;
    Platform::Ref<Platform::GameObject> _starFxObj;

    Platform::Graphic* ActiveStarImg() const { return _activeStarImg.Get(); }
    // Lights the star index / 7 seconds from now and calls `callback` (if any) one second after.
    void ShowStar(int index, std::function<void()> callback);
    bool Lit() const;

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    void Light();
};

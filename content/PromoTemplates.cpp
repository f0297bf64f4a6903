/*
 * Hands out the shared prototypes of the cross-promotion button and the rate window, building each
 * one in the current engine's scene when it is first asked for. The two getters go through
 * Prototype with a fixed index, so their numbers must match the order of the list filled in the
 * constructor.
 */
#include "content/PromoTemplates.h"

#include <memory>

#include "engagement/RateAppWindow.h"
#include "monetization/CrossAdButton.h"
#include "platform/Engine.h"
#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Content {

PromoTemplates& PromoTemplates::Get() {
    // The current engine's own (its prototypes live in its scene); without an engine, the tools'.
    static Platform::EngineValue<std::unique_ptr<PromoTemplates>> templates;
    auto& made = templates.Get();
    if (!made) made = std::make_unique<PromoTemplates>(Key{});
    return *made;
}

PromoTemplates::PromoTemplates(Key) {
    _templates = {CrossAdButtonTemplate(), RateAppWindowTemplate()};
    // One empty slot per template, so the same index serves both lists.
    _prototypes.resize(_templates.size());
}

Platform::GameObject* PromoTemplates::Prototype(std::size_t index) {
    // A filled slot is returned as it is.
    if (!_prototypes[index])
        _prototypes[index].Reset(Platform::Engine::Current().GetScene().CreatePrototype(_templates[index]));
    return _prototypes[index].Get();
}

CrossAds::CrossAdButton* PromoTemplates::CrossAdButton() {
    Platform::GameObject* prototype = Prototype(0);
    return prototype ? prototype->GetComponent<CrossAds::CrossAdButton>() : nullptr;
}

RateAppWindow* PromoTemplates::RateWindow() {
    Platform::GameObject* prototype = Prototype(1);
    return prototype ? prototype->GetComponent<RateAppWindow>() : nullptr;
}

}  // namespace Content

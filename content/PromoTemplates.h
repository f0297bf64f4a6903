#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"

namespace Platform {
class GameObject;
}
namespace CrossAds {
class CrossAdButton;
}
class RateAppWindow;

namespace Content {

// The templates of the rate window and the cross-promotion button, and their prototypes, made
// in the current engine's scene on first use and kept across scene loads.
class PromoTemplates {
public:
    static constexpr const char* CrossAdButtonName = "CrossAdButton";
    static constexpr const char* RateWindowName = "RateAppWindow";

    static PromoTemplates& Get();
    CrossAds::CrossAdButton* CrossAdButton();
    RateAppWindow* RateWindow();

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Get only (its key is private): one per engine.
    explicit PromoTemplates(Key);

private:
    Platform::GameObject* Prototype(std::size_t index);

    std::vector<Platform::Template> _templates;  // never grows after construction: objects point into it
    std::vector<Platform::Ref<Platform::GameObject>> _prototypes;
};

// The factories.
Platform::Template CrossAdButtonTemplate();
Platform::Template RateAppWindowTemplate();

}  // namespace Content

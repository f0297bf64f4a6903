#pragma once
#include "localization/LocalizedString.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class TextMesh;
}

namespace Localization {

// Fills the 3-D text label on its own object with its key's text when it starts (once per
// scene load; a language change reloads the scene). A missing key shows an empty label.
class TextLocalizer : public Platform::Component {
public:
    Platform::Ref<Platform::TextMesh> textField;  // taken at start
    LocalizedString localizedString;              // the key, authored

protected:
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Localization

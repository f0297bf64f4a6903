#pragma once
#include "localization/LocalizedString.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Platform {
class Text;
}

namespace Localization {

// TextLocalizer for an interface label: fills the Text on its own object when it starts.
class TextLocalizerUI : public Platform::Component {
public:
    Platform::Ref<Platform::Text> textField;  // taken at start
    LocalizedString localizedString;          // the key, authored

protected:
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Localization

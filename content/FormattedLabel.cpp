/*
 * Writes a localised text with its value filled in to the Text on the same object. This happens
 * once, in Start, so the key and value must be set before then.
 */
#include "content/FormattedLabel.h"

#include "localization/LocalizationSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace Content {

void FormattedLabel::Start() {
    auto* label = Owner().GetComponent<Platform::Text>();
    if (!label) {
        Platform::Log::Warning("\"" + Owner().Name() + "\" formats \"" + _key + "\" but carries no interface label");
        return;
    }
    label->text = Localization::LocalizationSystem::LocalizeFormat(_key, _value);
}

}  // namespace Content

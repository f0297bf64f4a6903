/*
 * Does at start for an interface label what TextLocalizer does for a 3-D one: find it, fill it, or
 * warn and leave when there is none.
 */
#include "localization/TextLocalizerUI.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace Localization {

void TextLocalizerUI::Start() {
    textField.Reset(Owner().GetComponent<Platform::Text>());
    if (!textField) {
        Platform::Log::Warning("\"" + Owner().Name() + "\" localises \"" + localizedString.key +
                               "\" but carries no interface label");
        return;
    }
    textField->text = localizedString.Value();
}

}  // namespace Localization

/*
 * Does for an interface label what TextLocalizer does for a 3-D one: it fetches the Text
 * component, checks it, then writes the key's text once.
 */
#include "localization/TextLocalizerUI.h"

#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace Localization {

void TextLocalizerUI::Start() {
    textField.Reset(Owner().GetComponent<Platform::Text>());
    FULCRUM_REFUSE_IF(!textField, "\"" + Owner().Name() + "\" localises \"" + localizedString.key +
                                      "\" but carries no interface label");
    textField->text = localizedString.Value();
}

}  // namespace Localization

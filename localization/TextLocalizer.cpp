/*
 * Fetches the 3-D label from its own object at start and writes the key's text into it; the label
 * is checked before it is dereferenced.
 */
#include "localization/TextLocalizer.h"

#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"

namespace Localization {

void TextLocalizer::Start() {
    textField.Reset(Owner().GetComponent<Platform::TextMesh>());
    FULCRUM_REFUSE_IF(!textField,
                      "\"" + Owner().Name() + "\" localises \"" + localizedString.key + "\" but carries no text label");
    textField->text = localizedString.Value();
}

}  // namespace Localization

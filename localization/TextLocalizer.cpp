/*
 * Finds the label on the owner once, at start, and writes the key's text into it; without a label
 * it only warns, naming object and key.
 */
#include "localization/TextLocalizer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"

namespace Localization {

void TextLocalizer::Start() {
    textField.Reset(Owner().GetComponent<Platform::TextMesh>());
    if (!textField) {
        Platform::Log::Warning("\"" + Owner().Name() + "\" localises \"" + localizedString.key +
                               "\" but carries no text label");
        return;
    }
    textField->text = localizedString.Value();
}

}  // namespace Localization

/*
 * Looks up the object's Text when it starts and fills it from _key and _value. The label is
 * checked first because the assignment dereferences it.
 */
#include "content/FormattedLabel.h"

#include "localization/LocalizationSystem.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace Content {

void FormattedLabel::Start() {
    auto* label = Owner().GetComponent<Platform::Text>();
    FULCRUM_REFUSE_IF(!label,
                      "\"" + Owner().Name() + "\" formats \"" + _key + "\" but carries no interface label");
    label->text = Localization::LocalizationSystem::LocalizeFormat(_key, _value);
}

}  // namespace Content

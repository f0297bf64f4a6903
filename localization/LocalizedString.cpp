/*
 * Looks a key up in the current language, turning an absent key into empty text.
 */
#include "localization/LocalizedString.h"

#include "localization/LocalizationSystem.h"

namespace Localization {

std::string LocalizedString::Value() const {
    return LocalizationSystem::GetLocalisedValue(key).value_or(std::string());
}

}  // namespace Localization

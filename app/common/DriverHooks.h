#pragma once
#include <string>

#include "platform/Math.h"

namespace App::DriverHooks {

// The centre of the active, visible interface button whose object is named `name`.
bool FindButton(const std::string& name, Platform::Vec2& centre);
// `ads available|unavailable|capped|watch|close` against the simulated ad provider.
bool AdsCommand(const std::string& what);

}  // namespace App::DriverHooks

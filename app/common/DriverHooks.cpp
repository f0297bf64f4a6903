#include "app/common/DriverHooks.h"

namespace App::DriverHooks {

bool FindButton(const std::string&, Platform::Vec2&) { return false; }
bool AdsCommand(const std::string&) { return false; }

}  // namespace App::DriverHooks

#include "platform/Engine.h"

namespace Platform {

// The standard systems, in frame order: the interface takes pointer presses before 3-D objects.
void InstallDefaultSystems(Engine& /*engine*/) {}

}  // namespace Platform

#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/TweenManager.h"
#include "platform/ui/CanvasSystem.h"

namespace Platform {

// The standard systems, in frame order: the interface takes pointer presses before 3-D objects.
void InstallDefaultSystems(Engine& engine) {
    engine.System<CanvasSystem>();
    engine.System<PhysicsWorld>();
    engine.System<TweenManager>();
    engine.System<AudioSystem>();
}

}  // namespace Platform

/*
 * Installs the configuration library unless one is already loaded, then sets vsync to 0 and the
 * target to 60 frames.
 */
#include "foundation/ResourcesController.h"

#include "platform/Engine.h"

using CoreConfigs::Configs::ConfigLibrary;

void ResourcesController::Awake() {
    if (!ConfigLibrary::IsLoaded()) ConfigLibrary::LoadLibrary(_library);
    auto& screen = Platform::Engine::Current().Screen();
    screen.vSyncCount = 0;
    screen.targetFrameRate = 60;
}

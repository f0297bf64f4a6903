/*
 * Keeps the main canvas it found and searches again only when that reference is empty.
 */
#include "windows/UiManager.h"

#include "platform/ui/Canvas.h"

namespace UIManager {

void UiManager::Init() {
    SingletonComponent::Init();
    SurviveSceneLoads();
}

Platform::Canvas* UiManager::MainCanvas() {
    if (!_mainCanvas) _mainCanvas.Reset(Platform::Canvas::Main());
    return _mainCanvas.Get();
}

}  // namespace UIManager

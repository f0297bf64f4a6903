#pragma once
#include "foundation/SingletonComponent.h"
#include "platform/Ref.h"

namespace Platform {
class Canvas;
}

namespace UIManager {

// Finds the main canvas (the scene object tagged "MainCanvas") for the window manager.
// Survives scene loads; after a reload the old canvas is gone and the next access finds the
// new one.
class UiManager : public SingletonComponent<UiManager> {
public:
    void Init() override;
    // Null when the scene has no active main canvas.
    Platform::Canvas* MainCanvas();

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    Platform::Ref<Platform::Canvas> _mainCanvas;
};

}  // namespace UIManager

#pragma once
#include <vector>

#include "foundation/SingletonComponent.h"
#include "platform/Ref.h"

namespace Platform {
class Transform;
}
namespace UIManager {
class UiManager;
}

namespace Windows {

class Window;

// Opens copies of window templates under the main canvas and closes them. Stacked opens show
// one window at a time: the first entry of the stack is the window shown, the entries behind
// it are templates waiting their turn in the order they were asked for. Forced opens skip the
// stack entirely. Survives scene loads.
class WindowManager : public SingletonComponent<WindowManager> {
public:
    static constexpr float GrowSeconds = 0.2f, SettleSeconds = 0.1f;
    static constexpr float OvershootScale = 1.1f;

    void Init() override;

    struct OpenOptions {
        bool forced = false;  // shown at once over the stack, never waiting its turn
        bool animate = true;  // grows in over the dimmed background
        Platform::Transform* parentCanvas = nullptr;  // the main canvas when null
    };
    // Opens a copy of `window` (a template). Not forced while a stacked window shows: the
    // template waits and the answer is null. A unique template already shown in the stack
    // answers that window. Null, with an error logged, when there is no template or no canvas.
    Window* Open(Window* window, const OpenOptions& options);
    // The positional form of the same call.
    Window* Open(Window* window, bool forced, bool animate, Platform::Transform* parentCanvas = nullptr) {
        return Open(window, OpenOptions{forced, animate, parentCanvas});
    }
    // Closes an open window (destroying its object at the end of the frame); a stacked one
    // makes way for the first waiting template.
    void Close(Window* window);
    // Closes every stacked window and forgets the waiting ones.
    void CloseAll();
    // The last entry of the stack (possibly a waiting template), or null.
    Window* LastOpened() const;

    // Every window opened through the manager and not yet closing, oldest first (forced ones
    // included): what the player sees stacked on the screen.
    std::vector<Window*> OpenWindows() const;
    // The stack as it stands: the window shown first, then the waiting templates.
    std::vector<Window*> Stack() const;

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    struct Entry {
        Platform::Ref<Window> window;
        bool waiting = false;  // a template, not yet opened
    };
    // Steps shared by Open and the promotion of a waiting template.
    Window* FindUnique(const Window& window) const;
    Window* Show(Window& window, bool animate, Platform::Transform* parentCanvas);
    void Animate(Window& window);
    // Opens waiting templates until one shows, and puts it first.
    void ShowNextWaiting();
    // A shown window destroyed behind the manager's back (its scene was unloaded) must not
    // keep the waiting line shut forever.
    void DropDestroyed();

    UIManager::UiManager* _ui = nullptr;
    std::vector<Entry> _stack;
    std::vector<Platform::Ref<Window>> _opened;
};

}  // namespace Windows

#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class Button;
class Engine;
}

namespace App::Web {

// The browser's ways to work the game without a pointer. Its Back button: the page keeps one
// history entry per open window, so Back closes the window on top (as Esc does) instead of
// leaving the game, and a window that refuses to close keeps its entry. The keyboard: over
// each button of the window on top (of the HUD when none is open) lies an invisible, focusable
// page button with the button's words as its name, so Tab walks the buttons, the browser draws
// the focus ring and Enter or Space presses the button: that very button, clicked as a finished
// tap would click it, even while its window still grows or slides (a tap at the centre it had a
// frame ago could miss it then).
class WebKeys {
public:
    explicit WebKeys(Platform::Engine& engine);
    WebKeys(const WebKeys&) = delete;
    WebKeys& operator=(const WebKeys&) = delete;
    ~WebKeys();

    void Install();
    // After each frame: the history and the page's buttons follow the interface.
    void Update();

    void Press(int index);  // the page's button `index` was pressed
    void Back();            // the browser went back over one of the game's entries

private:
    struct Key {
        std::string label;
        Platform::Ref<Platform::Button> button;
        Platform::Rect screen;
        bool interactable = false;
    };
    std::vector<Key> Collect() const;

    Platform::Engine& _engine;
    std::vector<Key> _keys;
    std::string _shown;  // the list the page has, as JSON
};

}  // namespace App::Web

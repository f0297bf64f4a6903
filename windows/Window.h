#pragma once
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Component.h"

namespace Platform {
class GameObject;
}

namespace Windows {

// Base of every modal screen. A window template is a prototype object carrying a Window (or a
// subclass); WindowManager copies it under the main canvas, pops it in over an optional dimmed
// background and destroys the copy when it closes.
//
// The dimmed background becomes the window's first child once it has faded in, so it draws
// before everything else under the window. A template must therefore keep its visible panel
// on a child object, never on the window's own object, or the background would cover it.
class Window : public Platform::Component {
public:
    // Authored per template.
    bool _closePanel = true;          // a tap on the dimmed background closes the window
    bool _uniqueWindow = false;       // at most one stacked copy per template
    bool _useDarkBackground = false;  // a dimmed background comes with an animated open
    Platform::Color _backgroundColor{0, 0, 0, 0.5f};  // its alpha is the final opacity

    // Run-time.
    Platform::Ref<Platform::GameObject> _background;  // the dimmed background while it exists

    Platform::Event<> OnOpenEvent;
    Platform::Event<> OnCloseEvent;

    static constexpr const char* BackgroundSuffix = "_dark_background";
    static constexpr float BackgroundDepth = 400;
    static constexpr Platform::Vec2 BackgroundSize{3000, 4000};
    static constexpr float BackgroundFadeSeconds = 0.2f;

    bool UniqueWindow() const { return _uniqueWindow; }
    // On a copy of a unique window: the template it was made from.
    Window* UniqueWindowTemplate() const { return _uniqueWindowTemplate.Get(); }
    void SetUniqueWindowTemplate(Window* source) { _uniqueWindowTemplate.Reset(source); }

    virtual void OnOpen();
    virtual void OnClose();

    // Puts the dimmed background behind the window (only with _useDarkBackground) and fades it in.
    void CreateBackground();
    // The background's tap: closes only when _closePanel allows it.
    void ClosePanel();
    // Removes the background and hands the window to the manager to close. A second close of
    // the same window (a double tap within one frame, a timer after a button) is ignored.
    void Close();
    // Closes the window after `duration` seconds of game time, if it still exists then.
    void CloseAfterTime(float duration);

    // Close has begun: the window is on its way out and must not close or act again.
    bool IsClosing() const { return _closing; }

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    friend class WindowManager;
    Platform::Routine CloseAfter(float duration);
    void DestroyBackground();
    // True the first time only; later calls log and answer false.
    bool BeginClose();

    Platform::Ref<Window> _uniqueWindowTemplate;
    bool _closing = false;
};

}  // namespace Windows

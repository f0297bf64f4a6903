#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class RectTransform;
class Scene;
class Transform;
}  // namespace Platform

namespace Content {

// Keeps a window whole inside the screen's safe area on every screen shape, from a tall phone
// to a wide laptop window. The window's content sits on one frame that fills the window; the
// fit chooses the arrangement that shows the content largest (the tall one every window is
// authored in, or a wide one for landscape screens where a window has it), sizes the window to
// it and scales the frame down only where even that does not fit. It follows the screen every
// frame, so a window resized while a dialog is open keeps the dialog whole.
class WindowFit : public Platform::Component {
public:
    // One rectangle's place in an arrangement.
    struct Place {
        Platform::Ref<Platform::RectTransform> rect;
        Platform::Vec2 anchor, pivot, position, size;
    };

    // Authored.
    Platform::Ref<Platform::RectTransform> _frame;  // fills the window; carries the fit's scale
    Platform::Vec2 _tallSize{};                     // the window as authored
    Platform::Vec2 _wideSize{};                     // zero: the window has no wide arrangement
    std::vector<Place> _wide;                       // the rectangles the wide arrangement moves
    float _margin = 28;                             // canvas units kept free round the window

    // The scale the frame is shown at and whether the wide arrangement is in use (read by tests).
    float FitScale() const { return _scale; }
    bool Wide() const { return _isWide; }

    // The fit of `size` into `room`, never above 1.
    static float ScaleFor(Platform::Vec2 size, Platform::Vec2 room);

    // Gives `root` (a window template's root) its frame and fit; returns the frame, the parent
    // of everything the template then builds.
    static Platform::Transform* Frame(Platform::Scene& scene, Platform::GameObject& root);
    // Adds the wide arrangement: `name`d descendants of the frame move to their places.
    void AddWide(const char* name, Platform::Vec2 anchor, Platform::Vec2 pivot, Platform::Vec2 position,
                 Platform::Vec2 size);

protected:
    void Awake() override;
    void LateUpdate() override;
    unsigned UpdateNeeds() const override { return NeedsLateUpdate; }

private:
    void Apply(bool wide);
    void Fit();

    std::vector<Place> _tall;  // the authored places of the rectangles `_wide` moves
    bool _isWide = false;
    bool _captured = false;
    float _scale = 1;
};

}  // namespace Content

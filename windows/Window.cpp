/*
 * Runs a window's own side of opening and closing: its dimmed background, its timed close and the
 * flag that lets it close once. The background starts as a sibling just behind the window, fades
 * in, and then becomes the window's first child. A close from a tap, a timer or other code goes
 * through Close, which removes the background and passes the window to the manager. The manager
 * calls BeginClose, the one place that sets _closing, before it destroys the object.
 */
#include "windows/Window.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "windows/WindowManager.h"

using namespace Platform;

namespace Windows {
namespace {

// Centred on its parent at the authored depth and size, turned as the window is.
void PlaceBackground(GameObject& background, const Window& window) {
    Transform& t = background.GetTransform();
    t.SetLocalPosition({0, 0, Window::BackgroundDepth});
    t.SetLocalRotation(window.GetTransform().LocalRotation());
    RectTransform& rect = RectTransform::Of(background);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.pivot = {0.5f, 0.5f};
    // With anchors and pivot at the middle, a zero offset centres the rectangle on whichever
    // parent it has, so this works both beside and under the window.
    rect.anchoredPosition = {};
    rect.sizeDelta = Window::BackgroundSize;
}

}  // namespace

void Window::OnOpen() {
    if (OnOpenEvent.HasSubscribers()) OnOpenEvent.Raise();
}

void Window::OnClose() {
    if (OnCloseEvent.HasSubscribers()) OnCloseEvent.Raise();
}

void Window::CreateBackground() {
    if (!_useDarkBackground) return;
    DestroyBackground();  // an earlier one must not stay behind, covering the screen
    Scene& scene = Owner().GetScene();
    Transform* parent = GetTransform().Parent();
    GameObject* background = scene.CreateObject(Owner().Name() + BackgroundSuffix, parent);
    _background.Reset(background);
    // Taking the window's index moves the window up by one: a window at 2 goes to 3, with the
    // background at 2 directly behind it.
    if (parent) background->GetTransform().SetSiblingIndex(GetTransform().SiblingIndex());

    auto* image = background->AddComponent<Image>();
    // Starts fully transparent; the fade below brings the alpha up to the authored value.
    image->color = {_backgroundColor.r, _backgroundColor.g, _backgroundColor.b, 0};
    if (_closePanel) {
        auto* button = background->AddComponent<Button>();
        // The dimming must not change colour while it is pressed.
        button->pressedColor = button->normalColor;
        // The handlers and callbacks hold Refs and test them, since the window or the background
        // may be gone when they run.
        Ref<Window> self(this);
        button->OnClick.Subscribe([self] {
            if (self) self->ClosePanel();
        });
    }
    PlaceBackground(*background, *this);

    Ref<Window> self(this);
    Ref<GameObject> backgroundRef(background);
    Ref<Image> imageRef(image);
    Sequence seq = Tweens().NewSequence();
    seq.Append(Tweens().Fade([imageRef] { return imageRef ? imageRef->Alpha() : 0.0f; },
                             [imageRef](float a) {
                                 if (imageRef) imageRef->SetAlpha(a);
                             },
                             _backgroundColor.a, BackgroundFadeSeconds, backgroundRef));
    // The move waits for the end of the fade because the window starts at scale zero, and a child
    // would be shrunk along with it.
    seq.AppendCallback([self, backgroundRef] {
        if (!self || !backgroundRef || self->IsClosing()) return;
        // From now on it moves, scales and dies with the window, drawn behind its content.
        backgroundRef->GetTransform().SetParent(&self->GetTransform(), false);
        backgroundRef->GetTransform().SetSiblingIndex(0);
        PlaceBackground(*backgroundRef, *self);
        backgroundRef->GetTransform().SetLocalScale(Vec3::One());
    });
    seq.SetLink(*background);
}

void Window::ClosePanel() {
    // The flag is read again here because it may have changed since the background was built.
    if (!_closePanel) return;
    Close();
}

void Window::Close() {
    if (_closing) {
        Log::Warning("Window \"" + Owner().Name() + "\" is already closing; the second close is ignored");
        return;
    }
    // The manager removes the background as well, but the emptied reference makes that second
    // removal do nothing.
    if (_useDarkBackground) DestroyBackground();
    WindowManager::Instance()->Close(this);
}

void Window::CloseAfterTime(float duration) { StartRoutine(*this, CloseAfter(duration)); }

Routine Window::CloseAfter(float duration) {
    co_await WaitSeconds{duration};
    // The routine ends with the object, so reaching here means the window still exists.
    if (!_closing) Close();
}

void Window::DestroyBackground() {
    if (GameObject* background = _background.Get()) Owner().GetScene().Destroy(background);
    _background.Reset();
}

// The manager calls this before anything else in a close, so a window passed straight to it is
// also closed only once.
bool Window::BeginClose() {
    if (_closing) {
        Log::Warning("Window \"" + Owner().Name() + "\" is already closing; the second close is ignored");
        return false;
    }
    _closing = true;
    return true;
}

}  // namespace Windows

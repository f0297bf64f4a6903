/*
 * Plays a simulated video ad as a UI overlay: Create makes a root object that survives scene
 * loads, fills it through Build and only then activates it. From there Update drives it: the
 * countdown runs out, EarnRewardNow reports the reward, a linger time passes and Close reports the
 * end. Back and the close button lead to Close at any time, also before the reward, and then only
 * the closed callback runs. Both callbacks are moved out as they are called, so neither runs
 * twice.
 */
#include "platform/services/AdMediationOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr Vec2 FrameSize{960, 540};
constexpr float ProgressHeight = 18;
constexpr Vec2 CloseSize{300, 130};
constexpr float Margin = 40, Gap = 40, CloseTop = 100;
constexpr float TitleTop = 260, TitleWidth = 900, TitleHeight = 120, CountdownHeight = 110;

// Both anchors are set to the same point, so sizeDelta is the object's whole size, not an offset
// from a stretched parent.
GameObject* Rectangle(Scene& scene, Transform* parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Text* Label(GameObject& object, const std::string& text, float size, Color color, bool bold) {
    auto* label = object.AddComponent<Text>(text, size);
    label->color = color;
    label->bold = bold;
    return label;
}

Image* Shape(GameObject& object, Color color, ImageShape shape, float radius = 0) {
    auto* image = object.AddComponent<Image>(color);
    image->shape = shape;
    image->cornerRadius = radius;
    // Decoration takes no presses; they are left to the backdrop and the close button.
    image->raycastTarget = false;
    return image;
}

}  // namespace

AdMediationOverlay* AdMediationOverlay::Create(Scene& scene, Texts texts, float videoSeconds, float rewardShownSeconds,
                                               std::function<void()> onRewardEarned, std::function<void()> onClosed) {
    GameObject* root = scene.CreateObject(ObjectName);
    root->SetActive(false);  // everything is in place before it wakes
    scene.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortOrder = SortOrder;
    auto* overlay = root->AddComponent<AdMediationOverlay>();
    overlay->_texts = std::move(texts);
    // A negative length counts as 0. The reward is then earned on the first unpaused Update.
    overlay->_length = overlay->_remaining = std::max(videoSeconds, 0.0f);
    overlay->_linger = std::max(rewardShownSeconds, 0.0f);
    overlay->_onRewardEarned = std::move(onRewardEarned);
    overlay->_onClosed = std::move(onClosed);
    overlay->Build(scene);
    root->SetActive(true);
    return overlay;
}

void AdMediationOverlay::Build(Scene& scene) {
    Transform* root = &GetTransform();
    GameObject* backdrop = scene.CreateObject("Backdrop", root);
    RectTransform::Of(*backdrop).Stretch();
    // Opaque, as a real video is: nothing of the game shows through, and it takes every press.
    backdrop->AddComponent<Image>(Color{0.02f, 0.02f, 0.05f, 1});

    GameObject* title = Rectangle(scene, root, "Title", {0.5f, 0}, {0.5f, 0}, {0, TitleTop}, {TitleWidth, TitleHeight});
    _title.Reset(Label(*title, _texts.title, 72, Color{1, 1, 1, 1}, true));
    _titleRect.Reset(&RectTransform::Of(*title));

    GameObject* frame = Rectangle(scene, root, "VideoFrame", {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, FrameSize);
    _frameRect.Reset(&RectTransform::Of(*frame));
    Shape(*frame, Color{0.13f, 0.15f, 0.22f, 1}, ImageShape::RoundedRectangle, 24);
    Transform* film = &frame->GetTransform();
    const Color colours[] = {Color::Rgb(0xE76F51), Color::Rgb(0x2A9D8F), Color::Rgb(0xFFD166)};
    const ImageShape kinds[] = {ImageShape::Circle, ImageShape::RoundedRectangle, ImageShape::Circle};
    const float sizes[] = {150, 120, 80};
    // The three local arrays here and the places in Animate have three entries each, so _shapes
    // must not hold more than three.
    for (std::size_t i = 0; i < _shapes.size(); ++i) {
        const std::string name = "Shape" + std::to_string(i);
        GameObject* shape = Rectangle(scene, film, name.c_str(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                      {sizes[i], sizes[i]});
        Shape(*shape, colours[i], kinds[i], 24);
        _shapes[i].Reset(&RectTransform::Of(*shape));
    }
    GameObject* track = Rectangle(scene, film, "ProgressTrack", {0, 1}, {0, 1}, {0, 0}, {FrameSize.x, ProgressHeight});
    Shape(*track, Color{1, 1, 1, 0.2f}, ImageShape::Rectangle);
    // Anchored and pivoted at its left edge, so raising sizeDelta.x grows the bar to the right. It
    // sits inside the frame and shrinks with it, so its full width is FrameSize.x at any scale.
    GameObject* bar = Rectangle(scene, &track->GetTransform(), "Progress", {0, 0.5f}, {0, 0.5f}, {0, 0},
                                {0, ProgressHeight});
    Shape(*bar, Color{1, 1, 1, 0.9f}, ImageShape::Rectangle);
    _progress.Reset(&RectTransform::Of(*bar));

    GameObject* countdown = Rectangle(scene, root, "Countdown", {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {900, CountdownHeight});
    _countdown.Reset(Label(*countdown, "", 60, Color{1, 1, 1, 1}, false));
    _countdownRect.Reset(&RectTransform::Of(*countdown));

    GameObject* close = Rectangle(scene, root, CloseButtonName, {1, 0}, {1, 0}, {-Margin, CloseTop}, CloseSize);
    // Built without Shape, which would turn raycastTarget off and leave the button with nothing to
    // press.
    auto* plate = close->AddComponent<Image>(Color{1, 1, 1, 0.92f});
    plate->shape = ImageShape::RoundedRectangle;
    plate->cornerRadius = 40;
    auto* button = close->AddComponent<Button>();
    // The handler checks this reference first, so a click does nothing once the overlay is gone.
    Ref<AdMediationOverlay> self(this);
    button->OnClick.Subscribe([self] {
        if (self) self->Close();
    });
    _closeButton.Reset(button);
    GameObject* caption = scene.CreateObject("Caption", &close->GetTransform());
    RectTransform::Of(*caption).Stretch();
    Label(*caption, _texts.close, 50, Color{0.08f, 0.09f, 0.12f, 1}, true)->wrap = false;

    Layout();
    Animate();
    ShowCountdown();
}

// Top to bottom: the close button in the top right corner, the title (beside the button where
// the screen is wide enough, under it where not), then the film and the countdown as one block
// in the middle of the screen or as near to it as the room under the title allows, the film
// shrunk where the room is short (a phone turned).
void AdMediationOverlay::Layout() {
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    if (!canvas) return;
    const Vec2 size = canvas->Size();
    // Update calls this every unpaused frame; the positions are worked out again only when the
    // canvas size changes.
    if (size.x == _laidOutFor.x && size.y == _laidOutFor.y) return;
    _laidOutFor = size;
    // The centred title must end a Gap before the button: size.x / 2 + 450 <= size.x - 380, so the
    // canvas has to be at least 1660 wide. At 1920 the title goes beside the button at y 105; at
    // 1080 it goes under it at 260.
    const bool titleBesideClose = size.x / 2 - TitleWidth / 2 >= 0 && size.x / 2 + TitleWidth / 2 <= size.x - Margin - CloseSize.x - Gap;
    const float titleTop = titleBesideClose ? CloseTop + (CloseSize.y - TitleHeight) / 2 : TitleTop;
    const float top = std::max(titleTop + TitleHeight, CloseTop + CloseSize.y) + Gap;
    const float room = size.y - Margin - top;
    // On a 1920 by 800 canvas top is 270 and room 490, so the height allows (490 - 150) / 540,
    // about 0.63, and the width more than 1. The film is never enlarged, and the lower bound keeps
    // the scale positive even when room is negative.
    const float scale = std::clamp(std::min((room - Gap - CountdownHeight) / FrameSize.y, (size.x - 2 * Margin) / FrameSize.x),
                                   0.25f, 1.0f);
    const float block = FrameSize.y * scale + Gap + CountdownHeight;
    // In the middle of the screen where it fits there, else as near to it as the title allows.
    const float frameTop = std::max(top, std::min((size.y - block) / 2, size.y - Margin - block));
    if (RectTransform* title = _titleRect.Get()) title->anchoredPosition.y = titleTop;
    if (RectTransform* frame = _frameRect.Get()) {
        // The frame's pivot is its centre, so half the scaled height is added to the top edge.
        frame->anchoredPosition.y = frameTop + FrameSize.y * scale / 2;
        frame->GetTransform().SetLocalScale({scale, scale, 1});
    }
    if (RectTransform* countdown = _countdownRect.Get())
        countdown->anchoredPosition.y = frameTop + FrameSize.y * scale + Gap + CountdownHeight / 2;
}

bool AdMediationOverlay::IsShowing(const Scene& scene) {
    const GameObject* root = scene.Find(ObjectName);
    const auto* overlay = root ? root->GetComponent<AdMediationOverlay>() : nullptr;
    // A closed overlay does not count as showing, even if its root can still be found.
    return overlay && !overlay->Closed();
}

void AdMediationOverlay::Update() {
    if (_closed) return;
    // Checked before the pause, so Back closes a paused overlay too.
    if (Engine::Current().GetInput().TakeBack()) {
        Close();
        return;
    }
    // A pause stops the clock, the film and the layout; a size change is picked up on the first
    // Update after it.
    if (_paused) return;
    Layout();
    const float dt = Time::DeltaTime();
    _played += dt;
    Animate();
    if (!_rewardEarned) {
        _remaining -= dt;
        if (_remaining <= 0)
            EarnRewardNow();
        else
            ShowCountdown();
        // The linger time starts on the next Update, so the reward text is not cut off in the
        // frame that sets it, and nothing more runs here after a reward callback that may have
        // closed the overlay.
        return;
    }
    _linger -= dt;
    if (_linger <= 0) Close();
}

// Can be called before the countdown ends; after the first call, or once closed, it does nothing.
// The bar is filled here because Animate leaves it alone once the reward is earned.
void AdMediationOverlay::EarnRewardNow() {
    if (_rewardEarned || _closed) return;
    _rewardEarned = true;
    _remaining = 0;
    if (Text* label = _countdown.Get()) label->text = _texts.rewardEarned;
    if (RectTransform* bar = _progress.Get()) bar->sizeDelta.x = FrameSize.x;
    if (auto earned = std::exchange(_onRewardEarned, nullptr)) earned();
}

void AdMediationOverlay::Close() {
    if (_closed) return;
    // Set before anything else, so a Close made from within the steps below returns at once. The
    // callback goes last and from a local, so it needs no member of the object being destroyed.
    _closed = true;
    Owner().SetActive(false);
    Owner().GetScene().Destroy(&Owner());
    if (auto closed = std::exchange(_onClosed, nullptr)) closed();
}

// A few shapes drifting on their own curves: enough to tell a playing "film" from a still one.
void AdMediationOverlay::Animate() {
    // Positions depend on _played alone, so the film freezes during a pause and goes on from the
    // same place.
    const float t = _played;
    const Vec2 places[] = {{330 * std::sin(t * 1.7f), 120 * std::sin(t * 3.1f)},
                           {300 * std::cos(t * 1.1f), -110 * std::cos(t * 2.3f)},
                           {-260 * std::sin(t * 2.6f + 1), 150 * std::cos(t * 1.3f)}};
    for (std::size_t i = 0; i < _shapes.size(); ++i)
        if (RectTransform* shape = _shapes[i].Get()) shape->anchoredPosition = places[i];
    // Pulses between 0.7 and 1 times its size.
    if (RectTransform* square = _shapes[1].Get())
        square->Owner().GetTransform().SetLocalScale(Vec3::One() * (0.85f + 0.15f * std::sin(t * 4)));
    // With a _length of 30 and 12 seconds remaining the bar is 0.6 of 960, or 576 wide. The
    // _length test avoids dividing by zero.
    if (RectTransform* bar = _progress.Get(); bar && _length > 0 && !_rewardEarned)
        bar->sizeDelta.x = FrameSize.x * std::clamp(1 - _remaining / _length, 0.0f, 1.0f);
}

void AdMediationOverlay::ShowCountdown() {
    // Rounded up, so 4.2 seconds left reads 5, and the last moment reads 1 rather than 0. The text
    // is rebuilt only when this number changes.
    const int seconds = std::max(1, static_cast<int>(std::ceil(_remaining)));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (Text* label = _countdown.Get()) label->text = _texts.countdown ? _texts.countdown(seconds) : "";
}

}  // namespace Platform

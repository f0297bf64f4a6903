#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {

class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;

// The simulated provider's rewarded "video": a full-screen overlay on a canvas of its own,
// drawn above every other canvas and taking every press. A title, a frame with a few moving
// shapes and a progress bar standing in for the film, a countdown and a close button named
// "AdCloseButton". When the countdown runs out the reward is earned, the countdown line shows
// the reward text for a moment and the overlay closes itself; the close button closes it at
// any time, and so does the player's back (Esc, a phone's or a browser's Back), which nothing
// under the overlay sees then. Everything is laid out to fit the screen's shape, from a tall
// phone to a wide desktop. Each of the two callbacks runs at most once.
class AdMediationOverlay : public Component {
public:
    static constexpr int SortOrder = 32000;  // above drop-down lists and everything else
    static constexpr const char* ObjectName = "AdVideoOverlay";
    static constexpr const char* CloseButtonName = "AdCloseButton";

    // The overlay's texts, already in the player's language.
    struct Texts {
        std::string title;
        std::string close;
        std::string rewardEarned;
        std::function<std::string(int seconds)> countdown;  // "Reward in 5 s"
    };

    // Builds the overlay in `scene` (surviving scene loads) and starts its countdown.
    static AdMediationOverlay* Create(Scene& scene, Texts texts, float videoSeconds, float rewardShownSeconds,
                                      std::function<void()> onRewardEarned, std::function<void()> onClosed);

    // An overlay is up in `scene` and answers the back itself.
    static bool IsShowing(const Scene& scene);

    // The countdown runs out at once.
    void EarnRewardNow();
    // Closes at once: hidden now, destroyed at the end of the frame.
    void Close();
    void SetPaused(bool paused) { _paused = paused; }
    // Forgets both callbacks (their owner is going away).
    void Detach() {
        _onRewardEarned = nullptr;
        _onClosed = nullptr;
    }

    bool RewardEarned() const { return _rewardEarned; }
    bool Closed() const { return _closed; }
    float RemainingSeconds() const { return _remaining; }
    Text* CountdownLabel() const { return _countdown.Get(); }
    Text* TitleLabel() const { return _title.Get(); }
    Button* CloseButton() const { return _closeButton.Get(); }

protected:
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Build(Scene& scene);
    void Layout();
    void Animate();
    void ShowCountdown();

    Texts _texts;
    float _remaining = 0, _length = 0, _linger = 0, _played = 0;
    int _shownSeconds = -1;
    bool _rewardEarned = false, _closed = false, _paused = false;
    std::function<void()> _onRewardEarned, _onClosed;
    Ref<Text> _title, _countdown;
    Ref<Button> _closeButton;
    Ref<RectTransform> _progress, _titleRect, _frameRect, _countdownRect;
    Vec2 _laidOutFor{-1, -1};  // the canvas size the layout was made for
    std::array<Ref<RectTransform>, 3> _shapes;
};

}  // namespace Platform

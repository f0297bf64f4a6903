/*
 * Plays a short celebration when the level flow enters its winning phase. The phase handler only
 * raises a flag; the next Update calls Begin, which captures the colour and scales about to be
 * changed and plots the label's flight. From then on Animate derives each effect from the single
 * clock _since, and Finish puts the captured values back. While the label flies, the coin counter
 * is not refreshed, so a new balance shows up only as the label lands.
 */
#include "content/WinFeel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/PlankGeometry.h"
#include "customization/CustomizationController.h"
#include "foundation/LevelDetail.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

using namespace Platform;
using Controllers::GameController;
using Controllers::SphereController;
using Customization::CustomizationController;

namespace Content {
namespace {
constexpr Color FlashColor = Color::Rgb(0xFFF0B8);

// The moment the balance rule declares the level won: a check found both arms loaded with equal
// moments, and the win waits for the plank's tilt. A skip has a phase of its own and never sounds.
bool Balanced(Controllers::LevelPhase phase) { return phase == Controllers::LevelPhase::Winning; }

float Smooth(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3 - 2 * k);
}

// Screen pixels per canvas unit. Begin divides by it, hence the fallback to 1 when there is no
// canvas or its factor is not positive.
float CanvasScale() {
    Canvas* canvas = Canvas::Main();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}
}  // namespace

void WinFeel::Start() {
    GameController* game = GameController::Instance();
    FULCRUM_FAIL_IF_NULL(game, "The win feel has no level flow to follow");
    _game.Reset(game);
    // Seeded from the current phase, so a component that starts while the level is already being
    // won does not take the next notice of that phase for a new balance.
    _balanced = Balanced(game->Phase());
    _phase = game->PhaseChanged.Connect([this](Controllers::LevelPhase phase) {
        const bool balanced = Balanced(phase);
        if (balanced && !_balanced) _beginDue = true;
        if (!balanced) _beginDue = false;  // a restart overtook the win before its first frame
        _balanced = balanced;
    });
}

void WinFeel::Update() {
    // The exchange clears the flag before Begin runs, so one balance starts the feel once.
    if (std::exchange(_beginDue, false)) Begin();
    if (_since >= 0) {
        _since += Time::DeltaTime();
        Animate();
    }
    // Comes after Animate, which clears _flying at the landing: the counter takes the new number
    // in that same frame.
    if (!_flying) ShowCoins();
}

void WinFeel::Begin() {
    // It has to run before the captures below. Otherwise a colour in mid-flash or a scale in
    // mid-bounce would be stored as the resting value, and the board or spheres would keep it.
    Finish();  // a new balance while the last one still plays: the old one ends in place
    GameController* game = _game.Get();
    if (!game) return;
    _since = 0;
    if (auto* sound = SoundPool::SoundManager::Instance(); sound && _winSound)
        sound->Play(_winSound, {.stereo = false});

    Transform* plank = game->PlankTransform();
    Transform* body = plank ? plank->Find("Body") : nullptr;
    if (body)
        if (Transform* board = body->Find("Board"))
            if (auto* mesh = board->Owner().GetComponent<MeshRenderer>()) {
                _board.Reset(mesh);
                _boardColor = mesh->color;
            }
    // Only glued spheres bounce. Each one's own scale is kept, since the bounce multiplies it and
    // Finish restores it.
    for (Pools::LevelDetail* piece : game->LevelDetails()) {
        auto* sphere = piece ? piece->Owner().GetComponent<SphereController>() : nullptr;
        if (sphere && sphere->Glued())
            _bounced.push_back({Ref<SphereController>(sphere), sphere->GetTransform().LocalScale()});
    }

    // Used for the label's text only; the balance itself is not touched here.
    _earned = CustomizationController::CoinsPerWin;
    GameObject* flyer = _flyer.Get();
    Camera* cam = Camera::Main();
    // Without these there is no flight, but the flash and bounce still play, and _flying stays
    // false so the counter keeps refreshing.
    if (!flyer || !cam || !plank || !_counter) return;
    const float scale = CanvasScale();
    const Vec3 top = cam->WorldToScreenPoint(plank->TransformPoint({0, PlankGeometry::HalfThickness, 0}));
    // The "+10" rises from over the pivot, clear above everything standing on the plank.
    float highest = top.y;
    for (Pools::LevelDetail* piece : game->LevelDetails()) {
        auto* sphere = piece ? piece->Owner().GetComponent<SphereController>() : nullptr;
        if (!sphere || !sphere->Glued()) continue;
        // 1.4 radii above the centre stays clear of the sphere even at the bounce's peak of 1.22.
        const Vec3 crown = sphere->GetTransform().Position() + Vec3{0, 1.4f * PlankGeometry::SphereRadius, 0};
        // Screen y grows downward, so the smallest value is the highest point.
        highest = std::min(highest, cam->WorldToScreenPoint(crown).y);
    }
    const Vec2 flyerSize = RectTransform::Of(*flyer).sizeDelta;
    // The label is placed by its centre. Half its height at the peak scale of 1.2 is added above
    // the highest point: for a height of 110 that is 66 units.
    _from = {top.x / scale, highest / scale - 0.5f * flyerSize.y * 1.2f};
    const Vec2 target = RectTransform::Of(*_counter).ScreenRect().Center();
    _to = {target.x / scale, target.y / scale};
    if (Text* text = _flyerText.Get())
        text->text = "+" + std::to_string(_earned);
    flyer->SetActive(true);
    _flying = true;
}

void WinFeel::Animate() {
    const float t = _since;
    // With less motion asked for, the board does not flash: the chime and the bounce say it.
    if (MeshRenderer* board = _board.Get(); board && !Engine::Current().Screen().reduceMotion) {
        // Runs from 1 down to 0: full flash colour at the start, half of it at 0.25 s, and the
        // board's own colour from FlashSeconds on.
        const float k = 1 - Smooth(t / FlashSeconds);
        board->color = Color{_boardColor.r + (FlashColor.r - _boardColor.r) * k,
                             _boardColor.g + (FlashColor.g - _boardColor.g) * k,
                             _boardColor.b + (FlashColor.b - _boardColor.b) * k, _boardColor.a};
    }
    // Half a sine wave: 1 at both ends and 1.22 in the middle, at 0.175 s.
    const float bounce = t < BounceSeconds ? 1 + 0.22f * std::sin(3.14159265f * t / BounceSeconds) : 1.0f;
    for (const Bounced& b : _bounced)
        if (SphereController* sphere = b.sphere.Get()) sphere->GetTransform().SetLocalScale(b.scale * bounce);

    if (_flying) {
        GameObject* flyer = _flyer.Get();
        if (flyer) {
            Vec2 at;
            float size = 1;
            // The rise ends 110 units up at size 1.2, exactly where the flight to the counter
            // begins, so the label does not jump between the two. It then shrinks to 0.6 on its
            // way.
            if (t < RiseSeconds) {
                const float k = Smooth(t / RiseSeconds);
                at = {_from.x, _from.y - 110 * k};
                size = 0.6f + 0.6f * k;
            } else {
                const float k = Smooth((t - RiseSeconds) / FlySeconds);
                const Vec2 start{_from.x, _from.y - 110};
                at = {start.x + (_to.x - start.x) * k, start.y + (_to.y - start.y) * k};
                size = 1.2f - 0.6f * k;
            }
            RectTransform& rect = RectTransform::Of(*flyer);
            rect.anchoredPosition = at;
            flyer->GetTransform().SetLocalScale(Vec3::One() * size);
        }
        // Checked even when the label is gone; otherwise _flying would stay set and the counter
        // would never refresh again.
        if (t >= RiseSeconds + FlySeconds) {
            if (flyer) flyer->SetActive(false);
            _flying = false;
        }
    }
    if (GameObject* counter = _counter.Get()) {
        // Negative until the label lands at 1.2 s. The counter then swells to 1.25 at 0.125 s
        // after landing and is back at 1 after 0.25 s.
        const float landed = t - (RiseSeconds + FlySeconds);
        const bool punching = landed >= 0 && landed < PunchSeconds;
        const float punch = punching ? 1 + 0.25f * std::sin(3.14159265f * landed / PunchSeconds) : 1.0f;
        counter->GetTransform().SetLocalScale(Vec3::One() * punch);
    }
    // With the present durations the punch ends last, at 1.45 s. The second test keeps a longer
    // flash from being cut short.
    if (t >= RiseSeconds + FlySeconds + PunchSeconds && t >= FlashSeconds) Finish();
}

// Harmless when nothing is playing, as the references and the list are then empty. The restoring
// has to precede the resets, which drop what it needs. Afterwards SinceBalance is negative again.
void WinFeel::Finish() {
    if (MeshRenderer* board = _board.Get()) board->color = _boardColor;
    for (const Bounced& b : _bounced)
        if (SphereController* sphere = b.sphere.Get()) sphere->GetTransform().SetLocalScale(b.scale);
    _bounced.clear();
    _board.Reset();
    if (GameObject* flyer = _flyer.Get()) flyer->SetActive(false);
    if (GameObject* counter = _counter.Get()) counter->GetTransform().SetLocalScale(Vec3::One());
    _flying = false;
    _since = -1;
}

void WinFeel::ShowCoins() {
    Text* text = _coinsText.Get();
    // HasInstance is asked first, so Instance is called only when there is one.
    auto* customization = CustomizationController::HasInstance() ? CustomizationController::Instance() : nullptr;
    if (!text || !customization) return;
    // Polled rather than told, so a change from any source is shown. The first showing is silent
    // because _shownCoins is still -1.
    const int coins = customization->Coins();
    // Coins counted in (a win's, a video's) are heard as they land; spending is silent.
    if (_shownCoins >= 0 && coins > _shownCoins && _coinSound) SoundPool::SoundManager::Instance()->PlayEffect(_coinSound);
    _shownCoins = coins;
    std::string shown = std::to_string(coins);
    // The text is assigned only when it differs, since this runs on nearly every frame.
    if (text->text != shown) text->text = std::move(shown);
}

}  // namespace Content

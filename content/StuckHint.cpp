/*
 * Decides frame by frame whether the player counts as stuck, sets the button from that and plays
 * the bought drag as a looping ghost. Update runs Track first, so the level, restart flag and play
 * time are fresh before an offer is chosen. A tap reaches Press, which asks the advisor, takes the
 * coins and only then calls Begin; Begin fixes the end points that Animate reads until EndShowing.
 * The sign of _since is the switch: negative means no showing, otherwise it is the showing's age.
 * Build makes the scene objects that the other methods show, move and hide.
 */
#include "content/StuckHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Authoring.h"
#include "content/InterfaceLook.h"
#include "content/MeshPart.h"
#include "content/PlankGeometry.h"
#include "customization/CustomizationController.h"
#include "gameplay/GameController.h"
#include "gameplay/SphereController.h"
#include "localization/LocalizationSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/UIController.h"
#include "windows/WindowManager.h"

using namespace Platform;
using namespace Content::InterfaceLook;
using Controllers::GameController;
using Controllers::LevelPhase;
using Controllers::SphereController;

namespace Content {
namespace {
constexpr int DotCount = 6;
constexpr float GhostAlpha = 0.55f;
constexpr float Forward = 0.7f;  // world units towards the camera, of the ghost and the arrow

bool WindowOpen() {
    return Windows::WindowManager::HasInstance() && !Windows::WindowManager::Instance()->OpenWindows().empty();
}

Customization::CustomizationController* Wallet() {
    return Customization::CustomizationController::HasInstance() ? Customization::CustomizationController::Instance()
                                                                  : nullptr;
}

// Eases in and out, with no speed at either end: 0.25 gives 0.156 and 0.5 gives 0.5. The clamp
// matters to Animate, which passes values above 1 during the rest.
float Smooth(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3 - 2 * k);
}
}  // namespace

// The offer is already None here, but nothing has been drawn yet, so this call goes through and
// hides the button that Build leaves active.
void StuckHint::Start() { ShowOffer(Offer::None); }

void StuckHint::Update() {
    Track();
    GameController* game = GameController::Instance();
    const bool playing = game && game->Phase() == LevelPhase::Playing && !WindowOpen();
    const bool stuck = _restarted || _playSeconds >= StuckSeconds;
    // Only None is raised to Hint, so a Restart set by Press stays up while play goes on. Once
    // play stops or a window opens it drops to None, and Hint is offered again afterwards.
    if (!playing || !stuck) {
        ShowOffer(Offer::None);
    } else if (_offer == Offer::None) {
        ShowOffer(Offer::Hint);
    }
    if (_since >= 0) {
        // The showing lasts until the player next touches the screen, or the level moves on.
        if (!playing || Engine::Current().GetInput().WentDown()) {
            EndShowing();
        } else {
            _since += Time::DeltaTime();
            Animate();
        }
    }
}

void StuckHint::Track() {
    GameController* game = GameController::Instance();
    if (!game) return;
    const int phase = static_cast<int>(game->Phase());
    if (game->LevelId() != _level || game->Phase() == LevelPhase::Transition) {
        // A new level (or the way to it): nobody is stuck on it yet.
        if (game->LevelId() != _level) {
            // These reset only when the id changes. Restarting the same level keeps them, so play
            // time adds up over several tries.
            _playSeconds = 0;
            _restarted = false;
            EndShowing();
            ShowOffer(Offer::None);
        }
        _level = game->LevelId();
    }
    // Back from a lost level to play on the same one is a restart too.
    if (_lastPhase == static_cast<int>(LevelPhase::Lost) && game->Phase() == LevelPhase::Playing) _restarted = true;
    // Stored after the comparison above, so the next frame sees this one as the past.
    _lastPhase = phase;
    // Time in windows or other phases does not count towards StuckSeconds.
    if (game->Phase() == LevelPhase::Playing && !WindowOpen()) _playSeconds += Time::DeltaTime();
}

void StuckHint::ShowOffer(Offer offer) {
    // Asked every frame: only a change of offer touches the button or builds a caption.
    if (offer == _offer && _offerDrawn) return;
    // The offer is recorded even without a button. _offerDrawn then stays false, so a later call
    // still draws it once the button is there.
    _offer = offer;
    GameObject* button = _button.Get();
    if (!button) return;
    _offerDrawn = true;
    const bool shown = offer != Offer::None;
    if (button->ActiveSelf() != shown) button->SetActive(shown);
    // None takes the hint caption too, on a button that is already hidden.
    if (Text* caption = _caption.Get()) {
        const std::string text = offer == Offer::Restart
                                     ? Localization::LocalizationSystem::Localize("hud_restart")
                                     : Localization::LocalizationSystem::Localize("hint_button") + "  " +
                                           std::to_string(Price);
        if (caption->text != text) caption->text = text;
    }
}

void StuckHint::Press() {
    GameController* game = GameController::Instance();
    // The phase is asked again because it may have changed since Update last set the button.
    if (!game || _offer == Offer::None || game->Phase() != LevelPhase::Playing) return;
    if (_offer == Offer::Restart) {
        if (auto* ui = Controllers::UIController::Instance()) ui->RestartLevel();
        return;
    }
    // The advice comes before the payment, so a position with no win or no answer costs nothing.
    // SpendCoins must stay the last test before Begin.
    const HintAdvice advice = Advisor().Advise(*game);
    if (advice.kind == HintAdvice::Kind::Restart) {
        ShowOffer(Offer::Restart);  // no win is left: say so, and take nothing for it
        return;
    }
    if (advice.kind != HintAdvice::Kind::Drag || !advice.sphere) return;  // asked mid-move: nothing yet
    Customization::CustomizationController* wallet = Wallet();
    if (!wallet || !wallet->SpendCoins(Price)) {
        if (Windows::Window* shop = _shop.Get()) Windows::WindowManager::Instance()->Open(shop, {});
        return;
    }
    Begin(advice);
}

void StuckHint::Begin(const HintAdvice& advice) {
    GameController* game = GameController::Instance();
    SphereController* sphere = advice.sphere.Get();
    if (!game || !sphere) return;
    _showing = advice;
    // Both ends are fixed now; if the plank moves during the showing, the path doesn't follow.
    _from = sphere->GetTransform().Position();
    _to = AdviceTarget(*game, advice);
    if (GameObject* ghost = _ghost.Get()) ghost->SetActive(true);
    if (MeshRenderer* ball = _ghostBall.Get()) {
        // The ghost takes the sphere's own colour but keeps its see-through alpha.
        if (Transform* own = sphere->GetTransform().Find("Ball"))
            if (auto* mesh = own->Owner().GetComponent<MeshRenderer>()) ball->color = mesh->color.WithAlpha(GhostAlpha);
    }
    if (TextMesh* mass = _ghostMass.Get()) mass->text = std::to_string(sphere->_mass);
    // The arrow: dots from the sphere to a little short of the stick, in front of the plank.
    for (std::size_t i = 0; i < _dots.size(); ++i)
        if (GameObject* dot = _dots[i].Get()) {
            // The last dot, the arrow's head, marks the stick itself.
            const float k = (static_cast<float>(i) + 1) / static_cast<float>(_dots.size());
            // Counting from i + 1 keeps dots off the sphere itself: six dots stand at 1/6, 2/6 and
            // so on up to 1, which is the target.
            Vec3 at = Vec3::Lerp(_from, _to, k);
            at.z -= Forward;  // just in front of what it passes: the board, the spheres
            dot->GetTransform().SetPosition(at);
            dot->SetActive(true);
        }
    _since = 0;
    // Places the ghost at once; otherwise it would stand where the last showing left it until the
    // next Update.
    Animate();
}

void StuckHint::Animate() {
    GameObject* ghost = _ghost.Get();
    if (!ghost) return;
    const float period = GlideSeconds + RestSeconds;
    // A cycle lasts 1.1 + 0.5 = 1.6 s. At 2.15 s, t is 0.55 and the ghost is halfway; at 1.3 s the
    // glide is over and it rests on the target.
    const float t = std::fmod(_since, period);
    const float k = Smooth(t / GlideSeconds);
    Vec3 at = Vec3::Lerp(_from, _to, k);
    // The sine is 0 at both ends, so the arc starts and lands exactly on the two points and is 0.6
    // units high midway.
    at.y += std::sin(3.14159265f * k) * 0.6f;  // a little arc, as a hand lifts a ball over
    at.z -= Forward;
    ghost->GetTransform().SetPosition(at);
}

// May be called with no showing running, as Track does on a new level.
void StuckHint::EndShowing() {
    _since = -1;
    // Clears the advice as well, so Showing() no longer reports a drag.
    _showing = {};
    if (GameObject* ghost = _ghost.Get()) ghost->SetActive(false);
    for (auto& dot : _dots)
        if (GameObject* d = dot.Get()) d->SetActive(false);
}

StuckHint* StuckHint::Build(Scene& s, Transform& area) {
    GameObject* holder = s.CreateObject("StuckHint", &area);
    auto* hint = holder->AddComponent<StuckHint>();

    // Under the settings button, in the game's look: a sun-yellow pill with a dark caption.
    GameObject* button = Node(s, &area, "HintButton", {0, 0}, {0, 0}, {Margin, Margin + 150 + 20}, {300, MinTouch});
    Rounded(*button, Palette::Sun, MinTouch * 0.5f, Palette::Ink, 5);
    GameObject* caption = Fill(s, &button->GetTransform(), "Caption", 10);
    Text* label = Label(s, *caption, "", 40, Palette::Ink, true);
    label->wrap = false;
    hint->_caption.Reset(label);
    // The handler keeps a Ref and tests it on each tap instead of holding the bare pointer.
    Ref<StuckHint> self(hint);
    button->AddComponent<Button>()->OnClick.Subscribe([self] {
        if (self) self->Press();
    });
    hint->_button.Reset(button);

    // Made without a parent, unlike the holder, so the ghost moves in world space and not in the
    // HUD's area.
    GameObject* ghost = s.CreateObject("HintGhost");
    GameObject* ball = MeshPart(s, &ghost->GetTransform(), "Ball", MeshRenderer::Mesh::Sphere,
                                Color{1, 1, 1, GhostAlpha}, {}, Vec3::One() * (2 * PlankGeometry::SphereRadius));
    auto* ballMesh = ball->GetComponent<MeshRenderer>();
    ballMesh->unlit = true;
    ballMesh->castsShadow = false;
    hint->_ghostBall.Reset(ballMesh);
    GameObject* mass = s.CreateObject("Mass", &ghost->GetTransform());
    // Puts the number 0.01 in front of the ball's near side; at the centre the ball would cover
    // it.
    mass->GetTransform().SetLocalPosition({0, 0, -PlankGeometry::SphereRadius - 0.01f});
    auto* text = mass->AddComponent<TextMesh>();
    text->size = 0.46f;
    text->color = Color{1, 1, 1, 0.9f};
    text->outline = Color{0, 0, 0, 0.5f};
    hint->_ghostMass.Reset(text);
    ghost->SetActive(false);
    hint->_ghost.Reset(ghost);
    for (int i = 0; i < DotCount; ++i) {
        // The head must be added last, because Begin puts the last dot on the target.
        const bool head = i == DotCount - 1;
        GameObject* dot = MeshPart(s, nullptr, head ? "HintArrowHead" : "HintArrowDot", MeshRenderer::Mesh::Sphere,
                                   Authoring::HintArrow, {}, Vec3::One() * (head ? 0.5f : 0.2f));
        auto* mesh = dot->GetComponent<MeshRenderer>();
        mesh->unlit = true;
        mesh->castsShadow = false;
        dot->SetActive(false);
        hint->_dots.emplace_back(dot);
    }
    // The shop and advisor are not set here. Without a shop, a tap with too few coins does
    // nothing; without an advisor, the solver's is used.
    return hint;
}

}  // namespace Content

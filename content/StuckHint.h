#pragma once
#include <vector>

#include "content/HintAdvisor.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class Button;
class GameObject;
class MeshRenderer;
class Scene;
class Text;
class TextMesh;
class Transform;
}  // namespace Platform
namespace Windows {
class Window;
}

namespace Content {

// A way on for a stuck player. After a restart of the same level, or 45 s of play on a level
// without winning it, a small "Hint" button appears under the settings button. A tap spends
// the hint's price in coins and shows one drag of a shortest win from the position as it stands:
// a ghost of the sphere to move glides from it to its stick along a dotted arrow, again and
// again until the player next touches the screen. Where no win is left the button says
// "Restart" and restarts the level, for free; with too few coins it opens the shop, whose video
// earns coins. The hint asks the HintAdvisor, so the search behind it is the level solver's.
class StuckHint : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::GameObject> _button;  // the HUD button's object, shown when stuck
    Platform::Ref<Platform::Text> _caption;
    Platform::Ref<Platform::GameObject> _ghost;   // a see-through sphere in the world
    Platform::Ref<Platform::MeshRenderer> _ghostBall;
    Platform::Ref<Platform::TextMesh> _ghostMass;
    std::vector<Platform::Ref<Platform::GameObject>> _dots;  // the arrow's dots, the last its head
    Platform::Ref<Windows::Window> _shop;          // the shop window's template
    const HintAdvisor* _advisor = nullptr;         // null: the solver's

    static constexpr int Price = 20;                   // coins
    static constexpr float StuckSeconds = 45.0f;        // of play on one level without a win
    static constexpr float GlideSeconds = 1.1f, RestSeconds = 0.5f;  // one showing of the drag

    enum class Offer { None, Hint, Restart };
    Offer Shown() const { return _offer; }
    // The drag being shown, or an advice of kind Unknown.
    const HintAdvice& Showing() const { return _showing; }

    // The button's tap.
    void Press();
    // The HUD's restart: the next showing of this level counts as a stuck player's.
    void NoteRestart() { _restarted = true; }

    // Builds the button into the HUD's safe area and the ghost into the scene's world.
    static StuckHint* Build(Platform::Scene& scene, Platform::Transform& area);

protected:
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Track();
    void ShowOffer(Offer offer);
    void Begin(const HintAdvice& advice);
    void Animate();
    void EndShowing();
    const HintAdvisor& Advisor() const { return _advisor ? *_advisor : HintAdvisor::Solver(); }

    Offer _offer = Offer::None;
    bool _offerDrawn = false;  // the button and its caption show _offer
    HintAdvice _showing;
    Platform::Vec3 _from{}, _to{};
    float _since = -1;         // seconds into the showing, or negative
    float _playSeconds = 0;    // of play on this level
    int _level = -1;           // the level id seen last
    bool _restarted = false;   // this level was restarted: the player may be stuck
    int _lastPhase = -1;
};

}  // namespace Content

#include "gameplay/SphereController.h"

#include "gameplay/GameController.h"
#include "gameplay/StickTrigger.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/PhysicsWorld.h"
#include "platform/TweenManager.h"

using namespace Platform;

namespace Controllers {
namespace {
constexpr float DragRayLength = 100.0f;
constexpr float FallSpeed = 7.0f;        // units per second
constexpr float ReturnSecondsPerUnit = 0.125f;  // flight back at 8 units per second
constexpr float GlueSeconds = 0.2f;
}  // namespace

int SphereController::Mass() const { return _mass + (_stick ? _stick->SphereMass() : 0); }

void SphereController::Awake() {
    if (!_stick) _stick = Owner().GetComponentInChildren<StickTrigger>(true);
}

void SphereController::OnEnable() {
    // A sphere out of the pool comes back new, whatever it did in the level it served before.
    _defaultLocation = true;
    SetDragging(false);
    _glued = false;
    _readyToGlue = false;
    _stickToGlue = nullptr;
    if (_stick) _stick->_canBeOccupied = true;
    _cam = Camera::Main();
    _transform = &GetTransform();
    _game.Reset();
    GameController* game = Game();
    _plank = game ? game->PlankTransform() : nullptr;
}

GameController* SphereController::Game() {
    if (!_game) _game.Reset(GameController::Instance());
    return _game.Get();
}

void SphereController::OnDisable() {
    // A flight home or a glue still under way must not finish on a sphere back in the pool.
    _motion.Kill();
    SetDragging(false);
    _glued = false;
    _readyToGlue = false;
    _glueParent = nullptr;
    _gluePos = {};
    GetTransform().SetRotation(Quat::Identity());
    _plank = nullptr;
    _claimed.clear();
}

void SphereController::OnMouseDown() {
    GameController* game = Game();
    if (_dragging || !_dragable || !game || game->DebriefingIsOn()) return;
    if (_stick && _stick->Occupied()) return;  // another sphere stands on this one
    if (!_defaultLocation) game->PlayUnstack();
    BeginDrag();
}

void SphereController::OnMouseUp() {
    if (!_dragging) return;  // a press this sphere refused
    GameController* game = Game();
    if (!game || game->DebriefingIsOn()) {
        // The level ended under the drag: the sphere lets go of the pointer and flies home
        // without taking the stick it hovers over.
        CancelDrag();
        return;
    }
    EndDrag();
}

void SphereController::CancelDrag() {
    SetDragging(false);
    _readyToGlue = false;
    if (_stickToGlue) _stickToGlue->ResetOccupant(this);
    _stickToGlue = nullptr;
    ReleaseOtherClaims();
    GoToStart(false);
}

void SphereController::BeginDrag() {
    _motion.Kill();  // caught on its way home: the hand has it now
    SetDragging(true);
    _glued = false;
    if (_stick) _stick->_canBeOccupied = false;
}

void SphereController::EndDrag() {
    SetDragging(false);
    if (_readyToGlue)
        GlueSphere();
    else
        GoToStart(false);
}

void SphereController::SetDragging(bool dragging) {
    if (_dragging == dragging) return;
    _dragging = dragging;
    if (GameController* game = Game()) (dragging ? game->DragStarted : game->DragEnded).Raise(this);
}

void SphereController::Update() {
    if (_dragging) Drag();
    if (_glued) HoldUpright();
}

void SphereController::Drag() {
    if (!_cam) _cam = Camera::Main();
    if (!_cam) return;
    auto& engine = Engine::Current();
    Ray ray = _cam->ScreenPointToRay(engine.GetInput().Position());
    RaycastHit hit;
    if (engine.System<PhysicsWorld>().Raycast(ray, DragRayLength, Layers::Mask(Layers::NameToLayer("Water")), true, hit))
        _transform->SetPosition(hit.point);
}

void SphereController::HoldUpright() {
    if (_glueParent && _glueParent->Owner().CompareTag("PlayerStick")) {
        _transform->SetLocalRotation(Quat::Identity());
        return;
    }
    float z = _plank ? _plank->EulerAngles().z : 0.0f;
    _transform->SetLocalEulerAngles({0, 180, -z});
}

void SphereController::OnTriggerEnter(Collider& other) {
    StickTrigger* s = other.Owner().GetComponent<StickTrigger>();
    if (!s || _glued || s->Occupied() || !s->CanBeOccupied()) return;
    _readyToGlue = true;
    _stickToGlue = s;
    s->SetOccupant(this);
    Remember(s);
}

void SphereController::OnTriggerExit(Collider& other) {
    StickTrigger* s = other.Owner().GetComponent<StickTrigger>();
    if (!s || _glued || !s->CanBeOccupied()) return;
    const bool wasTarget = s == _stickToGlue;
    if (wasTarget) _readyToGlue = false;
    s->ResetOccupant(this);
    Forget(s);
    // Leaving the stick last claimed while still inside one claimed before (a drag that
    // grazed a neighbour on the way in): that one is where the sphere is, so it becomes the
    // target again instead of the drop flying back with a stick still marked as taken.
    if (wasTarget)
        for (auto it = _claimed.rbegin(); it != _claimed.rend(); ++it)
            if (StickTrigger* held = it->Get(); held && held->Occupant() == this && held->Occupied()) {
                _readyToGlue = true;
                _stickToGlue = held;
                held->SetOccupant(this);
                break;
            }
}

void SphereController::Remember(StickTrigger* s) {
    Forget(s);
    _claimed.emplace_back(s);
}

void SphereController::Forget(StickTrigger* s) {
    std::erase_if(_claimed, [s](const Ref<StickTrigger>& c) { return !c || c.Get() == s; });
}

void SphereController::ReleaseOtherClaims() {
    for (auto& c : _claimed)
        if (StickTrigger* held = c.Get(); held && held != _stickToGlue) held->ResetOccupant(this);
    _claimed.clear();
}

void SphereController::SetGluePosition(Vec3 offset, Transform* parent) {
    _gluePos = offset;
    _glueParent = parent;
    if (!_dragable) GlueSphere();
}

void SphereController::GlueSphere() {
    // A glued sphere hears no more exits: sticks it grazed but does not sit on are freed now.
    ReleaseOtherClaims();
    if (GameController* game = Game()) game->PlayStack();
    _defaultLocation = false;
    if (_glueParent) GetTransform().SetParent(_glueParent);
    Ref<SphereController> self(this);
    _motion.Kill();
    Sequence seq = _motion = Tweens().NewSequence();
    seq.Append(Tweens().MoveLocal(Owner(), _gluePos, GlueSeconds));
    seq.AppendCallback([self] {
        SphereController* sphere = self.Get();
        if (!sphere) return;
        sphere->_glued = true;
        if (GameController* game = sphere->Game()) game->CheckBalance();
        if (sphere->_stick) sphere->_stick->_canBeOccupied = true;
    });
}

void SphereController::GoToStart(bool restartMode) {
    if (!_dragable) return;
    _defaultLocation = true;
    // Back in the row, the sphere's own stick takes a sphere again.
    if (_stick) _stick->_canBeOccupied = true;
    Transform& t = GetTransform();
    if (t.Parent() != _startParent) {
        if (restartMode) {
            if (Transform* parent = t.Parent())
                if (auto* stick = parent->Owner().GetComponent<StickTrigger>()) stick->SetOccupied(false);
            _glued = false;
        }
        t.SetParent(_startParent);
        t.SetLocalRotation(Quat::Identity());
    }
    const float seconds = Vec3::Distance(t.Position(), _startPos) * ReturnSecondsPerUnit;
    _motion.Kill();  // a glue under way ends here: the sphere is going home
    Sequence seq = _motion = Tweens().NewSequence();
    seq.Append(Tweens().Move(t.Owner(), _startPos, seconds));
    if (!restartMode)
        seq.InsertCallback(seconds * 0.5f, [self = Ref<SphereController>(this)] {
            if (SphereController* sphere = self.Get())
                if (GameController* game = sphere->Game()) game->CheckBalance();
        });
}

void SphereController::SetStartPosition() {
    _startParent = GetTransform().Parent();
    _startPos = GetTransform().Position();
}

void SphereController::StartMovingDown() { StartRoutine(*this, MovingDown()); }

Routine SphereController::MovingDown() {
    while (!_glued) {
        Transform& t = GetTransform();
        t.Translate(-t.Up() * (FallSpeed * Time::FixedDeltaTime()));
        co_await WaitPhysicsStep{};
    }
}

}  // namespace Controllers

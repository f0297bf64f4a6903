#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TweenSequence.h"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Controllers {

class GameController;
class StickTrigger;

// A weighted sphere with its own stick on top. The player drags it onto free sticks; a sphere
// placed by the level's disbalance falls until it touches a free stick and glues at once.
class SphereController : public Platform::Component {
public:
    Platform::Vec3 _gluePos{};
    bool _dragable = true;
    StickTrigger* _stick = nullptr;
    int _mass = 1;
    bool _readyToGlue = false;
    Platform::Vec3 _startPos{};
    Platform::Transform* _glueParent = nullptr;
    Platform::Transform* _startParent = nullptr;
    bool _defaultLocation = true;
    Platform::Camera* _cam = nullptr;
    Platform::Transform* _transform = nullptr;
    bool _dragging = false;
    bool _glued = false;
    Platform::Transform* _plank = nullptr;
    StickTrigger* _stickToGlue = nullptr;

    int Mass() const;
    bool Glued() const { return _glued; }
    bool Dragable() const { return _dragable; }
    void SetDragable(bool dragable) { _dragable = dragable; }
    bool GlueReady() const { return _readyToGlue; }
    void SetGlueReady(bool ready) { _readyToGlue = ready; }
    bool Dragging() const { return _dragging; }
    // The stick a release now would glue this sphere to (a plank stick or a stack top), or null
    // when it is not dragged or a release would send it back to its row.
    StickTrigger* DragTarget() const { return _dragging && _readyToGlue ? _stickToGlue : nullptr; }

    void SetGluePosition(Platform::Vec3 offset, Platform::Transform* parent);
    void GoToStart(bool restartMode);
    void SetStartPosition();
    void StartMovingDown();
    void MoveDownOnSpawn() { StartMovingDown(); }
    void BeginDrag();
    void EndDrag();
    void CancelDrag();  // a release the level no longer takes: home, holding no stick
    void GlueSphere();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    Platform::Routine MovingDown();
    // Takes the sphere in or out of the hand; the level flow tells the change (DragStarted, DragEnded).
    void SetDragging(bool dragging);
    GameController* Game();  // the level flow, asked once and kept
    void Remember(StickTrigger* s);
    void Forget(StickTrigger* s);
    void ReleaseOtherClaims();

    Platform::Sequence _motion;  // the glue or the flight home under way; a new one replaces it
    std::vector<Platform::Ref<StickTrigger>> _claimed;  // sticks this sphere claimed and is still inside
    Platform::Ref<GameController> _game;  // the level flow it serves, taken as it comes out of the pool
    void Drag();
    void HoldUpright();
};

}  // namespace Controllers

#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class MeshRenderer;
}
namespace Controllers {
class SphereController;
class StickTrigger;
}  // namespace Controllers

namespace Content {

// While a sphere is dragged, marks the stick it would glue to on release: a glowing ghost where
// the sphere's centre will sit and a bright cap on the peg (or on the sphere below). Hidden when
// a release would send the sphere back to its row. The level flow tells it when a drag starts
// and ends; it follows the sphere's target every frame only in between.
class LandingPreview : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _ghost;   // authored: placed at the glue point
    Platform::Ref<Platform::MeshRenderer> _body;  // authored: the ghost sphere, faint
    Platform::Ref<Platform::MeshRenderer> _ring;  // authored: the bright ring round it

    // The sphere being dragged, or null; what the state document and the preview both read.
    static Controllers::SphereController* DraggedSphere();
    // The stick the dragged sphere would glue to, or null.
    static Controllers::StickTrigger* Target();

protected:
    void Start() override;
    void LateUpdate() override;
    unsigned UpdateNeeds() const override { return NeedsLateUpdate; }

private:
    void Follow(Controllers::SphereController* sphere);  // null: no sphere in hand, rest

    Platform::Ref<Controllers::SphereController> _sphere;
    Platform::Subscription _started, _ended;
};

}  // namespace Content

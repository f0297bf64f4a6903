#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Controllers {
class HumanController;
}
namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Customization {

// Dresses the runner in the selected skin. The scene's runner is built from the selected
// skin's character; when another skin is selected, the runner is rebuilt in its place once it
// stands still (never in the middle of a run between levels), and the game controller is
// handed the new one.
class RunnerSkin : public Platform::Component {
public:
    Platform::Ref<Controllers::HumanController> _runner;  // the runner in the scene

    // Builds the runner from the selected skin's character (or from `fallback` when no skin
    // is selected), with a RunnerSkin on an object of its own to keep it dressed.
    static Controllers::HumanController* SpawnRunner(Platform::Scene& scene, const Platform::GameObject* fallback);

    Controllers::HumanController* Runner() const { return _runner.Get(); }
    bool Pending() const { return _pending; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    bool RunnerBusy() const;
    void Redress();

    bool _pending = false;
    Platform::Subscription _subscription;
};

}  // namespace Customization

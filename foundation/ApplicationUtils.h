#pragma once
#include "foundation/SingletonComponent.h"
#include "platform/Event.h"

// Relays the application's pause and quit notifications to the game.
class ApplicationUtils : public SingletonComponent<ApplicationUtils> {
public:
    Platform::Event<bool> OnPauseEvent;  // true when paused, false when resumed
    Platform::Event<> OnQuitEvent;

    void Init() override { SurviveSceneLoads(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    Platform::Subscription _pause, _quit;
};

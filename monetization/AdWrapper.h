#pragma once
#include "foundation/SingletonComponent.h"
#include "platform/Event.h"

namespace Advertising {

// The game-facing coordinator of rewarded videos: grants a watched video's reward on close.
class AdWrapper : public SingletonComponent<AdWrapper> {
public:
    Platform::Event<> SkipLevel;
    Platform::Event<> SkipAdReward;

    void Init() override { SurviveSceneLoads(); }
};

}  // namespace Advertising

#pragma once
#include <string>

#include "foundation/SingletonComponent.h"

namespace Advertising {

// The game's only contact with the ad-mediation service.
class AdMediationManager : public SingletonComponent<AdMediationManager> {
public:
    void Init() override { SurviveSceneLoads(); }
    void LoadInterstitial() {}
    void ShowRewardVideoWithPlacement(const std::string& /*placementName*/) {}
};

}  // namespace Advertising

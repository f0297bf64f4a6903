#pragma once
#include "foundation/SingletonComponent.h"

namespace CrossAds {

// Promotes the maker's other games on a button that changes between levels.
class CrossAdsManager : public SingletonComponent<CrossAdsManager> {
public:
    void ClearCurrentAds() {}
    void CreateCrossAd() {}
};

}  // namespace CrossAds

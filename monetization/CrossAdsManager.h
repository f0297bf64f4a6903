#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace CrossAds {

class CrossAdButton;
class CrossAdConfig;

// Decides after each won level whether a button promoting another of the maker's games is
// shown, and which game: each game in `_crossAds` gets `_repeatAmount` shows in a row, then the
// next one in list order takes over, cycling; the first is picked at random. Shows begin with
// the win of level `_startShow` (as the player counts levels). The show count is
// DataController::CrossAdsRepeatCounter, kept for the run only.
class CrossAdsManager : public Platform::Component {
public:
    // Authored.
    CrossAdButton* _buttonTemplate = nullptr;  // on a prototype
    int _startShow = 0;
    int _repeatAmount = 1;
    Platform::Transform* _parentTransform = nullptr;  // none: the main canvas
    Platform::Vec3 _position{};  // anchored position under the parent (x, y)
    bool _animated = true;
    float _appearTimer = 0.3f;
    std::vector<CrossAdConfig*> _crossAds;

    // Run-time.
    int _currentAdsID = 0;
    Platform::Ref<Platform::GameObject> _currentAdsObject;

    // The manager placed in the scene. A scene without one gets an empty manager, which never
    // shows anything, so the win flow can always call it.
    static CrossAdsManager* Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    // Removes the button shown, if it still exists.
    void ClearCurrentAds();
    // After a win: shows the next button when the rules allow it.
    void CreateCrossAd();
    // Any one of the games, uniformly; null when there is none.
    CrossAdConfig* GenerateRandomAds() const;
    CrossAdButton* CurrentButton() const;

protected:
    // A newer manager takes over: the older one's object is destroyed.
    void Awake() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    Platform::Transform* Parent() const;

    static inline Platform::ServiceSlot<CrossAdsManager> _instance;
};

}  // namespace CrossAds

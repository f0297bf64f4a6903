/*
 * Shows and removes the cross-promotion button for won levels. Awake picks a starting index and
 * registers the manager in the slot that Instance reads. CreateCrossAd moves that index on by a
 * show count, instantiates the template under Parent() and remembers the object, which
 * ClearCurrentAds and CurrentButton look up later. The count lives in DataController, so a newly
 * woken manager draws a new game but carries on the old count. CreateCrossAd leaves an earlier
 * button standing, so ClearCurrentAds has to run before it.
 */
#include "monetization/CrossAdsManager.h"

#include <string>

#include "gameplay/GameController.h"
#include "monetization/CrossAdButton.h"
#include "monetization/CrossAdConfig.h"
#include "persistence/DataController.h"
#include "platform/Engine.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace CrossAds {

CrossAdsManager* CrossAdsManager::Instance() {
    // Relies on AddComponent running Awake before it returns, since Awake is what fills _instance
    // for the return below.
    if (!_instance) Engine::Current().GetScene().CreateObject("CrossAdsManager")->AddComponent<CrossAdsManager>();
    return _instance.Get();
}

void CrossAdsManager::Awake() {
    if (CrossAdsManager* old = _instance.Get(); old && old != this) Owner().GetScene().Destroy(&old->Owner());
    _instance.Reset(this);
    _currentAdsID = Random::Range(0, static_cast<int>(_crossAds.size()));
}

void CrossAdsManager::ClearCurrentAds() {
    if (GameObject* shown = _currentAdsObject.Get()) Owner().GetScene().Destroy(shown);
    _currentAdsObject.Reset();
}

void CrossAdsManager::CreateCrossAd() {
    if (_crossAds.empty()) return;
    auto* game = Controllers::GameController::Instance();
    FULCRUM_REFUSE_IF(!game, "Cross-promotion: no game controller to tell the level won");
    if (game->FakeLevel() < _startShow) return;
    FULCRUM_FAIL_IF(!_buttonTemplate, "Cross-promotion: the button template is missing");
    const int count = static_cast<int>(_crossAds.size());
    // The turn passes before a show, not after it. With three games, _repeatAmount 2 and index 2,
    // two shows bring the counter to 2; the third call gives (2 + 1) % 3 = 0, clears the counter
    // and shows game 0.
    if (DataController::CrossAdsRepeatCounter >= _repeatAmount) {
        _currentAdsID = (_currentAdsID + 1) % count;
        DataController::CrossAdsRepeatCounter = 0;
    }
    // A hand-set index outside the list falls back to the first game.
    if (_currentAdsID < 0 || _currentAdsID >= count) _currentAdsID = 0;
    CrossAdConfig* ad = _crossAds[static_cast<std::size_t>(_currentAdsID)];
    Transform* parent = Parent();
    FULCRUM_FAIL_IF(!ad, "Cross-promotion: entry " + std::to_string(_currentAdsID) + " has no config");
    FULCRUM_FAIL_IF(!parent, "Cross-promotion: there is no canvas to show the button on");
    GameObject* object = Owner().GetScene().Instantiate(_buttonTemplate->Owner(), parent);
    CrossAdButton* button = object ? object->GetComponent<CrossAdButton>() : nullptr;
    if (!button) {
        Log::Error("Cross-promotion: the button template carries no CrossAdButton");
        if (object) Owner().GetScene().Destroy(object);
        return;
    }
    button->Init(*ad);
    object->GetTransform().SetLocalPosition(_position);
    RectTransform::Of(*object).anchoredPosition = {_position.x, _position.y};
    _currentAdsObject.Reset(object);
    if (_animated) {
        object->GetTransform().SetLocalScale(Vec3::Zero());
        // A time of zero or less skips the tween and sets full size at once, or the button would
        // stay at zero scale.
        if (_appearTimer > 0)
            Tweens().Scale(*object, 1.0f, _appearTimer);
        else
            object->GetTransform().SetLocalScale(Vec3::One());
    }
    // Counted last, so a call that returned earlier uses up none of the game's shows.
    ++DataController::CrossAdsRepeatCounter;
}

CrossAdConfig* CrossAdsManager::GenerateRandomAds() const {
    if (_crossAds.empty()) return nullptr;
    return _crossAds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_crossAds.size())))];
}

CrossAdButton* CrossAdsManager::CurrentButton() const {
    GameObject* shown = _currentAdsObject.Get();
    return shown && !shown->IsDestroying() ? shown->GetComponent<CrossAdButton>() : nullptr;
}

Transform* CrossAdsManager::Parent() const {
    if (_parentTransform) return _parentTransform;
    Canvas* canvas = Canvas::Main();
    return canvas ? &canvas->GetTransform() : nullptr;
}

}  // namespace CrossAds

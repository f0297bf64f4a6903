/*
 * Adds two objects to the scene, one for cross-promotion and one for the rate prompt, and fills
 * them from the shared templates and settings. Each object is switched off before its component is
 * added and on again after the last field is set, so a new field belongs between those two calls.
 * The interface must already stand, because the button's parent is looked up from the main canvas.
 */
#include "content/PromoScene.h"

#include "content/CrossPromoGames.h"
#include "content/GameContent.h"
#include "content/PromoSettings.h"
#include "content/PromoTemplates.h"
#include "engagement/RateAppController.h"
#include "engagement/RateAppWindow.h"
#include "foundation/CanvasSafeArea.h"
#include "monetization/CrossAdsManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"

using namespace Platform;

namespace Content {
namespace {
// The button moves with the HUD: inside its safe area when there is one, else on the canvas.
Transform* HudArea() {
    Canvas* canvas = Canvas::Main();
    if (!canvas) return nullptr;
    auto* area = canvas->Owner().GetComponentInChildren<CanvasSafeArea>();
    return area ? &area->GetTransform() : &canvas->GetTransform();
}
}  // namespace

void BuildPromotion(Scene& scene) {
    PromoTemplates& templates = PromoTemplates::Get();
    // Registration comes first because the list is read back through CrossPromoGames::All()
    // further down.
    CrossPromoGames::Register(*GameContent::Get().Library());

    // Authored values go in before the components wake.
    GameObject* crossObject = scene.CreateObject("CrossAdsManager");
    crossObject->SetActive(false);
    auto* cross = crossObject->AddComponent<CrossAds::CrossAdsManager>();
    cross->_buttonTemplate = templates.CrossAdButton();
    cross->_startShow = PromoSettings::StartShow;
    cross->_repeatAmount = PromoSettings::RepeatAmount;
    // Null when there is no main canvas; without a safe area the button is parented to the canvas
    // itself.
    cross->_parentTransform = HudArea();
    cross->_position = PromoSettings::CrossAdPosition;
    cross->_animated = PromoSettings::Animated;
    cross->_appearTimer = PromoSettings::AppearTimer;
    cross->_crossAds = CrossPromoGames::All();
    crossObject->SetActive(true);

    GameObject* rateObject = scene.CreateObject("RateAppController");
    rateObject->SetActive(false);
    auto* rate = rateObject->AddComponent<RateAppController>();
    rate->_rateAppWindow.Reset(templates.RateWindow());
    rate->_lvlAfterWhich = PromoSettings::LvlAfterWhich;
    rateObject->SetActive(true);
}

}  // namespace Content

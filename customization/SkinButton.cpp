/*
 * Fills one shop button from a skin's config and keeps its border, badge and status text in step
 * with two flags. The flags are copies taken at set-up, so a later change in the config shows only
 * after they are updated here and Repaint runs. A press changes nothing in the button itself: it
 * goes to the shop with the stored id.
 */
#include "customization/SkinButton.h"

#include <string>
#include <vector>

#include "customization/CustomizationController.h"
#include "customization/ShopWindow.h"
#include "customization/SkinConfig.h"
#include "localization/LocalizationSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Customization {

void SkinButton::Init(const SkinConfig& config, int id, ShopWindow* shop) {
    _selected = config.Selected();
    _purchased = config.Purchased();
    // The badge's word is fixed English; the price is a line of its own beside it.
    if (_priceTag) _priceTag->text = LockedText;
    if (_price) _price->text = std::to_string(config.Price());
    ShowPreview(config);
    _id = id;
    _shop.Reset(shop);
    if (Button* button = _button.Get()) {
        button->Owner().SetName("Skin" + std::to_string(id));
        _click = button->OnClick.Connect([this] {
            SelectItem();
        });
    }
    // Runs after the id, shop and click are in place, because selecting raises SkinSelected to its
    // listeners.
    if (_selected) CustomizationController::Instance()->SelectSkin(_id);
    Repaint();
}

void SkinButton::Init(const SkinConfig& config) {
    ShowPreview(config);
    if (GameObject* badge = LockBadge()) badge->SetActive(false);
    CustomizationController::Instance()->SelectSkin(config.ID());
}

void SkinButton::Repaint() {
    // Both flags are needed: a skin marked selected but not owned gets the badge and no border.
    if (GameObject* border = _border.Get()) border->SetActive(_selected && _purchased);
    if (GameObject* badge = LockBadge()) badge->SetActive(!_purchased);
    if (Text* status = _status.Get()) {
        status->Owner().SetActive(_purchased);
        status->text = Localization::LocalizationSystem::Localize(_selected ? "shop_selected" : "shop_select");
    }
}

void SkinButton::SelectItem() {
    if (ShopWindow* shop = _shop.Get()) shop->OnItemPressed(_id);
}

void SkinButton::ShowPreview(const SkinConfig& config) {
    GameObject* holder = _preview.Get();
    if (!holder) return;
    Scene& scene = holder->GetScene();
    // A copy of the child list, so destroying children cannot disturb the loop walking it.
    const std::vector<Transform*> old = holder->GetTransform().Children();
    for (Transform* child : old) scene.Destroy(&child->Owner());
    if (const Template* figure = config.Preview()) scene.Instantiate(*figure, &holder->GetTransform());
}

// Null when there is no price tag or it has no parent; callers then skip the badge.
GameObject* SkinButton::LockBadge() const {
    const Text* tag = _priceTag.Get();
    Transform* parent = tag ? tag->GetTransform().Parent() : nullptr;
    return parent ? &parent->Owner() : nullptr;
}

}  // namespace Customization

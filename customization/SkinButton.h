#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Customization {

class ShopWindow;
class SkinConfig;

// One skin in the shop's grid: its preview figure, a border around the selected skin and a
// lock badge ("LOCKED" and the price) on the skins not owned yet. A press hands the skin to
// the shop, which selects, buys or warns.
class SkinButton : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::GameObject> _preview;  // holder of the preview figure
    Platform::Ref<Platform::GameObject> _border;
    Platform::Ref<Platform::Text> _priceTag;       // its parent is the lock badge
    Platform::Ref<Platform::Text> _price;          // the price in coins, on the badge
    Platform::Ref<Platform::Text> _status;         // "Select" / "Selected" on owned skins
    Platform::Ref<Platform::Button> _button;

    static constexpr const char* LockedText = "LOCKED";  // the badge's word, in every language

    // Sets the button up for one skin: flags copied once, preview built, press bound. Opening
    // the shop re-selects the selected skin, which saves the record. The button's object is
    // named "Skin" followed by the id.
    void Init(const SkinConfig& config, int id, ShopWindow* shop);
    // The short set-up: preview shown, badge hidden, the skin selected.
    void Init(const SkinConfig& config);
    // Border exactly when selected and owned; badge exactly when not owned.
    void Repaint();
    // The press: the shop decides what it means.
    void SelectItem();
    void DeselectItem() { _selected = false; }
    // The skin became the selected one (and so an owned one).
    void MarkSelected() { _selected = _purchased = true; }

    int Id() const { return _id; }
    bool IsSelected() const { return _selected; }
    bool IsPurchased() const { return _purchased; }

protected:
    unsigned UpdateNeeds() const override { return 0; }

private:
    void ShowPreview(const SkinConfig& config);
    Platform::GameObject* LockBadge() const;

    int _id = 0;
    Platform::Ref<ShopWindow> _shop;
    bool _selected = false;
    bool _purchased = false;
    Platform::Subscription _click;
};

}  // namespace Customization

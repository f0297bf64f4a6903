#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/TweenSequence.h"
#include "windows/Window.h"

namespace Platform {
class GameObject;
class RectTransform;
class Text;
struct Template;
}  // namespace Platform

namespace Customization {

class ShopScroll;
class SkinButton;

// The skin shop: every skin as a button in a two-column grid, the selected one framed, the
// locked ones badged with their price, and the coin balance, which blinks when a skin costs
// more than it. A press on an owned skin selects it; a press on a locked skin buys and selects
// it when the balance covers the price, and warns otherwise. A video button earns coins.
class ShopWindow : public Windows::Window {
public:
    static constexpr float RowHeight = 300;
    static constexpr float BlinkSeconds = 0.25f;
    static constexpr int Blinks = 3;

    // Authored.
    const Platform::Template* _uiItemTemplate = nullptr;  // one skin button (carries a SkinButton)
    Platform::Ref<Platform::RectTransform> _itemsContainer;
    Platform::Ref<Platform::Text> _coins;  // its parent's first child is the coin icon
    Platform::Ref<Platform::Text> _notEnoughMoney;  // shown while the balance blinks
    Platform::Ref<ShopScroll> _scroll;  // drags the grid when it is taller than its view

    // Run-time: this opening's buttons, in skin order (a button's position is its skin id).
    std::vector<Platform::Ref<SkinButton>> _items;

    void SelectItem(int id);
    void UpdateCoinsText();
    // Three blinks of the balance and its icon, 1.5 s in all, ending fully visible.
    void NotEnoughMoneyWarning();
    // A skin button's press (ignored when it ends a drag of the grid, or the shop is closing).
    void OnItemPressed(int id);
    // The video button: coins once the video has been watched.
    void WatchVideoForCoins();

    SkinButton* Item(int id) const;
    bool Warning() const { return _warning.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill();
    void ClearItems();

    Platform::Sequence _warning;
    Platform::Subscription _coinsSubscription;
};

}  // namespace Customization

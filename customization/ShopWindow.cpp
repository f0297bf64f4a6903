/*
 * Fills the shop with one button per skin each time it is enabled and carries out what a press on
 * a button means. Presses arrive from SkinButton through OnItemPressed, which selects, buys or
 * warns; the controller holds the real selection and balance, and the buttons only mirror them.
 * SelectItem keeps both sides in step. The balance text follows the controller's CoinsChanged
 * event while the window is enabled.
 */
#include "customization/ShopWindow.h"

#include <string>
#include <type_traits>

#include "customization/CustomizationController.h"
#include "customization/ShopScroll.h"
#include "customization/SkinButton.h"
#include "monetization/AdMediationManager.h"
#include "monetization/AdWrapper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace Customization {
namespace {

// A fade of a graphic's alpha (an image's outline with it) that ends quietly with its object.
template <class G>
Tween FadeOf(G& graphic, float alpha, float seconds) {
    // Both callbacks hold a Ref and check it, since the graphic may be destroyed while the fade
    // runs.
    Ref<G> target(&graphic);
    return Tweens().Fade([target] { return target ? target->Alpha() : 1.0f; },
                         [target](float a) {
                             if (!target) return;
                             target->SetAlpha(a);
                             if constexpr (std::is_same_v<G, Image>) target->outlineColor.a = a;
                         },
                         alpha, seconds, Ref<GameObject>(&graphic.Owner()));
}

}  // namespace

void ShopWindow::OnEnable() {
    Fill();
    _coinsSubscription = CustomizationController::Instance()->CoinsChanged.Connect([this](int) {
        UpdateCoinsText();
    });
}

void ShopWindow::OnDisable() {
    _coinsSubscription.Reset();
}

void ShopWindow::Fill() {
    ClearItems();
    CustomizationController* controller = CustomizationController::Instance();
    RectTransform* container = _itemsContainer.Get();
    if (!container || !_uiItemTemplate) {
        Log::Error("The shop window has no item template or no container for its items");
        UpdateCoinsText();
        return;
    }
    Scene& scene = Owner().GetScene();
    const float cellWidth = container->Size().x * 0.5f;
    for (const auto& [id, skin] : controller->SkinConfigs()) {
        GameObject* item = scene.Instantiate(*_uiItemTemplate, &container->GetTransform());
        SkinButton* button = item ? item->GetComponent<SkinButton>() : nullptr;
        if (!button) {
            Log::Error("The shop's item template carries no skin button");
            if (item) scene.Destroy(item);
            continue;
        }
        // Counted from the buttons made so far, not from the id, so a skipped item leaves no gap
        // in the grid.
        const int position = static_cast<int>(_items.size());
        RectTransform& rect = RectTransform::Of(*item);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        // Position 5 lands in the second column of the third row, at y 600.
        rect.anchoredPosition = {static_cast<float>(position % 2) * cellWidth,
                                 static_cast<float>(position / 2) * RowHeight};
        rect.sizeDelta = {cellWidth, RowHeight};
        button->Init(*skin, id, this);
        _items.emplace_back(button);
    }
    const int count = static_cast<int>(_items.size());
    // Five buttons make the container 600 high, while the scroll is given 900.
    container->sizeDelta.y = RowHeight * static_cast<float>(count / 2);
    // The container's height leaves an odd last row outside it; the drag reaches that row too.
    if (ShopScroll* scroll = _scroll.Get()) scroll->SetContentHeight(RowHeight * static_cast<float>((count + 1) / 2));
    UpdateCoinsText();
}

void ShopWindow::ClearItems() {
    for (auto& item : _items)
        if (item) Owner().GetScene().Destroy(&item->Owner());
    _items.clear();
}

SkinButton* ShopWindow::Item(int id) const {
    for (const auto& item : _items)
        if (item && item->Id() == id) return item.Get();
    return nullptr;
}

void ShopWindow::UpdateCoinsText() {
    if (Text* coins = _coins.Get()) coins->text = std::to_string(CustomizationController::Instance()->Coins());
}

void ShopWindow::SelectItem(int id) {
    CustomizationController* controller = CustomizationController::Instance();
    // The old button must be looked up before SelectSkin, which changes SelectedId.
    if (SkinButton* previous = Item(controller->SelectedId())) previous->DeselectItem();
    controller->SelectSkin(id);
    // The border goes with the selection (a refused id leaves it where it was).
    if (SkinButton* chosen = Item(controller->SelectedId())) chosen->MarkSelected();
    // The flags were only changed above; this is where the borders, badges and status texts catch
    // up.
    for (auto& item : _items)
        if (item) item->Repaint();
}

void ShopWindow::OnItemPressed(int id) {
    if (IsClosing()) return;
    if (const ShopScroll* scroll = _scroll.Get(); scroll && scroll->Dragged()) return;
    CustomizationController* controller = CustomizationController::Instance();
    const SkinConfig* skin = controller->Skin(id);
    if (!skin) return;
    if (skin->Purchased()) {
        // Pressing the skin already selected does nothing, which also spares a needless save.
        if (id != controller->SelectedId()) SelectItem(id);
        return;
    }
    // This call takes the coins as well as testing the balance, so it must run once per purchase
    // and be followed by the selection, which records both the skin and the new balance.
    if (controller->CanBuy(id)) {
        Log::Info("Bought skin " + std::to_string(id) + " for " + std::to_string(skin->Price()) + " coins");
        SelectItem(id);
        UpdateCoinsText();
        return;
    }
    NotEnoughMoneyWarning();
}

void ShopWindow::NotEnoughMoneyWarning() {
    Text* label = _coins.Get();
    if (!label) return;
    Image* icon = nullptr;
    if (Transform* parent = label->GetTransform().Parent(); parent && parent->ChildCount() > 0)
        icon = parent->GetChild(0)->Owner().GetComponent<Image>();
    // A press during a warning starts it over rather than letting two fight over the alpha.
    _warning.Kill();
    if (Text* notice = _notEnoughMoney.Get()) notice->Owner().SetActive(true);
    Sequence seq = Tweens().NewSequence();
    // Even steps fade out and odd steps fade in. The six steps start at 0, 0.25 and so on up to
    // 1.25 seconds, and the last one brings the alpha back to 1, even when a restarted warning
    // began half faded.
    for (int step = 0; step < 2 * Blinks; ++step) {
        const float alpha = step % 2 == 0 ? 0.0f : 1.0f;
        const float at = static_cast<float>(step) * BlinkSeconds;
        seq.Insert(at, FadeOf(*label, alpha, BlinkSeconds));
        if (icon) seq.Insert(at, FadeOf(*icon, alpha, BlinkSeconds));
    }
    // The callback captures its own Ref rather than the window, and checks it before hiding the
    // notice.
    Ref<Text> notice = _notEnoughMoney;
    seq.InsertCallback(2 * Blinks * BlinkSeconds, [notice] {
        if (notice) notice->Owner().SetActive(false);
    });
    seq.SetLink(*this);
    _warning = seq;
}

void ShopWindow::WatchVideoForCoins() {
    // No coins are added here. When the reward changes the balance, the CoinsChanged subscription
    // refreshes the text.
    CustomizationController::Instance()->ListenForVideoCoins();
    Advertising::AdMediationManager::Instance()->ShowRewardVideoWithPlacement(Advertising::AdWrapper::SkinWindowVideo);
}

}  // namespace Customization

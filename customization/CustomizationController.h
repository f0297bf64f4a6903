#pragma once
#include <map>
#include <memory>
#include <vector>

#include "customization/SkinConfig.h"
#include "foundation/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Advertising {
class AdWrapper;
}
namespace Platform {
struct Template;
}

namespace Customization {

// Keeps the coin balance and the character skins: which are owned and which one is selected.
// Made on first use and kept across scene loads; on creation it merges the saved "skin_data"
// record with the skin definitions of the config library (a first run owns and selects the
// first skin). Every selection writes the record back; so does every coin earned, because a
// balance held only in memory would be lost to the next scene load or quit.
class CustomizationController : public SingletonComponent<CustomizationController> {
public:
    using SkinMap = std::map<int, std::unique_ptr<SkinConfig>>;

    static constexpr int CoinsPerWin = 10;  // a level won by play (a skipped one earns nothing)
    static constexpr int VideoCoins = 25;   // a rewarded video watched from the shop

    // The definitions, in id order, taken from the config library when the controller is made.
    std::vector<SkinConfig*> _skinConfigs;

    // Raised after a skin became the selected one (its id) and after the balance changed (the
    // new balance).
    Platform::Event<int> SkinSelected;
    Platform::Event<int> CoinsChanged;

    void Init() override;

    // Makes skin `id` the selected one, which also owns it, and saves. Unknown ids are refused.
    void SelectSkin(int id);
    // Pays the skin's price when the balance covers it. Marks nothing and saves nothing: the
    // caller selects the skin, which saves the new balance with it.
    bool CanBuy(int id);
    // Marks the first locked skin owned and selected and returns it; null when all are owned.
    // The caller completes the change (normally with SelectSkin).
    SkinConfig* UnlockNextSkin();
    // Writes one item per skin, in skin order, and the balance under "skin_data".
    void SaveCustomization();
    // Adds earned coins and saves; amounts of zero or less are refused, and the balance stops
    // at the largest int instead of wrapping round.
    void AddCoins(int amount);
    // Pays `amount` coins (more than zero) when the balance covers it, and saves; false, with
    // nothing spent, when it does not.
    bool SpendCoins(int amount);
    // Starts listening for the shop video's reward (once); the shop calls it before it asks
    // for the video, so the reward is never missed and nothing listens before it is needed.
    void ListenForVideoCoins();

    int SelectedId() const { return _selectedId; }
    const SkinMap& SkinConfigs() const { return _initConfigs; }
    SkinConfig* Skin(int id) const;  // the run-time copy, or null
    // The selected skin's runner template; null when no skin is selected.
    const Platform::Template* Character() const;
    int Coins() const { return _coins; }

protected:
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    void LoadDefinitions();
    void Merge();

    int _coins = 0;
    SkinMap _initConfigs;
    int _selectedId = -1;
    Platform::Ref<Advertising::AdWrapper> _ads;  // listened to for the shop video's coins
    Platform::Subscription _videoCoinsSubscription;
};

}  // namespace Customization

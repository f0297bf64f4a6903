/*
 * Keeps the player's skins and coins. Init loads the skin definitions and merges them with the
 * saved record into _initConfigs, a set of copies that carry the owned and selected state.
 * Lookups, selection and saving work on those copies. Coins are held at zero or above, and
 * listeners hear of a new balance through CoinsChanged.
 */
#include "customization/CustomizationController.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "monetization/AdWrapper.h"
#include "persistence/DataController.h"
#include "platform/Fail.h"
#include "platform/Log.h"

using Platform::Log;

namespace Customization {

void CustomizationController::Init() {
    SurviveSceneLoads();
    // Has to come before Merge, which pairs saved items with definitions by position.
    LoadDefinitions();
    Merge();
}

void CustomizationController::LoadDefinitions() {
    _skinConfigs = CoreConfigs::Configs::ConfigBase::LoadAll<SkinConfig>();
    // Sorting puts each skin at the position its id names, as long as ids run from 0 without gaps.
    // Skins sharing an id keep their loaded order.
    std::stable_sort(_skinConfigs.begin(), _skinConfigs.end(),
                     [](const SkinConfig* a, const SkinConfig* b) { return a->ID() < b->ID(); });
    if (_skinConfigs.empty()) Log::Error("The config library holds no skin; the shop stays empty");
}

void CustomizationController::Merge() {
    _initConfigs.clear();
    _selectedId = -1;
    std::optional<CustomizationData> record = DataController::LoadCustomization();
    const std::size_t definitions = _skinConfigs.size();
    if (!record) {
        Log::Info("Creating new Skin Data");
        record.emplace();
        // A new player's skins all start locked, except the first, which is owned and selected.
        for (const SkinConfig* definition : _skinConfigs) record->items.push_back({false, false, definition->ID()});
        if (!record->items.empty()) record->items.front().purchased = record->items.front().selected = true;
    }
    // Skins added since the last save start locked.
    for (std::size_t i = record->items.size(); i < definitions; ++i)
        record->items.push_back({false, false, _skinConfigs[i]->ID()});

    // Read before the early return below, so the balance is available even when no skin was
    // loaded.
    _coins = record->coins;
    if (_coins < 0) {
        Log::Warning("The saved coin balance " + std::to_string(_coins) + " is below zero; it starts from 0");
        _coins = 0;
    }
    if (definitions == 0) return;  // keep the saved items for a skin list that comes back

    bool save = false;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        if (i >= definitions) {
            // Skins removed since the last save: the record forgets them at once.
            save = true;
            break;
        }
        const ItemData& item = record->items[i];
        const int id = static_cast<int>(i);
        // State is set on a copy, leaving the shared definition as it was loaded.
        std::unique_ptr<SkinConfig> copy = _skinConfigs[i]->Clone();
        // Ids are positions: every lookup (and the saved items) relies on it.
        if (copy->ID() != id) {
            Log::Warning("Skin \"" + copy->Uid() + "\" has id " + std::to_string(copy->ID()) + " at position " +
                         std::to_string(id) + "; it is used as skin " + std::to_string(id));
            copy->_id = id;
        }
        if (item.id != id)
            Log::Warning("Saved skin item " + std::to_string(id) + " carries id " + std::to_string(item.id) +
                         "; it is read as skin " + std::to_string(id));
        // A selected skin is always an owned one, and only one skin is selected.
        copy->SetState(item.purchased || item.selected, item.selected);
        // The last selected item wins. If items 1 and 3 are both marked, reaching 3 turns 1 back
        // to merely owned. For the first one, _selectedId is still -1 and Skin finds nothing.
        if (item.selected) {
            if (SkinConfig* earlier = Skin(_selectedId)) {
                Log::Warning("The saved record selects more than one skin; skin " + std::to_string(id) +
                             " stays selected");
                earlier->SetState(true, false);
            }
            _selectedId = id;
        }
        _initConfigs.emplace(id, std::move(copy));
    }
    if (_selectedId < 0) {
        // The runner must wear something: the selected skin may have been among the removed ones.
        Log::Warning("No saved skin is selected; skin 0 is selected");
        // The map cannot be empty here: there is at least one definition, and the record was
        // padded to at least that many items.
        _initConfigs.begin()->second->SetState(true, true);
        _selectedId = 0;
        save = true;
    }
    if (save) SaveCustomization();
}

// The pointer belongs to _initConfigs and lasts until Merge clears it. An unknown id, such as the
// -1 of no selection, gives null.
SkinConfig* CustomizationController::Skin(int id) const {
    auto it = _initConfigs.find(id);
    return it == _initConfigs.end() ? nullptr : it->second.get();
}

const Platform::Template* CustomizationController::Character() const {
    const SkinConfig* skin = Skin(_selectedId);
    return skin ? skin->Character() : nullptr;
}

// Selecting also makes the skin owned; no price is checked or taken here.
void CustomizationController::SelectSkin(int id) {
    SkinConfig* skin = Skin(id);
    FULCRUM_REFUSE_IF(!skin, "There is no skin " + std::to_string(id) + " to select");
    // The old skin is cleared before the new one is set, so choosing the skin already worn still
    // leaves it selected.
    if (SkinConfig* previous = Skin(_selectedId)) previous->SetState(true, false);
    _selectedId = id;
    skin->SetState(true, true);
    // Saved before the event, so listeners run with the choice already passed on for storage.
    SaveCustomization();
    Log::Info("Selected " + std::to_string(id));
    SkinSelected.Raise(id);
}

// More than a question: when it answers true, the price has already been taken and listeners told.
// With 100 coins and a price of 100 it leaves 0; with 99 it returns false and changes nothing.
bool CustomizationController::CanBuy(int id) {
    const SkinConfig* skin = Skin(id);
    FULCRUM_REFUSE_IF(!skin, "There is no skin " + std::to_string(id) + " to buy", false);
    if (_coins < skin->Price()) return false;
    _coins -= skin->Price();
    CoinsChanged.Raise(_coins);
    return true;
}

SkinConfig* CustomizationController::UnlockNextSkin() {
    for (auto& [id, skin] : _initConfigs) {
        if (skin->Purchased()) continue;
        skin->SetState(true, true);
        return skin.get();
    }
    // Every skin is owned already, so nothing has changed.
    return nullptr;
}

void CustomizationController::SaveCustomization() {
    if (_initConfigs.empty()) {
        // Writing now would wipe the saved skins of a build whose skin list failed to load.
        Log::Error("No skins to save; the saved skin record is left as it is");
        return;
    }
    Log::Info("Saving customization...");
    DataController::SaveCustomization(_initConfigs, _coins);
}

void CustomizationController::AddCoins(int amount) {
    FULCRUM_REFUSE_IF(amount <= 0, "Refused to add " + std::to_string(amount) + " coins");
    // The subtraction cannot overflow because _coins is never negative. With INT_MAX - 5 coins,
    // adding 10 stops at INT_MAX instead of wrapping round.
    _coins = amount > INT_MAX - _coins ? INT_MAX : _coins + amount;
    SaveCustomization();
    CoinsChanged.Raise(_coins);
}

bool CustomizationController::SpendCoins(int amount) {
    // Refusing amounts above the balance keeps it from going below zero; zero and negative amounts
    // are refused as well.
    if (amount <= 0 || amount > _coins) return false;
    _coins -= amount;
    SaveCustomization();
    CoinsChanged.Raise(_coins);
    return true;
}

void CustomizationController::ListenForVideoCoins() {
    // Repeated calls must not subscribe twice, or one video would pay twice. _ads is set only once
    // connected, so a call that found no ad wrapper can be tried again.
    if (_ads) return;
    Advertising::AdWrapper* ads = Advertising::AdWrapper::Instance();
    FULCRUM_REFUSE_IF(!ads, "No ad wrapper: a shop video would earn nothing");
    _videoCoinsSubscription = ads->SkinWindowAdCoins.Connect([this] {
        AddCoins(VideoCoins);
    });
    _ads.Reset(ads);
}

void CustomizationController::OnDestroy() {
    // The callback captures this object, so it has to be disconnected before the object goes away.
    _videoCoinsSubscription.Reset();
    _ads.Reset();
}

}  // namespace Customization

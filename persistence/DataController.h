#pragma once
#include <optional>
#include <string>

#include "persistence/CustomizationData.h"
#include "persistence/GameData.h"
#include "persistence/ItemData.h"
#include "platform/EngineValue.h"

// The gateway to the saved records: builds them, stores their JSON text in the settings
// store and reads them back. Nothing is cached here; the store holds the only copy.
class DataController {
public:
    static constexpr const char* GameDataKey = "game_data";
    static constexpr const char* SkinDataKey = "skin_data";

    // Counted by cross-promotion across the levels of one run (the current engine's); never stored.
    static inline Platform::EngineValue<int> CrossAdsRepeatCounter{0};

    static void SaveGame(const GameData& data);
    // The named positional form, kept for its callers.
    static void SaveGame(int currentLevel, int fakeLevel, float chestProgress, bool vibrationOn, bool musicOn,
                         bool soundOn, bool pushEnabled, int pushHour, const std::string& localization);
    // The stored record, or a new one when nothing is stored (nothing is written then).
    static GameData LoadGame();

    // One item per skin, in the map's enumeration order. `configs` is any range of
    // (id, skin) pairs whose skins, or pointers to them, answer Purchased(), Selected() and ID().
    template <class SkinMap>
    static void SaveCustomization(const SkinMap& configs, int coins);
    static void SaveCustomization(const CustomizationData& data);
    // Absent when nothing is stored, and when the stored text is not a JSON object at all,
    // so that the skins start over as on a first run.
    static std::optional<CustomizationData> LoadCustomization();

private:
    template <class Skin>
    static ItemData ItemFor(const Skin& skin) {
        if constexpr (requires { skin->ID(); }) {
            return ItemFor(*skin);
        } else {
            return ItemData{skin.Purchased(), skin.Selected(), skin.ID()};
        }
    }
};

template <class SkinMap>
void DataController::SaveCustomization(const SkinMap& configs, int coins) {
    CustomizationData data;
    for (const auto& entry : configs) data.items.push_back(ItemFor(entry.second));
    data.coins = coins;
    SaveCustomization(data);
}

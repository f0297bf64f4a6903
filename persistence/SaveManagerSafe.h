#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "persistence/SaveManager.h"
#include "persistence/TamperHash.h"
#include "persistence/TamperSettings.h"
#include "persistence/ValueConverter.h"
#include "platform/Clock.h"

// Settings entries that resist hand-editing. A protected key is stored under a hashed name,
// with a check number (the value's hash mixed with Salt) under a second hashed name; a value
// whose check does not match reads as the caller's fallback.
class SaveManagerSafe {
public:
    using Json = SaveManager::Json;
    static constexpr std::int32_t Salt = TamperSettings::Salt;

    // Value and check number are written together in one rewrite of the file, so a crash
    // never leaves a value without its check.
    static void Add(const std::string& key, const Json& value);
    static void Add(const std::string& key, const Platform::DateTime& value);

    // The stored value when its check number matches, otherwise `wrongResult`. Missing
    // entries are created as the plain store's reads create them, and the check then fails:
    // test HasKey first. T is int, bool, std::string or Platform::DateTime.
    template <class T>
    static T GetValue(const std::string& key, const T& wrongResult);

    // Looks at the value entry only.
    static bool HasKey(const std::string& key);
    // Removes both entries, only when both exist; otherwise writes nothing.
    static void Remove(const std::string& key);

    // The decimal text of StringHash(key), and of StringHash("_" + key).
    static std::string ValueKey(const std::string& key);
    static std::string CheckKey(const std::string& key);

private:
    static void Store(const std::string& key, const Json& stored, std::int32_t valueHash);
};

template <class T>
T SaveManagerSafe::GetValue(const std::string& key, const T& wrongResult) {
    const std::string valueKey = ValueKey(key);
    const int storedCheck = SaveManager::GetValue<int>(CheckKey(key));
    SaveManager::GetValue<T>(valueKey);
    const Json token = SaveManager::GetValue<Json>(valueKey);
    T value{};
    if (!ValueConverter::Convert(token, value)) return wrongResult;
    // Date-times are stored as text but checked by their ticks, as they were added.
    std::int32_t hash = 0;
    if constexpr (std::is_same_v<T, Platform::DateTime>) {
        hash = TamperHash::ValueHash(value);
    } else {
        hash = TamperHash::ValueHash(token);
    }
    return storedCheck == (hash ^ Salt) ? value : wrongResult;
}

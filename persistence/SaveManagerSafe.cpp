/*
 * Writes protected entries as a pair, the value and its salted hash, each under the decimal text
 * of a hashed name. Both Add overloads end in Store, which puts the pair and then saves once.
 */
#include "persistence/SaveManagerSafe.h"

void SaveManagerSafe::Add(const std::string& key, const Json& value) {
    Store(key, value, TamperHash::ValueHash(value));
}

void SaveManagerSafe::Add(const std::string& key, const Platform::DateTime& value) {
    Store(key, ValueConverter::TextForm(value), TamperHash::ValueHash(value));
}

bool SaveManagerSafe::HasKey(const std::string& key) { return SaveManager::HasKey(ValueKey(key)); }

void SaveManagerSafe::Remove(const std::string& key) {
    const std::string valueKey = ValueKey(key);
    const std::string checkKey = CheckKey(key);
    // Half a pair is left as it is, and the file is not rewritten.
    if (!SaveManager::HasKey(valueKey) || !SaveManager::HasKey(checkKey)) return;
    SaveManager::Erase(valueKey);
    SaveManager::Erase(checkKey);
    SaveManager::SaveJson();
}

std::string SaveManagerSafe::ValueKey(const std::string& key) { return std::to_string(TamperHash::StringHash(key)); }

std::string SaveManagerSafe::CheckKey(const std::string& key) {
    return std::to_string(TamperHash::StringHash("_" + key));
}

void SaveManagerSafe::Store(const std::string& key, const Json& stored, std::int32_t valueHash) {
    SaveManager::Put(ValueKey(key), stored);
    // XOR with the same Salt is repeated on reading, so equal hashes give equal check numbers.
    SaveManager::Put(CheckKey(key), valueHash ^ Salt);
    SaveManager::SaveJson();
}

#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace CoreConfigs::Configs {

class ConfigBase;

// The list of the game's configs by uid, and the current engine's registry holding the library
// in force. The registry is set once per engine, at the entry point of the game, and never
// cleared; a new engine (a test's) starts with none.
class ConfigLibrary {
public:
    struct LibraryItem {
        std::string Uid;
        ConfigBase* Config = nullptr;
    };
    std::vector<LibraryItem> _library;

    static bool IsLoaded();
    static ConfigLibrary* Instance();
    static void LoadLibrary(ConfigLibrary* instance);

    bool Contains(const std::string& uid) const;
    ConfigBase* LoadConfig(const std::string& uid) const;
    template <class T>
    ConfigBase* LoadFirstAvailable() const;
    template <class T>
    std::vector<T*> LoadAll() const;
    void AddConfig(const std::string& uid, ConfigBase* configBase);

    const std::shared_ptr<bool>& LifetimeToken() const { return _lifetime.Token(); }
    // Tests without an engine start each case from "not loaded"; the game never calls this.
    static void ResetForTests();

private:
    Platform::Lifetime _lifetime;
};

template <class T>
ConfigBase* ConfigLibrary::LoadFirstAvailable() const {
    for (const auto& item : _library)
        if (dynamic_cast<T*>(item.Config)) return item.Config;
    return nullptr;
}

template <class T>
std::vector<T*> ConfigLibrary::LoadAll() const {
    std::vector<T*> all;
    for (const auto& item : _library)
        if (auto* t = dynamic_cast<T*>(item.Config)) all.push_back(t);
    return all;
}

}  // namespace CoreConfigs::Configs

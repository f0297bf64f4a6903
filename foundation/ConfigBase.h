/*
 * Gives configs a common base and typed loading by uid, by type or all at once. The loaders ask
 * the registered ConfigLibrary, narrow the result to T and call Init on what they return. With no
 * library registered they return null or an empty list.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace CoreConfigs::Configs {

// Base of every authored configuration asset: a unique id, and a hook that runs each time
// one of the typed loaders hands the config out.
class ConfigBase {
public:
    std::string _uid;

    virtual ~ConfigBase() = default;
    const std::string& Uid() const { return _uid; }
    // Runs again on every load of the same object, so an override must tolerate repeated calls.
    virtual void Init() {}

    template <class T>
    static T* LoadConfig(const std::string& uid);
    template <class T>
    static T* LoadFirstAvailableConfig();
    template <class T>
    static std::vector<T*> LoadAll();

    const std::shared_ptr<bool>& LifetimeToken() const { return _lifetime.Token(); }

private:
    Platform::Lifetime _lifetime;
};

}  // namespace CoreConfigs::Configs

#include "foundation/ConfigLibrary.h"

namespace CoreConfigs::Configs {

template <class T>
T* ConfigBase::LoadConfig(const std::string& uid) {
    ConfigLibrary* library = ConfigLibrary::Instance();
    if (!library) return nullptr;
    // An unknown uid and a config of another type both give null, and Init is then not run.
    T* config = dynamic_cast<T*>(library->LoadConfig(uid));
    if (config) config->Init();
    return config;
}

template <class T>
T* ConfigBase::LoadFirstAvailableConfig() {
    ConfigLibrary* library = ConfigLibrary::Instance();
    if (!library) return nullptr;
    T* config = dynamic_cast<T*>(library->template LoadFirstAvailable<T>());
    if (config) config->Init();
    return config;
}

template <class T>
std::vector<T*> ConfigBase::LoadAll() {
    ConfigLibrary* library = ConfigLibrary::Instance();
    if (!library) return {};
    std::vector<T*> all = library->template LoadAll<T>();
    // Init runs only after the whole list has been gathered.
    for (T* config : all) config->Init();
    return all;
}

}  // namespace CoreConfigs::Configs

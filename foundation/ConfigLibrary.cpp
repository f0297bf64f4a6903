/*
 * Holds configs in a plain list searched from the front, and guards the single registered library.
 * LoadLibrary has to come before the first Instance call, which otherwise logs an error and
 * returns null.
 */
#include "foundation/ConfigLibrary.h"

#include "foundation/ConfigBase.h"
#include "platform/Log.h"

namespace CoreConfigs::Configs {

bool ConfigLibrary::_init = false;
Platform::Ref<ConfigLibrary> ConfigLibrary::_instance;

ConfigLibrary* ConfigLibrary::Instance() {
    if (!_instance) Platform::Log::Error("Load library at entry point of your game");
    return _instance.Get();
}

void ConfigLibrary::LoadLibrary(ConfigLibrary* instance) {
    // A second library is refused and the first stays in force.
    if (_init) {
        Platform::Log::Error("Trying set new Library, aborted");
        return;
    }
    _init = true;
    _instance.Reset(instance);
}

bool ConfigLibrary::Contains(const std::string& uid) const {
    for (const auto& item : _library)
        if (item.Uid == uid) return true;
    return false;
}

ConfigBase* ConfigLibrary::LoadConfig(const std::string& uid) const {
    for (const auto& item : _library)
        if (item.Uid == uid) return item.Config;
    return nullptr;
}

// Duplicates are not checked: a uid added twice stays twice, and LoadConfig returns the earlier
// entry.
void ConfigLibrary::AddConfig(const std::string& uid, ConfigBase* configBase) { _library.push_back({uid, configBase}); }

void ConfigLibrary::ResetForTests() {
    _init = false;
    _instance.Reset();
}

}  // namespace CoreConfigs::Configs

/*
 * Keeps a loaded flag and a library reference in one registry per engine, and finds configs by uid
 * with a linear scan. LoadLibrary has to run before Instance can return a library; later calls are
 * refused, so the first library stays in force.
 */
#include "foundation/ConfigLibrary.h"

#include "foundation/ConfigBase.h"
#include "platform/EngineValue.h"
#include "platform/Log.h"

namespace CoreConfigs::Configs {
namespace {
struct Registry {
    bool init = false;
    Platform::Ref<ConfigLibrary> instance;
};
// The current engine's registry; without an engine, the tools' own.
Registry& R() {
    static Platform::EngineValue<Registry> registry;
    return registry.Get();
}
}  // namespace

bool ConfigLibrary::IsLoaded() { return R().init; }

ConfigLibrary* ConfigLibrary::Instance() {
    Registry& r = R();
    if (!r.instance) Platform::Log::Error("Load library at entry point of your game");
    return r.instance.Get();
}

void ConfigLibrary::LoadLibrary(ConfigLibrary* instance) {
    Registry& r = R();
    if (r.init) {
        Platform::Log::Error("Trying set new Library, aborted");
        return;
    }
    r.init = true;
    r.instance.Reset(instance);
}

bool ConfigLibrary::Contains(const std::string& uid) const {
    for (const auto& item : _library)
        if (item.Uid == uid) return true;
    return false;
}

// Gives null for an unknown uid. If a uid was added twice, the earlier entry wins, because
// AddConfig appends without a check and the scan stops at its first match.
ConfigBase* ConfigLibrary::LoadConfig(const std::string& uid) const {
    for (const auto& item : _library)
        if (item.Uid == uid) return item.Config;
    return nullptr;
}

void ConfigLibrary::AddConfig(const std::string& uid, ConfigBase* configBase) { _library.push_back({uid, configBase}); }

void ConfigLibrary::ResetForTests() { R() = {}; }

}  // namespace CoreConfigs::Configs

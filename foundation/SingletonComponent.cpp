#include "foundation/SingletonComponent.h"

#include <cctype>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {
// Reads the <length><name> parts of an Itanium-mangled class name, plain ("10ObjectPool") or
// nested ("N5Pools10ObjectPoolE"), joined by dots. The singletons are plain and namespaced
// classes; anything else (templates, locals) is kept as it is. Small on purpose: a general
// demangler weighs some 50 KB in the web page.
bool NestedName(std::string_view mangled, std::string& out) {
    const bool nested = !mangled.empty() && mangled.front() == 'N';
    if (nested) {
        if (mangled.back() != 'E') return false;
        mangled = mangled.substr(1, mangled.size() - 2);
    }
    if (mangled.empty()) return false;
    out.clear();
    while (!mangled.empty()) {
        std::size_t length = 0, digits = 0;
        while (digits < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[digits])))
            length = length * 10 + static_cast<std::size_t>(mangled[digits++] - '0');
        if (digits == 0 || length == 0 || length > mangled.size() - digits) return false;
        if (!out.empty()) out.push_back('.');
        out.append(mangled.substr(digits, length));
        mangled.remove_prefix(digits + length);
    }
    return nested || out.find('.') == std::string::npos;
}
}  // namespace

// "Pools::ObjectPool" -> "Pools.ObjectPool", as the scene shows it.
std::string QualifiedTypeName(const char* mangled) {
    std::string name;
    if (mangled && NestedName(mangled, name)) return name;
    return mangled ? mangled : "";
}

Platform::GameObject* NewSingletonObject(const char* mangledTypeName) {
    return Platform::Engine::Current().GetScene().CreateObject(QualifiedTypeName(mangledTypeName));
}

void KeepThroughSceneLoads(Platform::GameObject& object) { object.GetScene().DontDestroyOnLoad(&object); }

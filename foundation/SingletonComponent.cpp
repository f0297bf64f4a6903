#include "foundation/SingletonComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// "Pools::ObjectPool" -> "Pools.ObjectPool", as the scene shows it.
std::string QualifiedTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : mangled;
    std::string name;
    name.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(full[i]);
        }
    }
    return name;
}

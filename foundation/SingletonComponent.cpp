#include "foundation/SingletonComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// "Pools::ObjectPool" -> "Pools.ObjectPool", as the scene shows it.
std::string QualifiedTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

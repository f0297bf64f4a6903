#pragma once
#include <functional>
#include <string>

namespace Platform {

class GameObject;
class Scene;

// A named factory that builds a fresh object hierarchy with its components and authored
// values. Instantiating a template builds a copy; pools key on the template's identity.
struct Template {
    std::string name;
    std::function<GameObject*(Scene&)> build;
};

}  // namespace Platform

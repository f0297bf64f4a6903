#pragma once
#include <string_view>

namespace Platform {

// Named layers of scene objects; rays and hit tests filter by them.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    // Index of a named layer, -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static constexpr unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr unsigned All = 0xffffffffu;
};

}  // namespace Platform

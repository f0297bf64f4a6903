#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The sphere kinds the content defines: template name, mass, and colour. Six hue families, one
// per mass (yellow, sky blue, vermillion, green, reddish purple, deep blue), mostly from the
// Okabe-Ito palette, whose hues stay apart under the common colour-vision deficiencies. The two
// blues differ strongly in lightness and stand four masses apart; the digit names the mass anyway.
namespace Content {

struct SphereKind {
    std::string_view name;
    int mass;
    std::uint8_t r, g, b;
};

inline constexpr std::array<SphereKind, 6> SphereKinds = {{
    {"Sphere1", 1, 0xF0, 0xE4, 0x42},  // yellow
    {"Sphere2", 2, 0x56, 0xB4, 0xE9},  // sky blue
    {"Sphere3", 3, 0xD5, 0x5E, 0x00},  // vermillion
    {"Sphere4", 4, 0x00, 0x9E, 0x73},  // bluish green
    {"Sphere5", 5, 0xCC, 0x79, 0xA7},  // reddish purple
    {"Sphere6", 6, 0x1F, 0x3A, 0x93},  // deep blue
}};

// The template names, as the level file's loader expects them.
inline std::vector<std::string> SphereTemplateNames() {
    std::vector<std::string> names;
    for (const auto& kind : SphereKinds) names.emplace_back(kind.name);
    return names;
}

// Template name to mass, as the level solver expects it.
inline std::map<std::string, int> SphereMasses() {
    std::map<std::string, int> masses;
    for (const auto& kind : SphereKinds) masses.emplace(std::string(kind.name), kind.mass);
    return masses;
}

}  // namespace Content

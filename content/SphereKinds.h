#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The sphere kinds the content defines: template name, mass, and colour. The colours come from
// the Okabe-Ito palette, whose hues stay apart under the common colour-vision deficiencies;
// lightness differs too (sky blue against blue, orange against vermillion), so neighbouring
// masses never rely on hue alone.
namespace Content {

struct SphereKind {
    std::string_view name;
    int mass;
    std::uint8_t r, g, b;
};

inline constexpr std::array<SphereKind, 6> SphereKinds = {{
    {"Sphere1", 1, 0x56, 0xB4, 0xE9},  // sky blue
    {"Sphere2", 2, 0xE6, 0x9F, 0x00},  // orange
    {"Sphere3", 3, 0x00, 0x9E, 0x73},  // bluish green
    {"Sphere4", 4, 0xF0, 0xE4, 0x42},  // yellow
    {"Sphere5", 5, 0x00, 0x72, 0xB2},  // blue
    {"Sphere6", 6, 0xD5, 0x5E, 0x00},  // vermillion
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

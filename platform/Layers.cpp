/*
 * Maps layer names to indices and back through one table, where a name's position is its layer
 * number; reordering entries would therefore renumber layers.
 */
#include "platform/Layers.h"

namespace Platform {
namespace {
constexpr std::string_view Names[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < static_cast<int>(std::size(Names)); ++i)
        if (Names[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(std::size(Names))) return "";
    return Names[layer];
}

}  // namespace Platform

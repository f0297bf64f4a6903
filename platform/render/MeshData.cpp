/*
 * Joins one mesh onto another, so that several shapes can share one vertex list and one index
 * list.
 */
#include "platform/render/MeshData.h"

namespace Platform::Render {

void MeshData::Append(const MeshData& other) {
    // Read before the insert: with 24 vertices already here, the other mesh's index 0 becomes 24.
    auto base = static_cast<std::uint16_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint16_t i : other.indices) indices.push_back(static_cast<std::uint16_t>(base + i));
}

}  // namespace Platform::Render

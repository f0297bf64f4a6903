#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Platform::Render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// Triangle geometry on the CPU, ready to upload. Triangles wind so that
// cross(b - a, c - a) points out of the surface (the renderer culls with that in mind).
// Indices are 16-bit because WebGL 1 guarantees nothing wider.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Appends another mesh, offsetting its indices.
    void Append(const MeshData& other);
};

}  // namespace Platform::Render

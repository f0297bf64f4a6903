#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/MeshData.h"

namespace Platform::Render {

// Geometry of the simple shapes the scene is built from, centred on the origin.
// Round shapes stand along the y axis; sizes default to one unit across.
class Primitives {
public:
    static MeshData Box(Vec3 size = {1, 1, 1});
    // A latitude/longitude sphere: even shading and clean poles at modest counts.
    static MeshData Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
    // height is the total height, caps included (at least 2 * radius).
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 32, int rings = 8);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static MeshData Quad(float width = 1.0f, float height = 1.0f);
    // In the xz plane, facing +y.
    static MeshData Disc(float radius = 0.5f, int segments = 32);
};

// The indices of `quads` quads of four corners each (0 1 2 3 in turn), two triangles a quad.
std::vector<std::uint16_t> QuadIndices(std::size_t quads);

}  // namespace Platform::Render

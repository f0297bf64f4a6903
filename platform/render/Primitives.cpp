/*
 * Builds vertex and index lists for simple solids and flat shapes. Each shape is put together from
 * three helpers: AddFace for flat quads, AddLathe for a profile turned around the y axis, and
 * AddCap for a disc. The helpers append to the same MeshData and offset their indices by the
 * vertices already there, so parts can be combined freely. Triangles run counter-clockwise seen
 * from the side their normals point to.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace Platform::Render {

namespace {

// The cast wraps past 65535, so a mesh must stay within 65536 vertices; the default sphere has 33
// * 17 = 561.
std::uint16_t Index(std::size_t i) { return static_cast<std::uint16_t>(i); }

// A flat quad a-b-c-d (counter-clockwise seen from the side the normal points to).
void AddFace(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Corners are not shared between faces, since each needs its own normal for a hard edge.
    auto base = mesh.vertices.size();
    for (Vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
    for (std::size_t i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(Index(base + i));
}

// A grid of (columns + 1) x (rows + 1) vertices closed around the y axis, from a profile:
// profile(row) gives (radius, y, normal radial part, normal y part).
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

// Calls profile once per row, from 0 to rows inclusive, and turns each point through a full
// circle. Normals are normalised here, so a profile may give only their direction.
template <typename Profile>
void AddLathe(MeshData& mesh, int segments, int rows, Profile profile) {
    auto base = mesh.vertices.size();
    for (int row = 0; row <= rows; ++row) {
        ProfilePoint p = profile(row);
        // The last column repeats the first one's place at a full turn, which closes the ring
        // without the indices having to wrap around.
        for (int s = 0; s <= segments; ++s) {
            float angle = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(angle), cz = std::sin(angle);
            mesh.vertices.push_back({{p.radius * cx, p.y, p.radius * cz},
                                     Vec3{p.normalRadial * cx, p.normalY, p.normalRadial * cz}.Normalized()});
        }
    }
    // Rows run top to bottom, segments turn from +x towards +z.
    auto stride = static_cast<std::size_t>(segments + 1);
    for (int row = 0; row < rows; ++row)
        for (int s = 0; s < segments; ++s) {
            // The cell's upper edge is a-b and its lower edge c-d. The triangles a b c and b d c
            // face outwards because rows go down while segments turn from +x to +z; reversing
            // either alone would turn the surface inside out.
            std::size_t a = base + row * stride + s, b = a + 1, c = a + stride, d = c + 1;
            for (std::size_t i : {a, b, c, b, d, c}) mesh.indices.push_back(Index(i));
        }
}

// The cap has its own rim vertices, because its normal points along y while the side's points
// outwards.
void AddCap(MeshData& mesh, float radius, float y, bool up, int segments) {
    auto centre = mesh.vertices.size();
    Vec3 normal{0, up ? 1.0f : -1.0f, 0};
    mesh.vertices.push_back({{0, y, 0}, normal});
    for (int s = 0; s <= segments; ++s) {
        float angle = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal});
    }
    for (int s = 0; s < segments; ++s) {
        std::size_t a = centre + 1 + s, b = a + 1;
        // Seen from above, the rim runs clockwise, so the upper cap swaps a and b to face up and
        // the lower one takes them as they come.
        if (up)
            for (std::size_t i : {centre, b, a}) mesh.indices.push_back(Index(i));
        else
            for (std::size_t i : {centre, a, b}) mesh.indices.push_back(Index(i));
    }
}

}  // namespace

MeshData Primitives::Box(Vec3 size) {
    Vec3 h = size * 0.5f;
    MeshData mesh;
    AddFace(mesh, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddFace(mesh, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    AddFace(mesh, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddFace(mesh, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    AddFace(mesh, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    AddFace(mesh, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    return mesh;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
    // Fewer than three segments or two rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshData mesh;
    AddLathe(mesh, segments, rings, [&](int row) {
        // The polar angle goes from 0 at the top to Pi at the bottom. At the poles the radius
        // shrinks to nothing, so one triangle of each cell there has no area.
        float polar = Pi * static_cast<float>(row) / static_cast<float>(rings);
        float s = std::sin(polar), c = std::cos(polar);
        return ProfilePoint{radius * s, radius * c, s, c};
    });
    return mesh;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    MeshData mesh;
    // Two rows suffice for the side: row 0 is the top edge and row 1 the bottom, both with a
    // purely radial normal.
    AddLathe(mesh, segments, 1, [&](int row) { return ProfilePoint{radius, row == 0 ? h : -h, 1, 0}; });
    AddCap(mesh, radius, h, true, segments);
    AddCap(mesh, radius, -h, false, segments);
    return mesh;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // A height of 2 with radius 0.5 leaves 0.5 here, so each end reaches 0.5 + 0.5 = 1. A height
    // below the diameter gives 0, and the capsule becomes a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    MeshData mesh;
    // Upper hemisphere rows 0..rings, lower rings+1..2*rings+1: the duplicated equator
    // rows make the straight side.
    AddLathe(mesh, segments, 2 * rings + 1, [&](int row) {
        bool upper = row <= rings;
        // With 8 rings, rows 8 and 9 both give a quarter turn, one at +half and one at -half; row
        // 17 gives 16 / 8 quarter turns, the bottom pole.
        float polar = Pi * 0.5f * static_cast<float>(upper ? row : row - 1) / static_cast<float>(rings);
        float s = std::sin(polar), c = std::cos(polar);
        return ProfilePoint{radius * s, radius * c + (upper ? half : -half), s, c};
    });
    return mesh;
}

MeshData Primitives::Quad(float width, float height) {
    float w = width * 0.5f, h = height * 0.5f;
    MeshData mesh;
    // The corners go up the left side first, which makes the quad counter-clockwise as seen from
    // -z.
    AddFace(mesh, {-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {0, 0, -1});
    return mesh;
}

MeshData Primitives::Disc(float radius, int segments) {
    MeshData mesh;
    AddCap(mesh, radius, 0, true, std::max(segments, 3));
    return mesh;
}

std::vector<std::uint16_t> QuadIndices(std::size_t quads) {
    std::vector<std::uint16_t> indices(quads * 6);
    std::uint16_t* out = indices.data();
    for (std::size_t q = 0; q < quads; ++q, out += 6) {
        // Quad 2 starts at corner 8 and gives 8 9 10 8 10 11. The first corner and the one
        // opposite are used by both triangles. Beyond 16384 quads the 16-bit corners would wrap.
        const auto first = static_cast<std::uint16_t>(q * 4);
        out[0] = out[3] = first;
        out[1] = static_cast<std::uint16_t>(first + 1);
        out[2] = out[4] = static_cast<std::uint16_t>(first + 2);
        out[5] = static_cast<std::uint16_t>(first + 3);
    }
    return indices;
}

}  // namespace Platform::Render

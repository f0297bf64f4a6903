/*
 * Checks the generated meshes by their geometry rather than against stored vertex data. Shapes()
 * pairs each builder with the half extents its arguments should give, and the first test walks
 * that table, testing indices, normals, bounds and winding. Those bounds are upper limits, so a
 * second test measures that round shapes reach them, and the last one checks how Append renumbers
 * indices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Primitives.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

struct Shape {
    std::string name;
    std::function<MeshData()> build;
    // Half of each size handed to the builder: Box({2, 1, 0.5}) must stay within 1, 0.5 and 0.25
    // of the origin. The capsule's 0.5 is half its whole height of 1, caps included, and a zero
    // marks the axis in which a shape is flat.
    Vec3 halfExtent;
    bool closed;
};

std::vector<Shape> Shapes() {
    return {
        {"box", [] { return Primitives::Box({2, 1, 0.5f}); }, {1, 0.5f, 0.25f}, true},
        {"sphere", [] { return Primitives::Sphere(0.5f, 24, 12); }, {0.5f, 0.5f, 0.5f}, true},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 20); }, {0.5f, 1, 0.5f}, true},
        {"capsule", [] { return Primitives::Capsule(0.25f, 1, 16, 6); }, {0.25f, 0.5f, 0.25f}, true},
        {"quad", [] { return Primitives::Quad(2, 1); }, {1, 0.5f, 0}, false},
        {"disc", [] { return Primitives::Disc(0.5f, 16); }, {0.5f, 0, 0.5f}, false},
    };
}

}  // namespace

TEST(Primitives, EveryShapeIsWellFormedAndWindsOutward) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        MeshData mesh = shape.build();
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 centroid{};
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
            EXPECT_LE(std::fabs(v.position.x), shape.halfExtent.x + 1e-5f);
            EXPECT_LE(std::fabs(v.position.y), shape.halfExtent.y + 1e-5f);
            EXPECT_LE(std::fabs(v.position.z), shape.halfExtent.z + 1e-5f);
            centroid += v.position;
        }
        int inward = 0, degenerate = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            // Stops the test before an index past the end is used to read a vertex below.
            for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
            if (face.Length() < 1e-7f) {
                ++degenerate;  // the sphere's pole rows
                continue;
            }
            // The cross product points to the side the triangle winds towards, so it must agree
            // with the summed vertex normals; a dot product of exactly zero counts as inward too.
            if (Vec3::Dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_LE(degenerate, mesh.TriangleCount() / 8);
    }
}

TEST(Primitives, RoundShapesReachTheirFullSize) {
    // The extremes are really reached, so a unit sphere is one unit across on screen.
    auto extent = [](const MeshData& mesh) {
        Vec3 most{};
        for (const MeshVertex& v : mesh.vertices)
            most = {std::max(most.x, v.position.x), std::max(most.y, v.position.y), std::max(most.z, v.position.z)};
        return most;
    };
    Vec3 sphere = extent(Primitives::Sphere(0.5f, 32, 16));
    EXPECT_NEAR(sphere.x, 0.5f, 1e-5f);
    EXPECT_NEAR(sphere.y, 0.5f, 1e-5f);
    Vec3 capsule = extent(Primitives::Capsule(0.5f, 3, 16, 4));
    EXPECT_NEAR(capsule.y, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.x, 0.5f, 1e-5f);
    // A capsule shorter than its two caps degrades to a sphere instead of turning inside out.
    EXPECT_NEAR(extent(Primitives::Capsule(0.5f, 0.2f, 16, 4)).y, 0.5f, 1e-5f);
}

TEST(Primitives, AppendOffsetsIndices) {
    MeshData both = Primitives::Quad();
    std::size_t first = both.vertices.size();
    both.Append(Primitives::Quad());
    ASSERT_EQ(both.indices.size(), 12u);
    // Each quad brings six indices, so 6 to 11 are the appended ones; left unshifted they would
    // draw the first quad again.
    for (std::size_t i = 6; i < 12; ++i) EXPECT_GE(both.indices[i], first);
}

#include <gtest/gtest.h>

#include "platform/render/Mat4.h"

using namespace Platform;
using namespace Platform::Render;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Mat4, TrsAgreesWithTheQuaternionAndComposesInOrder) {
    Quat q = Quat::Euler(30, 45, 60);
    Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 3, 4});
    Vec3 p{0.5f, -1, 2};
    ExpectNear(m.TransformPoint(p), q * Vec3::Scale(p, {2, 3, 4}) + Vec3{1, 2, 3});
    Mat4 composed = Mat4::Translation({1, 2, 3}) * Mat4::Rotation(q) * Mat4::Scale({2, 3, 4});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
}

TEST(Mat4, InverseUndoesAndSingularIsRefused) {
    Mat4 m = Mat4::Perspective(60, 0.5625f, 0.3f, 100) * Mat4::TRS({1, -2, 5}, Quat::Euler(10, 20, 30), {1, 2, 3});
    Mat4 inverse;
    ASSERT_TRUE(m.Inverse(inverse));
    Mat4 identity = m * inverse;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(identity.At(row, col), row == col ? 1.0f : 0.0f, 1e-4f);
    Mat4 flat = Mat4::Scale({1, 0, 1});
    EXPECT_FALSE(flat.Inverse(inverse));
}

TEST(Mat4, CameraSeesTheLeftHandedWorldUnmirrored) {
    // A camera behind the origin looking along +z: +x must land on the right of the screen,
    // +y at the top, and the target in front of it (negative eye z).
    Mat4 view = Mat4::LookAt({0, 0, -10}, {0, 0, 0});
    ExpectNear(view.TransformPoint({0, 0, 0}), {0, 0, -10});
    ExpectNear(view.TransformPoint({1, 0, 0}), {1, 0, -10});
    ExpectNear(view.TransformPoint({0, 1, 0}), {0, 1, -10});
    // The same camera given as a pose (identity rotation looks along +z) builds the same view.
    Mat4 pose = Mat4::ViewFromPose({0, 0, -10}, Quat::Identity());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(pose.m[i], view.m[i], 1e-5f);
    // A pose turned to look down at the target agrees with LookAt from the same spot.
    Vec3 eye{0, 5, -5};
    Mat4 turned = Mat4::ViewFromPose(eye, Quat::Euler(45, 0, 0));
    Mat4 looking = Mat4::LookAt(eye, {0, 0, 0});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(turned.m[i], looking.m[i], 1e-5f);
}

TEST(Mat4, PerspectiveMapsNearAndFarToTheDepthRange) {
    Mat4 p = Mat4::Perspective(90, 2.0f, 1, 100);
    EXPECT_NEAR(p.TransformPoint({0, 0, -1}).z, -1, 1e-5f);
    EXPECT_NEAR(p.TransformPoint({0, 0, -100}).z, 1, 1e-4f);
    // 90 degrees vertical: a point at 45 degrees up reaches the top edge; aspect 2 halves x.
    EXPECT_NEAR(p.TransformPoint({0, 5, -5}).y, 1, 1e-5f);
    EXPECT_NEAR(p.TransformPoint({5, 0, -5}).x, 0.5f, 1e-5f);
}

TEST(Mat4, NormalMatrixKeepsNormalsPerpendicularUnderSquash) {
    // A slope's normal under a non-uniform scale: transforming it like a point would tilt it off
    // the surface; the inverse-transpose keeps it perpendicular.
    Mat4 m = Mat4::TRS({0, 0, 0}, Quat::Euler(0, 0, 20), {4, 1, 1});
    Vec3 along = m.TransformVector(Vec3{1, 1, 0});
    float n[9];
    m.NormalMatrix(n);
    Vec3 normal{-1, 1, 0};
    Vec3 transformed{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
                     n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
                     n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
    EXPECT_NEAR(Vec3::Dot(transformed, along), 0, 1e-4f);
    EXPECT_GT(Vec3::Dot(transformed, m.TransformVector(normal)), 0);  // still the outside
}

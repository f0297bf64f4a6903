/*
 * Tests of the camera against a live engine and scene: which camera counts as the main one, and
 * how world points, screen pixels and rays map onto each other. Cameras are made through the
 * fixture, and the expected numbers come from plain geometry or from going there and back. Cases
 * that write 1080 x 1920 without setting a size rely on the engine starting with that screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"

using namespace Platform;

namespace {

struct CameraScene : ::testing::Test {
    Engine engine;
    // Bound from engine, so it must stay declared after it: members are initialized in order of
    // declaration.
    Scene& scene = engine.GetScene();

    Camera* MakeCamera(const char* name, bool main, Vec3 at = {0, 3, -10}, Vec3 euler = {}) {
        GameObject* o = scene.CreateObject(name);
        if (main) o->SetTag("MainCamera");
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 got, Vec3 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST_F(CameraScene, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = MakeCamera("other", false);
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are not the main one";
    Camera* first = MakeCamera("first", true);
    Camera* second = MakeCamera("second", true);
    EXPECT_EQ(Camera::Main(), first);
    first->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    first->Owner().SetActive(true);
    // Switching the first camera off and on again puts it behind the second, which stayed enabled
    // throughout.
    EXPECT_EQ(Camera::Main(), second) << "the order is that of enabling";
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    scene.Destroy(&first->Owner());
    // A frame runs between Destroy and the next question, so the case does not depend on the
    // object vanishing at once. After it the second camera is still disabled and the remaining one
    // untagged, hence no main camera.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Camera::Main(), nullptr);
    other->Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), other) << "the tag is read at the time of asking";
}

TEST_F(CameraScene, AspectFollowsTheScreen) {
    Camera* camera = MakeCamera("cam", true);
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{1920, 1080}, std::pair{800, 800}}) {
        engine.SetScreenSize(w, h);
        EXPECT_FLOAT_EQ(camera->Aspect(), static_cast<float>(w) / static_cast<float>(h));
        EXPECT_EQ(camera->PixelWidth(), w);
        EXPECT_EQ(camera->PixelHeight(), h);
        // The screen's edges are the edges of the picture, whatever its shape.
        Vec3 topRight = camera->WorldToScreenPoint(camera->ScreenPointToRay({static_cast<float>(w), 0}).GetPoint(5));
        // The ray leaves through the corner pixel (w, 0), so a point 5 units along it must project
        // back onto that corner. An aspect out of step with the screen would shift x.
        EXPECT_NEAR(topRight.x, w, 0.05f);
        EXPECT_NEAR(topRight.y, 0, 0.05f);
    }
    // Dividing by this height would give infinity, which would then spread into the projection.
    engine.SetScreenSize(1080, 0);
    EXPECT_TRUE(std::isfinite(camera->Aspect())) << "a screen without height still gives numbers";
}

TEST_F(CameraScene, FrontCameraSeesRightAsRightAndUpAsUp) {
    Camera* camera = MakeCamera("cam", true);  // at (0, 3, -10), 60 degrees, 1080 x 1920
    // The z of a screen point is depth along the view axis in world units: from -10 to 0 is 10.
    ExpectNear(camera->WorldToScreenPoint({0, 3, 0}), {540, 960, 10}, 1e-3f, "straight ahead is the centre");
    EXPECT_GT(camera->WorldToScreenPoint({1, 3, 0}).x, 540) << "+x is to the right";
    EXPECT_LT(camera->WorldToScreenPoint({0, 4, 0}).y, 960) << "+y is up, screen y grows down";
    // Half the vertical field of view above the axis is the top edge.
    float top = 3 + 10 * std::tan(30 * Deg2Rad);
    // The edge lies at 3 + 10 * tan(30°), about 8.77, since 60 degrees is the full vertical angle
    // and half of it is above the axis.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, top, 0}).y, 0, 1e-2f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 3, -12}).z, 0) << "behind the camera";
}

TEST_F(CameraScene, ScreenRaysAndWorldPointsRoundTrip) {
    engine.SetScreenSize(1080, 2340);
    // Each pose is a position and Euler angles in degrees. The last one looks almost backwards,
    // where a mistaken sign would show.
    const Vec3 poses[][2] = {{{0, 3, -10}, {0, 0, 0}}, {{4, 8, -6}, {25, -30, 5}}, {{-2, 1, 3}, {-10, 170, 0}}};
    const Vec2 pixels[] = {{540, 1170}, {0, 0}, {1080, 2340}, {100, 2000}, {900.5f, 321.25f}};
    for (const auto& pose : poses) {
        Camera* camera = MakeCamera("cam", true, pose[0], pose[1]);
        for (Vec2 px : pixels) {
            Ray ray = camera->ScreenPointToRay(px);
            EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
            EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f)
                << "rays start on the near plane";
            for (float distance : {1.0f, 10.0f, 80.0f}) {
                // Distance along the ray must not matter: every point on it falls on the pixel it
                // was cast from.
                Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(back.x, px.x, 0.02f);
                EXPECT_NEAR(back.y, px.y, 0.02f);
                EXPECT_GT(back.z, 0);
            }
        }
        // Each pose makes its own camera, so the old one is cleared away before the next.
        scene.Destroy(&camera->Owner());
        engine.Frame(1.0f / 60);
    }
}

TEST_F(CameraScene, MatricesPlacePointsWhereWorldToScreenDoes) {
    Camera* camera = MakeCamera("cam", true, {2, 5, -8}, {15, -20, 3});
    auto view = camera->ViewMatrix();
    auto projection = camera->ProjectionMatrix();
    // Column-major product: the element at column c and row r sits at m[c * 4 + r], and v is a
    // column vector. Reading the matrices by rows would transpose them.
    auto apply = [](const Camera::Matrix& m, const float v[4], float out[4]) {
        for (int row = 0; row < 4; ++row)
            out[row] = m[0 * 4 + row] * v[0] + m[1 * 4 + row] * v[1] + m[2 * 4 + row] * v[2] + m[3 * 4 + row] * v[3];
    };
    for (Vec3 world : {Vec3{0, 3, 0}, Vec3{1.5f, -2, 6}, Vec3{-4, 7, 20}}) {
        const float p[4] = {world.x, world.y, world.z, 1};
        float eye[4], clip[4];
        apply(view, p, eye);
        apply(projection, eye, clip);
        Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(-eye[2], screen.z, 1e-3f) << "eye space looks down -z";
        // Dividing by the fourth component gives -1 to 1 across the picture. An x of 0 becomes
        // pixel 540, and y is flipped so that +1 lands on row 0, the top.
        float pxX = (clip[0] / clip[3] + 1) * 0.5f * 1080, pxY = (1 - clip[1] / clip[3]) * 0.5f * 1920;
        EXPECT_NEAR(pxX, screen.x, 0.05f);
        EXPECT_NEAR(pxY, screen.y, 0.05f);
    }
    // Depth runs from -1 on the near plane to +1 on the far one.
    for (auto [depth, ndc] : {std::pair{camera->nearClipPlane, -1.0f}, std::pair{camera->farClipPlane, 1.0f}}) {
        // The point sits on the view axis at the given depth, negated because eye space looks down
        // -z.
        const float eye[4] = {0, 0, -depth, 1};
        float clip[4];
        apply(projection, eye, clip);
        EXPECT_NEAR(clip[2] / clip[3], ndc, 1e-4f);
    }
}

}  // namespace

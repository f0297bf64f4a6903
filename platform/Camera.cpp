/*
 * Keeps the list of enabled cameras and converts between world points, screen pixels and GL
 * matrices. OnEnable and OnDisable maintain the list that Main searches. The conversions read the
 * object's transform and the engine's screen size afresh at each call, so nothing here goes stale
 * when either changes. Picking and drawing share TanHalfFov and Aspect, which keeps a pixel's ray
 * in line with what is drawn there.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineValue.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Platform {
namespace {

// Enabled cameras, in the order they were enabled. One engine runs at a time, and every
// camera leaves this list (OnDisable) before it is destroyed.
std::vector<Camera*>& EnabledCameras() {
    static EngineValue<std::vector<Camera*>> cameras;
    return cameras.Get();
}

// The fallback is static because a reference to it is returned when no engine exists.
const ScreenState& CurrentScreen() {
    static const ScreenState fallback;
    return Engine::Exists() ? Engine::Current().Screen() : fallback;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->Owner().CompareTag("MainCamera") && !c->Owner().IsDestroying()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // A camera enabled again goes to the back, so Main may then choose another one.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

// At least 1, so a screen of zero size cannot make Aspect or ScreenPointToRay divide by zero.
int Camera::PixelWidth() const { return std::max(1, CurrentScreen().width); }
int Camera::PixelHeight() const { return std::max(1, CurrentScreen().height); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

float Camera::TanHalfFov() const {
    // A field of view outside (0, 180) has no picture; keep the maths finite.
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return std::tan(fov * Deg2Rad * 0.5f);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    float depth = local.z;
    // Keeps the sign of a tiny depth while avoiding division by zero. Behind the camera the
    // divisor is negative, which mirrors x and y, so callers must check z before using them.
    float divisor = std::fabs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
    float tanHalf = TanHalfFov();
    float ndcX = local.x / (divisor * tanHalf * Aspect());
    float ndcY = local.y / (divisor * tanHalf);
    return {(ndcX + 1) * 0.5f * static_cast<float>(PixelWidth()),
            (1 - ndcY) * 0.5f * static_cast<float>(PixelHeight()), depth};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Transform& t = GetTransform();
    float ndcX = 2 * pixel.x / static_cast<float>(PixelWidth()) - 1;
    float ndcY = 1 - 2 * pixel.y / static_cast<float>(PixelHeight());
    float tanHalf = TanHalfFov();
    Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1};  // one unit in front
    Quat rotation = t.Rotation();
    // Uses the direction before it is normalized: its z is 1, so scaling by the near distance
    // lands exactly on the near plane.
    Vec3 origin = t.Position() + rotation * (local * nearClipPlane);
    return {origin, (rotation * local).Normalized()};
}

Camera::Matrix Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Quat q = t.Rotation();
    Vec3 eye = t.Position();
    // Eye-space rows: right, up and backward, since GL looks down its -z.
    const Vec3 rows[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, -(q * Vec3{0, 0, 1})};
    Matrix m{};
    for (int row = 0; row < 3; ++row) {
        m[0 * 4 + row] = rows[row].x;
        m[1 * 4 + row] = rows[row].y;
        m[2 * 4 + row] = rows[row].z;
        // Moves the eye to the origin, measured along the rotated axes.
        m[3 * 4 + row] = -Vec3::Dot(rows[row], eye);
    }
    m[15] = 1;
    return m;
}

Camera::Matrix Camera::ProjectionMatrix() const {
    float f = 1.0f / TanHalfFov();
    float n = nearClipPlane, far = farClipPlane;
    Matrix m{};
    m[0] = f / Aspect();
    m[5] = f;
    m[10] = (far + n) / (n - far);
    // Makes clip w the distance in front of the eye. With planes 0.3 and 1000, a point at z = -0.3
    // gets clip z -0.3 and w 0.3, hence depth -1.
    m[11] = -1;
    m[14] = 2 * far * n / (n - far);
    return m;
}

}  // namespace Platform

/*
 * Does the quaternion and angle arithmetic that the header only declares. Rotations are built from
 * half-angle sines, combined by multiplication, and read back as Euler angles through the matrix
 * entries they stand for. Those angles leave through Repeat360, whose range DeltaAngle also relies
 * on.
 */
#include "platform/Math.h"

#include <algorithm>

namespace Platform {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and renormalised.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz, taken apart again.
    Quat q = Normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m01 = 2 * (q.x * q.y - q.w * q.z);
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near x = 90 or -90 degrees, y and z turn about the same axis, and the atan2 arguments here
    // would shrink to noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: put everything into y
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), m00);
        ez = 0;
        (void)m01;
    }
    return {Repeat360(ex * Rad2Deg), Repeat360(ey * Rad2Deg), Repeat360(ez * Rad2Deg)};
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Values within float noise of a whole turn read as 0, so a level plank reads 0 not 359.99998.
    if (r > 360.0f - 1e-4f) r = 0;
    return r;
}

float DeltaAngle(float a, float b) {
    // For a = 350 and b = 10, -340 wraps to 20; for a = 10 and b = 350, 340 becomes -20.
    float d = Repeat360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace Platform

/*
 * Small value types for vectors, rotations, colours and rectangles, with the angle constants and
 * helpers that go with them. Apart from Vec3's compound assignments, the arithmetic operators
 * return new values, so nothing is shared between callers. Rotating a vector by a Quat expects
 * unit length, which the four-number constructor does not enforce; long chains of products drift
 * and need Normalized. Equality is exact, component by component, with no tolerance for rounding.
 */
#pragma once
#include <cmath>

namespace Platform {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range go past the ends.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    Vec3 Normalized() const {
        float l = Length();
        // A vector too short to have a usable direction becomes zero instead of being divided by
        // almost nothing; callers can test for that.
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// Rotation as a unit quaternion. Euler angles are degrees and follow the common
// game-engine convention: applied about z, then x, then y.
struct Quat {
    // The default is the identity, no rotation, rather than all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle between two rotations in degrees, [0, 180].
    static float Angle(Quat a, Quat b);

    // The right-hand rotation applies first: (a * b) * v matches a * (b * v), so swapping operands
    // generally changes the result.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which undoes the rotation only for a unit quaternion.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles (degrees), each in [0, 360).
    Vec3 EulerAngles() const;
    // q and -q rotate alike yet differ here; Angle gives 0 between them.
    constexpr bool operator==(const Quat&) const = default;
};

// Brings an angle in degrees into [0, 360).
float Repeat360(float degrees);
// Signed shortest difference b - a in degrees, (-180, 180].
float DeltaAngle(float a, float b);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color Rgb(int hex, float alpha = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.5, and b = 0; bits above the lowest
        // 24 are ignored.
        return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: top-left corner (screen space, y down)
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Platform

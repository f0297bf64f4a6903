#pragma once
#include "platform/Math.h"

namespace Platform::Render {

// A 4x4 float matrix, column-major as GL expects it (element (row, col) at m[col * 4 + row]).
//
// World space follows the scene's convention: x right, y up, z forward, left-handed, and a
// camera looks along its own +z. The view helpers below turn that into GL's right-handed
// eye space (looking down -z), so the picture is not mirrored.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    const float* Data() const { return m; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scale(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Model matrix of a placed object: translate * rotate * scale.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

    // GL clip-space projections (depth -1..1).
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    // View matrix of a camera at eye looking at target.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
    // View matrix of a camera placed in the world at position with rotation.
    static Mat4 ViewFromPose(Vec3 position, Quat rotation);

    Mat4 operator*(const Mat4& o) const;
    // Point with perspective divide; vector without translation.
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    float Determinant3x3() const;
    // General inverse; identity (and false) when the matrix is singular.
    bool Inverse(Mat4& out) const;
    // The inverse-transpose of the upper 3x3, for normals under non-uniform scale (column-major 3x3).
    void NormalMatrix(float out[9]) const;
};

}  // namespace Platform::Render

/*
 * Builds the model, view and projection matrices and the algebra that joins them. Vectors are
 * columns, so in a product the right-hand matrix acts first: projection * view * model takes a
 * mesh point to clip space. Both view builders reduce to one set of camera axes and share a helper
 * that flips forward, which is where the left-handed world becomes GL's right-handed eye space.
 * Builders start from the identity and write just the elements that differ.
 */
#include "platform/render/Mat4.h"

#include <cmath>

namespace Platform::Render {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotation(Quat q) {
    // The formulas below hold only for a unit quaternion; another length would distort the matrix
    // instead of purely rotating.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.At(0, 0) = 1 - 2 * (yy + zz);
    r.At(0, 1) = 2 * (xy - wz);
    r.At(0, 2) = 2 * (xz + wy);
    r.At(1, 0) = 2 * (xy + wz);
    r.At(1, 1) = 1 - 2 * (xx + zz);
    r.At(1, 2) = 2 * (yz - wx);
    r.At(2, 0) = 2 * (xz - wy);
    r.At(2, 1) = 2 * (yz + wx);
    r.At(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Rotation(rotation);
    // Multiplying whole columns equals Rotation * Scale without a full product, so the scale acts
    // along the object's own axes before it is turned.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= scale.x;
        r.At(row, 1) *= scale.y;
        r.At(row, 2) *= scale.z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it is
    // deep lands on the top edge. Aspect is width over height and narrows x only.
    float f = 1.0f / std::tan(fovYDegrees * Deg2Rad * 0.5f);
    Mat4 r;
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // These two map depth to -1..1 after the divide. With near 1 and far 3 they are -2 and -3: eye
    // z -1 gives -1 / 1 = -1, and eye z -3 gives 3 / 3 = 1.
    r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.At(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z into w, so the divide is by the distance in front of the camera.
    r.At(3, 2) = -1;
    r.At(3, 3) = 0;
    return r;
}

// Each range maps linearly to -1..1, so its two ends must differ. With left 0 and right 800, x = 0
// gives -1 and x = 800 gives 1. Passing bottom 600 and top 0 makes y run downwards.
Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r;
    r.At(0, 0) = 2 / (right - left);
    r.At(1, 1) = 2 / (top - bottom);
    r.At(2, 2) = -2 / (farPlane - nearPlane);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

namespace {

// Eye space rows: right, up, and -forward (GL looks down -z).
Mat4 ViewFromBasis(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 r;
    const Vec3 rows[3] = {right, up, -forward};
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = rows[row].x;
        r.At(row, 1) = rows[row].y;
        r.At(row, 2) = rows[row].z;
        // Moves the eye to the origin, measured along each axis. The axes must be unit length and
        // perpendicular for the rows to undo the camera's rotation. An eye at z = -10 looking
        // along +z puts the world origin at eye z -10, in front of the camera.
        r.At(row, 3) = -Vec3::Dot(rows[row], eye);
    }
    return r;
}

}  // namespace

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 forward = (target - eye).Normalized();
    // The operand order suits the left-handed world: up (0, 1, 0) and forward (0, 0, 1) give right
    // (1, 0, 0). Swapping them would mirror the picture.
    Vec3 right = Vec3::Cross(up, forward).Normalized();
    // When up and forward are parallel their cross product vanishes, so world z stands in for up.
    // Looking straight down then shows +z at the top of the picture.
    if (right.Length() < 0.5f) right = Vec3::Cross(Vec3{0, 0, 1}, forward).Normalized();  // looking along up
    Vec3 trueUp = Vec3::Cross(forward, right);
    return ViewFromBasis(eye, right, trueUp, forward);
}

Mat4 Mat4::ViewFromPose(Vec3 position, Quat rotation) {
    return ViewFromBasis(position, rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1});
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // A separate result leaves both operands intact while they are still being read.
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float out[4];
    for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
    // For an affine matrix w is 1 and the divide changes nothing. A w near zero is replaced by 1
    // to avoid dividing by it; the result is then not a true projection.
    float w = std::fabs(out[3]) > 1e-12f ? out[3] : 1.0f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

Vec3 Mat4::TransformVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Negative when the matrix mirrors: a scale of (-1, 1, 1) gives -1.
float Mat4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

bool Mat4::Inverse(Mat4& out) const {
    // Cofactor expansion (the classic unrolled form), column-major in and out.
    const float* a = m;
    // Collects the whole result before out is written, so out may be this same matrix.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors just computed: the first column of the input times the first row of
    // inv. The threshold is absolute, so very small scales also count as singular; a uniform scale
    // of 1e-7 has a determinant near 1e-21.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (std::fabs(det) < 1e-20f) {
        out = Identity();
        return false;
    }
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return true;
}

void Mat4::NormalMatrix(float out[9]) const {
    // inverse-transpose of A = cofactor(A) / det(A); the scale of the result does not matter
    // for normals (they are renormalised), but the sign does, so keep the division.
    float det = Determinant3x3();
    // A flattened matrix keeps its bare cofactors: scale (1, 0, 1) leaves only a 1 for y, so
    // normals point along the flattened axis.
    if (std::fabs(det) < 1e-20f) det = 1;
    auto a = [this](int r, int c) { return At(r, c); };
    // cofactor C(r, c); inverse-transpose element (r, c) = C(r, c) / det; stored column-major.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Wrapping the indices round builds the alternating cofactor signs into the order of
            // the terms, so no separate sign factor is needed.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            float cof = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
            out[c * 3 + r] = cof / det;
        }
}

}  // namespace Platform::Render

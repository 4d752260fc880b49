/*
 * Builds and applies 4x4 transforms that act on column vectors, with elements addressed as At(row,
 * column) and translation in column 3. A product therefore applies its right-hand factor first.
 * TRS and Perspective overwrite selected elements of a default Matrix4x4 and rely on its initial
 * values for the rest. Points pass through MultiplyVector and then gain the translation, with
 * MultiplyPoint adding the perspective divide.
 */
#include "platform/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
  Matrix4x4 m;
  // Each column is the image of one scaled axis, so a point is scaled, then rotated, then moved.
  // With scale (1, 1, 2), 90 degrees about up and translation (5, 0, 0), the point (0, 0, 1)
  // becomes (0, 0, 2), (2, 0, 0) and finally (7, 0, 0).
  const Vector3 columns[3] = {rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0),
                              rotation * Vector3(0, 0, scale.z)};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) m.At(r, c) = columns[c][r];
  }
  for (int r = 0; r < 3; ++r) m.At(r, 3) = translation[r];
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }

// The view looks along -z, and depth runs from -1 at the near plane to 1 at the far plane after
// the divide by w. The two planes must differ and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 m;
  m.At(0, 0) = f / aspect;
  m.At(1, 1) = f;
  // With near 1 and far 3 these two terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  m.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  m.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  // Makes w equal to -z, the distance in front of the viewer that MultiplyPoint divides by.
  m.At(3, 2) = -1.0f;
  m.At(3, 3) = 0.0f;
  return m;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactors over the determinant; the same formulas serve either storage order.
  const float* m = Values;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  // Expands along the first four values, reusing the cofactors already computed for them.
  const float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Matrix4x4 result;
  // A singular matrix, such as a scale with a zero axis, yields a default Matrix4x4 and no error,
  // so a caller who cares has to check beforehand.
  if (determinant == 0.0f || !std::isfinite(determinant)) return result;
  for (int i = 0; i < 16; ++i) result.Values[i] = inv[i] / determinant;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Where w is 0 the point has no finite image, and the undivided coordinates are returned.
  return w != 0.0f ? affine / w : affine;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return MultiplyVector(p) + Vector3(At(0, 3), At(1, 3), At(2, 3));
}

// Leaves out translation, which suits directions and offsets; scale still applies, so lengths can
// change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Writing into a separate matrix lets the result be assigned back to either operand.
  Matrix4x4 m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.At(r, k) * b.At(k, c);
      m.At(r, c) = sum;
    }
  }
  return m;
}

}  // namespace engine

#pragma once
// A 4x4 matrix for the renderer: stored column by column as OpenGL takes it, applied to column
// vectors (M * v).

#include "platform/math.h"

namespace engine {

struct Matrix4x4 {
  // Element (row r, column c) is Values[c * 4 + r].
  float Values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  [[nodiscard]] float At(int row, int column) const { return Values[column * 4 + row]; }
  [[nodiscard]] float& At(int row, int column) { return Values[column * 4 + row]; }

  // Scale, then rotation, then translation.
  [[nodiscard]] static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  [[nodiscard]] static Matrix4x4 Scale(Vector3 scale);
  // OpenGL's perspective projection: camera space looks down -z, clip depth runs -1 (near) to 1.
  [[nodiscard]] static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
  // The identity for a matrix that cannot be inverted.
  [[nodiscard]] Matrix4x4 Inverse() const;
  // With the perspective divide.
  [[nodiscard]] Vector3 MultiplyPoint(Vector3 point) const;
  // Affine matrices only: no divide.
  [[nodiscard]] Vector3 MultiplyPoint3x4(Vector3 point) const;
  [[nodiscard]] Vector3 MultiplyVector(Vector3 vector) const;
};

[[nodiscard]] Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine

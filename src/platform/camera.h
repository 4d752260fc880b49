#pragma once
// A perspective camera and the conversions between world, viewport and screen points.
//
// Screen points are pixels from the bottom-left corner of the screen (engine::Screen); viewport
// points run from (0, 0) at the bottom left to (1, 1) at the top right. The z of a screen or
// viewport point is its distance in front of the camera along the camera's forward axis; points
// behind the camera have a negative z (and their x and y come out mirrored, as the projection
// gives them).

#include "platform/component.h"
#include "platform/math.h"
#include "platform/matrix4x4.h"
#include "platform/ray.h"

namespace engine {

class Camera final : public Component {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  // Vertical, in degrees.
  float FieldOfView = 60;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000;
  // Cameras draw in rising depth.
  float Depth = 0;
  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The first enabled camera tagged "MainCamera" (in the order they were enabled), or nullptr.
  [[nodiscard]] static Camera* Main(World& world);

  // Width over height: the screen's unless set.
  [[nodiscard]] float Aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0; }
  [[nodiscard]] int PixelWidth() const;
  [[nodiscard]] int PixelHeight() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, away from the camera.
  [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const;
  [[nodiscard]] Ray ViewportPointToRay(Vector3 viewport) const;

  // OpenGL's conventions, for the renderer: the view looks down -z (world to camera), and the
  // projection is Matrix4x4::Perspective.
  [[nodiscard]] Matrix4x4 WorldToCameraMatrix() const;
  [[nodiscard]] Matrix4x4 ProjectionMatrix() const;

  void Fields(FieldVisitor& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's height and width at distance 1.
  [[nodiscard]] float HalfHeight() const;
  float _aspect = 0;  // 0 or less: the screen's
};

}  // namespace engine

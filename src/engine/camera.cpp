/*
 * Converts points between world, viewport and screen space, and builds rays and the view and
 * projection matrices from the camera's transform and lens fields. Viewport x and y run from 0 to
 * 1 across the picture, while z carries the depth along the camera's forward axis. Screen
 * conversions go through the viewport ones, so both share the same projection arithmetic. An
 * enabled camera sits in the render registry, which is where the main camera is looked up.
 */
#include "platform/camera.h"

#include <cmath>

#include "engine/facility_membership.h"
#include "platform/fields.h"
#include "platform/render_registry.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace engine {

namespace {
// Keeps the projection finite for odd values from a scene file.
constexpr float LeastNear = 1e-4f;
constexpr float SmallestDepth = 1e-6f;

// At 0 degrees the half height would be zero and the viewport conversion would divide by it; at
// 180 the tangent has no finite value.
float UsableFieldOfView(float degrees) { return Mathf::Clamp(degrees, 0.001f, 179.9f); }
}  // namespace

// The first tagged camera in registry order wins, and the result is null when none carries the
// tag, so callers have to check.
Camera* Camera::Main(World& world) {
  for (Camera* camera : world.Service<RenderRegistry>().Cameras()) {
    if (camera->GetGameObject().CompareTag(MainCameraTag)) return camera;
  }
  return nullptr;
}

// A stored aspect of zero or less means the camera follows the screen's shape.
float Camera::Aspect() const { return _aspect > 0.0f ? _aspect : GetWorld().Service<Screen>().Aspect(); }

int Camera::PixelWidth() const { return GetWorld().Service<Screen>().Width(); }

int Camera::PixelHeight() const { return GetWorld().Service<Screen>().Height(); }

// Half the height of the view at depth 1, so 90 degrees gives 1; multiplying by a depth gives the
// half height there.
float Camera::HalfHeight() const { return std::tan(UsableFieldOfView(FieldOfView) * Mathf::Deg2Rad * 0.5f); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  const Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  const float depth = local.z;
  // The projection divides by the depth: a point on the camera's plane goes far off, not to NaN.
  const float w = std::fabs(depth) >= SmallestDepth ? depth : (depth < 0.0f ? -SmallestDepth : SmallestDepth);
  const float halfHeight = HalfHeight(), halfWidth = halfHeight * Aspect();
  // With a 90 degree view and aspect 1, local (1, 0, 2) lands at x = 0.5 + 0.5 * 1 / 2 = 0.75. A
  // point behind the camera divides by a negative depth and appears mirrored, so the sign of the
  // returned z, the true depth, must be checked.
  return {0.5f + 0.5f * local.x / (w * halfWidth), 0.5f + 0.5f * local.y / (w * halfHeight), depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = GetTransform();
  const float halfHeight = HalfHeight(), halfWidth = halfHeight * Aspect();
  // Undoes WorldToViewportPoint: x 0.75 at depth 2 gives (1.5 - 1) * 1 * 2 = 1 in the same view.
  // At depth 0 every viewport point falls on the camera's position.
  const Vector3 local{(2.0f * viewport.x - 1.0f) * halfWidth * viewport.z,
                      (2.0f * viewport.y - 1.0f) * halfHeight * viewport.z, viewport.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 position = GetTransform().Position();
  const Vector3 throughUnitDepth = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - position;
  // The direction vector advances exactly 1 in depth, so multiplying it by the near distance puts
  // the origin on the near plane, also for points away from the centre of the picture.
  return Ray(position + throughUnitDepth * std::fmax(NearClipPlane, LeastNear), throughUnitDepth);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // The scene camera looks along +z while view space looks along -z, hence the flip after the
  // inverse. The unit scale keeps the transform's own scale out of the view.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float nearPlane = std::fmax(NearClipPlane, LeastNear);
  // The far plane is held just beyond the near one, as equal planes would make the depth mapping
  // divide by zero: near 10 with far 5 uses 10.01.
  return Matrix4x4::Perspective(UsableFieldOfView(FieldOfView), Aspect(), nearPlane,
                                std::fmax(FarClipPlane, nearPlane * 1.001f));
}

void Camera::Fields(FieldVisitor& f) {
  f("FieldOfView", FieldOfView);
  f("Aspect", _aspect);
  f("NearClipPlane", NearClipPlane);
  f("FarClipPlane", FarClipPlane);
  f("Depth", Depth);
  f("BackgroundColor", BackgroundColor);
}

void Camera::OnEnable() { JoinFacility<RenderRegistry>(*this); }

void Camera::OnDisable() { LeaveFacility<RenderRegistry>(*this); }

}  // namespace engine

/*
 * Turns a camera's settings and transform into matrices, and converts points between world,
 * viewport (0 to 1 across the camera's rect) and screen pixels. Enabling a camera enters it in the
 * current render module's list, which the static lookups read. BuildView caches its result for
 * drawing, while the point conversions work from the present settings on each call. Screen
 * conversions go through viewport space, so the pixel rect is applied in just two methods.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/render/screen.h"

namespace eng {

ENG_CLASS_NAMED(Camera, "Camera", Behaviour)
ENG_SINGLE()
ENG_FIELD(orthographic)
ENG_FIELD(orthographicSize)
ENG_FIELD(fieldOfView)
ENG_FIELD(nearClipPlane)
ENG_FIELD(farClipPlane)
ENG_FIELD(depth)
ENG_FIELD(clearFlags)
ENG_FIELD(backgroundColor)
ENG_FIELD(cullingMask)
ENG_FIELD(rect)
ENG_FIELD_NAMED("aspect", aspectOverride)
ENG_END()

namespace {
constexpr float kDeg2Rad = 0.017453292519943295f;

// Viewport rect clamped to the screen, as Unity-style engines do for rects outside 0..1.
Rect ClampedRect(const Rect& r) {
  // The edges are clamped, not the size: x -0.25 with width 1 gives 0 to 0.75, a narrower rect.
  float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  // A negative width would put the right edge left of the left one; the max turns that into an
  // empty rect.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
}  // namespace

void Camera::OnEnable() {
  if (auto* m = RenderModule::Current()) {
    enableSequence = m->NextEnableSequence();
    m->AddCamera(this);
  }
}

void Camera::OnDisable() {
  if (auto* m = RenderModule::Current()) m->RemoveCamera(this);
}

// Searches the list on every call and returns the first tagged camera in the module's order, or
// null when there is none or no module.
Camera* Camera::main() {
  auto* m = RenderModule::Current();
  if (!m) return nullptr;
  for (Camera* c : m->cameras())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

// The result is a copy, so a caller may enable or disable cameras while looping over it.
std::vector<Camera*> Camera::allCameras() {
  auto* m = RenderModule::Current();
  return m ? m->cameras() : std::vector<Camera*>{};
}

int Camera::allCamerasCount() {
  auto* m = RenderModule::Current();
  return m ? static_cast<int>(m->cameras().size()) : 0;
}

Rect Camera::pixelRect() const { return PixelRectOn(Screen::width(), Screen::height()); }

Rect Camera::PixelRectOn(int screenWidth, int screenHeight) const {
  Rect r = ClampedRect(rect);
  float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  return Rect(r.x * w, r.y * h, r.width * w, r.height * h);
}

// Rounds to the nearest pixel, halves up: half of a 1365 pixel screen is 682.5 and reports 683.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const { return aspectOverride > 0 ? aspectOverride : AspectOf(pixelRect()); }

// An empty viewport gives 1, which avoids a division by zero.
float Camera::AspectOf(const Rect& p) { return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f; }

// Scale is left out, so a scaled camera object doesn't stretch the view or alter distances in it.
Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const { return ProjectionFor(aspect()); }

Matrix4x4 Camera::ProjectionFor(float a) const {
  if (orthographic) {
    // An orthographic box may start at or behind the eye.
    float s = orthographicSize != 0 ? orthographicSize : 1.0f;
    float f = farClipPlane > nearClipPlane ? farClipPlane : nearClipPlane + 1.0f;
    // The size is half the height: size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
    return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, f);
  }
  // Perspective needs a near plane in front of the eye and a far plane beyond it, so unusable
  // values are replaced here.
  float n = nearClipPlane > 0 ? nearClipPlane : 0.01f;
  float f = farClipPlane > n ? farClipPlane : n + 1.0f;
  float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return Matrix4x4::Perspective(fov, a, n, f);
}

const CameraView& Camera::BuildView() const { return BuildView(Screen::width(), Screen::height()); }

// Returns a reference to the one cached view, which a later call with other inputs, such as
// another screen size, overwrites.
const CameraView& Camera::BuildView(int screenWidth, int screenHeight) const {
  const Transform* t = transform();
  // The aspect stands for the viewport rect and the screen size, which it is made from.
  float a = aspectOverride > 0 ? aspectOverride : AspectOf(PixelRectOn(screenWidth, screenHeight));
  ViewInputs in{t->changeStamp(), orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, a};
  // A stamp of 0 never matches, so the view is then rebuilt on every call.
  if (in.stamp != 0 && in == viewInputs_) return view_;
  CameraView& v = view_;
  // Must be worked out before viewInputs_ is overwritten. A camera that only moved keeps its
  // projection and rebuilds just the view part.
  bool sameProjection = viewInputs_.stamp != 0 && in.SameProjection(viewInputs_);
  viewInputs_ = in;
  v.camera = this;
  Quaternion q = t->rotation();
  v.position = t->position();
  v.right = q * Vector3::right();
  v.up = q * Vector3::up();
  v.forward = q * Vector3::forward();
  v.view = Matrix4x4::TRS(v.position, q, Vector3::one()).inverse();
  if (!sameProjection) v.projection = ProjectionFor(in.aspect);
  v.viewProjection = v.projection * v.view;
  v.orthographic = orthographic;
  return v;
}

// The returned z is the distance along the camera's forward axis in world units, not a clip depth;
// it is negative behind the camera.
Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
  float w = clip.w != 0 ? clip.w : 1e-20f;
  return Vector3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
  float nx = p.x * 2 - 1, ny = p.y * 2 - 1;
  float a = aspect();
  Vector3 local;
  if (orthographic) {
    local = Vector3(nx * orthographicSize * a, ny * orthographicSize, p.z);
  } else {
    float t = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
    // At 90 degrees t is 1, so with aspect 2 the point (1, 0.5, 10) becomes (20, 0, 10) in camera
    // space. With z 0 every point falls on the eye.
    local = Vector3(nx * p.z * t * a, ny * p.z * t, p.z);
  }
  return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty rect gives 0 on that axis instead of dividing by zero.
  return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
  float n = nearClipPlane > 0 ? nearClipPlane : 0.01f;
  Vector3 origin = ViewportToWorldPoint(Vector3(p.x, p.y, n));
  if (orthographic) return Ray(origin, transform()->rotation() * Vector3::forward());
  // The origin lies on the near plane, and n above 0 keeps it off the eye, so this difference has
  // a direction.
  return Ray(origin, origin - transform()->position());
}

// Only x and y matter: the point's z is replaced by the near distance.
Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace eng

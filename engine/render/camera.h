#pragma once
// Cameras: perspective or orthographic views of the world, each drawing into a viewport rect of
// the screen. Axes follow the engine (y up, +z into the screen); a camera looks down its +z.
// Screen points are pixels from the bottom-left corner; viewport points run 0..1; the z of a
// screen or viewport point is the distance in metres in front of the camera, along its forward.
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/render_backend.h"

namespace eng {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENG_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
ENG_ENUM_ALIASES(CameraClearFlags, {"Color", CameraClearFlags::SolidColor})

class Camera : public Behaviour {
  ENG_COMPONENT(Camera)
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, metres
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // metres
  float farClipPlane = 1000;
  float depth = 0;  // lower depths draw first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
  int32_t cullingMask = -1;  // bit n draws layer n
  Rect rect{0, 0, 1, 1};     // viewport, proportions of the screen from the bottom-left

  // Width / height of the viewport in pixels, unless set.
  float aspect() const;
  void SetAspect(float a) { aspectOverride = a; }
  void ResetAspect() { aspectOverride = 0; }

  // The first enabled camera tagged "MainCamera" on an active object, or null.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  Rect pixelRect() const;  // pixels, bottom-left origin
  // pixelRect on a screen of the given size in pixels.
  Rect PixelRectOn(int screenWidth, int screenHeight) const;
  int pixelWidth() const;
  int pixelHeight() const;
  // World to the camera's own space (scale ignored), and the GL clip-space projection.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;
  // The eye for drawing; kept while the transform's change stamp and every setting it is made
  // from (projection, viewport rect, aspect, screen size) stay the same.
  const CameraView& BuildView() const;
  // BuildView on a screen of the given size in pixels (the render step passes its own).
  const CameraView& BuildView(int screenWidth, int screenHeight) const;

  // Conversions. Screen: pixels from the bottom-left of the screen; viewport: 0..1 of the
  // camera's rect; z: metres in front of the camera.
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
  Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  float aspectOverride = 0;     // 0: follow the viewport (scene field "aspect")
  uint64_t enableSequence = 0;  // engine use: order of enabling, for allCameras

 private:
  Matrix4x4 ProjectionFor(float aspect) const;
  static float AspectOf(const Rect& pixels);  // width / height of a viewport (1 when it is empty)
  // What the kept view was made from.
  struct ViewInputs {
    uint64_t stamp = 0;  // 0: no view made yet
    bool orthographic = false;
    float orthographicSize = 0, fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
    bool operator==(const ViewInputs&) const = default;
    bool SameProjection(const ViewInputs& o) const {
      return orthographic == o.orthographic && orthographicSize == o.orthographicSize && fieldOfView == o.fieldOfView &&
             nearClipPlane == o.nearClipPlane && farClipPlane == o.farClipPlane && aspect == o.aspect;
    }
  };
  mutable ViewInputs viewInputs_;
  mutable CameraView view_;
};

}  // namespace eng

// Where key and gamepad bindings press their on-screen controls: the screen position of a 3D
// control (its collider's bounds centre, else its renderer's) seen through the camera that draws
// its layer, or through the named camera.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

bool NameMatches(const std::string& objectName, const std::string& wanted) {
  // Cameras made from a prefab at run time carry the "(Clone)" suffix.
  constexpr std::string_view kClone = "(Clone)";
  if (objectName.size() == wanted.size()) return objectName == wanted;
  return objectName.size() == wanted.size() + kClone.size() && objectName.starts_with(wanted) &&
         objectName.ends_with(kClone);
}

Camera* CameraFor(GameObject* control, const std::string& cameraName) {
  Camera* byLayer = nullptr;
  for (Camera* c : Camera::allCameras()) {
    if (!cameraName.empty()) {
      if (NameMatches(c->gameObject()->name, cameraName)) return c;
      continue;
    }
    if (!byLayer && (c->cullingMask & (1 << control->layer()))) byLayer = c;
  }
  return byLayer;
}

std::optional<Vector2> Locate3D(GameObject* control, const std::string& cameraName) {
  std::optional<Bounds> bounds;
  if (auto* col = control->GetComponent<Collider>())
    bounds = col->bounds();
  else if (auto* r = control->GetComponent<Renderer>())
    bounds = r->bounds();
  if (!bounds) return std::nullopt;
  Camera* cam = CameraFor(control, cameraName);
  if (!cam) return std::nullopt;
  Vector3 p = cam->WorldToScreenPoint(bounds->center);
  if (p.z <= 0) return std::nullopt;  // behind the camera
  return Vector2(p.x, p.y);
}

const int registered [[maybe_unused]] = Input::AddControlLocator(Locate3D);

}  // namespace
}  // namespace eng

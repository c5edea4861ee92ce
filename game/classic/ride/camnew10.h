#pragma once
// A development tool: a click picks the non-kinematic 3D body under the pointer, and while
// "Drag Button" is held over it the body follows the pointer at the distance it was picked at.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/geometry.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {
class Camera;
}

class camnew10 : public eng::MonoBehaviour {
  ENG_COMPONENT(camnew10)
 public:
  eng::Handle<eng::GameObject> selectedObject;
  eng::Handle<eng::Camera> mainCamera;
  eng::RaycastHit hit;
  eng::Ray ray;
  float fixedDist = 0;
  bool KeepXDistance = true, KeepYDistance = true, KeepZDistance = true;
  bool NeedMouseOver = false;  // dragging is on (with the pointer over the picked body)

  void Start() override;
  void Update() override;
  eng::Camera* FindCamera() const;

 private:
  void Drag();
};

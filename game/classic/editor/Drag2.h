#pragma once
// Moves a placed piece with a 3D rigid body up and down with the pointer while a press on its
// collider is held (0.04 world units per pixel), and marks it as the piece being moved.
#include "engine/core/class_registry.h"
#include "engine/core/vector.h"
#include "engine/render/camera.h"

namespace eng {
class Rigidbody;
}

class Drag2 : public eng::MonoBehaviour {
  ENG_COMPONENT(Drag2)
 public:
  static constexpr float kUnitsPerPixel = 0.04f;

  eng::Handle<eng::Camera> cam;
  eng::Handle<eng::Transform> myTransform;
  bool canMove = false;
  eng::Vector3 offset1{0, 0, 0};

  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void FixedUpdate() override;

 private:
  eng::Handle<eng::Rigidbody> body_;
};

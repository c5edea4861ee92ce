#pragma once
// An orbit camera: a proxy "Player1" trails the object tagged "Player" and takes its heading; the
// camera circles the proxy at `angle` behind that heading, turned by the P and O keys.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class camfollow : public eng::MonoBehaviour {
  ENG_COMPONENT(camfollow)
 public:
  eng::Handle<eng::Transform> Player1;
  float distance = 6;
  static inline float height = 3;
  float heightDamping = 2;
  float rotationDamping = 3;
  static inline float angle = 180;  // degrees behind the proxy's heading

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};

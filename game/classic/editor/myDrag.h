#pragma once
// Moves a plain object in its own depth plane so that it stays under the pointer while a press on
// its collider is held.
#include "engine/core/class_registry.h"
#include "engine/core/vector.h"

class myDrag : public eng::MonoBehaviour {
  ENG_COMPONENT(myDrag)
 public:
  eng::Vector3 mPos{0, 0, 0};
  bool isBeingDrag = false;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseUp() override;
  void Update() override;

 private:
  bool warnedNoCamera_ = false;
};

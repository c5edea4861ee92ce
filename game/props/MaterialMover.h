#pragma once
// A scrolling texture: after every frame's updates the offset grows by `uvAnimationRate` × frame
// time and, while the renderer is enabled, is set on the texture `textureName` of the renderer's
// own copy of material `materialIndex`.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"

class MaterialMover : public eng::MonoBehaviour {
  ENG_COMPONENT(MaterialMover)
 public:
  int materialIndex = 0;
  eng::Vector2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";
  eng::Vector2 uvOffset{0, 0};

  void LateUpdate() override;

 private:
  bool warned_ = false;
};

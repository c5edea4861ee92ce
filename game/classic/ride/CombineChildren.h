#pragma once
// Merges, when its object starts, every mesh drawn below it into one mesh per material, so a
// model of many parts draws in one call per material. With several materials each merged mesh
// becomes a child "Combined mesh" tagged "Changetex" that carries the bike-part texture
// component, so merged painted parts still take the chosen bike's textures.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class CombineChildren : public eng::MonoBehaviour {
  ENG_COMPONENT(CombineChildren)
 public:
  // Accepted for scene files; the combiner makes triangle lists either way.
  bool generateTriangleStrips = true;

  void Start() override;
};

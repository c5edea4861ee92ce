#pragma once
// Sets the drawing order of its renderer's shared materials on its first frame (every object
// that uses those materials follows).
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class SetRenderQueue : public eng::MonoBehaviour {
  ENG_COMPONENT(SetRenderQueue)
 public:
  int queue = 1;            // the first material's queue, unless `queues` gives its own
  std::vector<int> queues;  // the queue of each material, in order

  void Start() override;
};

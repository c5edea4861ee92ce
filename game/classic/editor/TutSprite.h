#pragma once
// The editor tutorial's help pictures; picture k is element k - 1.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/render/sprite.h"

class TutSprite : public eng::MonoBehaviour {
  ENG_COMPONENT(TutSprite)
 public:
  std::vector<std::shared_ptr<eng::Sprite>> tutImages;
};

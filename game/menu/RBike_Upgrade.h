#pragma once
// On each showroom bike model: the renderers of its rider's helmet, jacket and pants, for the
// animated rider and the ragdoll rider alike, so that both wear the same outfit texture.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

class RBike_Upgrade : public eng::MonoBehaviour {
  ENG_COMPONENT(RBike_Upgrade)
 public:
  std::vector<eng::Handle<eng::Renderer>> anim_helmet, ragdoll_helmet;
  std::vector<eng::Handle<eng::Renderer>> anim_jacket, ragdoll_jacket;
  std::vector<eng::Handle<eng::Renderer>> anim_pant, ragdoll_pant;

  // The main texture of every material of both riders' renderers of that part.
  void SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr);
  void SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr);
  void SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr);
};

#include "game/menu/RBike_Upgrade.h"

ENG_CLASS(RBike_Upgrade, eng::MonoBehaviour)
ENG_FIELD(anim_helmet)
ENG_FIELD(ragdoll_helmet)
ENG_FIELD(anim_jacket)
ENG_FIELD(ragdoll_jacket)
ENG_FIELD(anim_pant)
ENG_FIELD(ragdoll_pant)
ENG_END()

void RBike_Upgrade::SetMainTexture(const std::vector<eng::Handle<eng::Renderer>>& renderers,
                                   const std::shared_ptr<eng::Texture2D>& txtr) {
  for (const auto& r : renderers)
    if (eng::Renderer* renderer = r.Get())
      for (const auto& m : renderer->materials())
        if (m) m->mainTexture = txtr;
}

void RBike_Upgrade::SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetMainTexture(anim_helmet, txtr);
  SetMainTexture(ragdoll_helmet, txtr);
}

void RBike_Upgrade::SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetMainTexture(anim_jacket, txtr);
  SetMainTexture(ragdoll_jacket, txtr);
}

void RBike_Upgrade::SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetMainTexture(anim_pant, txtr);
  SetMainTexture(ragdoll_pant, txtr);
}

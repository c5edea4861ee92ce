/*
 * Hands the animated and the ragdoll renderers of one outfit part to SetOutfitTexture in a single
 * call, so a change reaches both riders together; the three parts are set independently of each
 * other.
 */
#include "game/menu/RBike_Upgrade.h"

#include "game/core/OutfitTexture.h"

ENG_CLASS(RBike_Upgrade, eng::MonoBehaviour)
ENG_FIELD(anim_helmet)
ENG_FIELD(ragdoll_helmet)
ENG_FIELD(anim_jacket)
ENG_FIELD(ragdoll_jacket)
ENG_FIELD(anim_pant)
ENG_FIELD(ragdoll_pant)
ENG_END()

void RBike_Upgrade::SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_helmet, ragdoll_helmet, txtr);
}

void RBike_Upgrade::SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_jacket, ragdoll_jacket, txtr);
}

void RBike_Upgrade::SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_pant, ragdoll_pant, txtr);
}

#include "game/props/MaterialMover.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

ENG_CLASS(MaterialMover, eng::MonoBehaviour)
ENG_FIELD(materialIndex)
ENG_FIELD(uvAnimationRate)
ENG_FIELD(textureName)
ENG_END()

void MaterialMover::LateUpdate() {
  uvOffset += uvAnimationRate * eng::Time::deltaTime();
  eng::Renderer* r = GetComponent<eng::Renderer>();
  if (!r || !r->enabled()) return;
  if (materialIndex < 0 || static_cast<size_t>(materialIndex) >= r->sharedMaterials().size()) {
    if (!warned_)
      eng::Log::Warning("MaterialMover: the renderer has no material " + std::to_string(materialIndex), this);
    warned_ = true;
    return;
  }
  if (const auto& m = r->materials()[materialIndex]) m->SetTextureOffset(textureName, uvOffset);
}

#pragma once
// Puts one outfit texture on a rider part: the main texture of every material of the animated
// rider's renderers and of the ragdoll's, so both riders wear the same.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

inline void SetOutfitTexture(const std::vector<eng::Handle<eng::Renderer>>& animated,
                             const std::vector<eng::Handle<eng::Renderer>>& ragdoll,
                             const std::shared_ptr<eng::Texture2D>& texture) {
  for (const auto* list : {&animated, &ragdoll})
    for (const auto& r : *list)
      if (eng::Renderer* renderer = r.Get())
        for (const auto& m : renderer->materials())
          if (m) m->mainTexture = texture;
}

/*
 * Start writes `queue` to the first material, then the entries of `queues` in order.
 */
#include "game/core/SetRenderQueue.h"

#include <algorithm>

#include "engine/render/renderer.h"

ENG_CLASS(SetRenderQueue, eng::MonoBehaviour)
ENG_FIELD(queue)
ENG_FIELD(queues)
ENG_END()

void SetRenderQueue::Start() {
  eng::Renderer* r = GetComponent<eng::Renderer>();
  if (!r || !r->sharedMaterial()) return;
  const auto& materials = r->sharedMaterials();
  // Set first, so that queues[0], when present, overwrites it.
  if (materials[0]) materials[0]->SetRenderQueue(queue);
  // Three queues and two materials set two.
  const size_t n = std::min(queues.size(), materials.size());
  for (size_t i = 0; i < n; ++i)
    if (materials[i]) materials[i]->SetRenderQueue(queues[i]);
}

#include "game/props/Forscrolling.h"

#include "engine/core/time.h"
#include "engine/render/renderer.h"

ENG_CLASS(Forscrolling, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_END()

void Forscrolling::Update() {
  eng::Renderer* r = GetComponent<eng::Renderer>();
  if (!r) return;
  if (const auto& m = r->material()) m->mainTextureOffset = eng::Vector2(eng::Time::time() * speed, 0);
}

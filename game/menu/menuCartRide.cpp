#include "game/menu/menuCartRide.h"

ENG_CLASS(menuCartRide, eng::MonoBehaviour)
ENG_FIELD(mainRoad1)
ENG_FIELD(mainRoad2)
ENG_END()

namespace {
constexpr float kRoad1From = -3174.573f;
constexpr float kWrapAt = 447.2114f;
}  // namespace

void menuCartRide::Update() {
  // The rules read the world z and write a local position, as the backdrop is laid out at the
  // top level.
  eng::GameObject* road1 = mainRoad1.Get();
  eng::GameObject* road2 = mainRoad2.Get();
  if (road1) {
    eng::Transform* t = road1->transform();
    eng::Vector3 p = t->position();
    if (p.z < kRoad1From) p.z += 1;
    if (p.z >= kWrapAt) p.z = 0;
    t->SetLocalPosition(p);
  }
  if (road2) {
    eng::Transform* t = road2->transform();
    eng::Vector3 p = t->position();
    if (p.z < kWrapAt) p.z += 1;
    if (p.z >= kWrapAt) {
      float x = road1 ? road1->transform()->position().x : p.x;
      p = eng::Vector3(x, p.y, 0);
    }
    t->SetLocalPosition(p);
  }
}

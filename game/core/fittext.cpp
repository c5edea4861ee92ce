#include "game/core/fittext.h"

#include "game/core/GUIItils.h"

ENG_CLASS(fittext, eng::MonoBehaviour)
ENG_FIELD(aa)
ENG_END()

void fittext::Start() {
  if (eng::Transform* parent = transform()->parent(); parent && parent->gameObject()->name != "NewLevelComplete")
    gameObject()->name = gameObject()->name + "a_" + parent->gameObject()->name;
  // Found by name: the first object of that name, which the scenes keep unique.
  aa = GUIItils::FindAndFit(gameObject()->name);
}

/*
 * Each 3D contact starts its own coroutine, so contacts close together give overlapping waits and
 * separate sets of effects.
 */
#include "game/props/Particlecreator.h"

#include "engine/physics3d/physics3d_types.h"

ENG_CLASS(Particlecreator, eng::MonoBehaviour)
ENG_FIELD(effect)
ENG_FIELD(Timet)
ENG_FIELD(Destroytime)
ENG_END()

void Particlecreator::OnCollisionEnter(const eng::Collision&) { StartCoroutine(Spawn()); }

eng::Coroutine Particlecreator::Spawn() {
  co_await eng::WaitForSeconds(Timet);
  // Tested after the wait; without an effect the coroutine ends with nothing spawned.
  if (!effect) co_return;
  for (eng::Transform* child : transform()->children())
    if (eng::GameObject* fx = eng::Instantiate(effect, child->position(), child->rotation()))
      eng::Object::Destroy(fx, Destroytime);
}

/*
 * Latches the shared static flag canMovePend on a wheel's contact; nothing in this class clears it
 * again.
 */
#include "game/props/pendulumTrigger.h"

#include "game/props/PropContacts.h"

ENG_CLASS(pendulumTrigger, eng::MonoBehaviour)
ENG_END()

void pendulumTrigger::OnCollisionEnter(const eng::Collision& col) {
  const eng::GameObject* other = props::Other(col);
  if (other && (other->name == "front wheel" || other->name == "rear wheel")) canMovePend = true;
}

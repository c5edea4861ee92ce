/*
 * Start caches the moved object's transform, and the first accepted collision starts its slide and
 * closes the latch.
 */
#include "game/props/steps.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/props/PropContacts.h"

ENG_CLASS(steps, eng::MonoBehaviour)
ENG_FIELD(objectToMove)
ENG_FIELD(xPos)
ENG_FIELD(colOnce)
ENG_END()

void steps::Start() {
  if (objectToMove) obj = eng::Handle<eng::Transform>(objectToMove->transform());
}

void steps::OnCollisionEnter2D(const eng::Collision2D&) {
  // The tag is checked on this object, not on the one that hit it; a refused contact leaves
  // colOnce set.
  if (!colOnce || !props::HasTag(gameObject(), "moveObj") || !obj) return;
  eng::Tween::MoveTo(
      obj->gameObject(),
      eng::Args{{"x", obj->position().x + xPos}, {"time", 0.3f}, {"delay", 0}, {"easetype", "easeInQuad"}});
  eng::Log::Info("move once", this);
  colOnce = false;
}

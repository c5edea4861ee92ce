/*
 * A wheel contact starts the tilt as a tween, while the return is a direct write of the rotation
 * stored in Start, made after a timed wait.
 */
#include "game/props/Rotatethistrack.h"

#include "engine/physics3d/physics3d_types.h"
#include "engine/tween/tween.h"
#include "game/props/PropContacts.h"

ENG_CLASS(Rotatethistrack, eng::MonoBehaviour)
ENG_FIELD(axisname)
ENG_FIELD(rotationvalue)
ENG_FIELD(tweentime)
ENG_METHOD(waitforreset)
ENG_END()

void Rotatethistrack::Start() { startrot = transform()->rotation(); }

void Rotatethistrack::OnCollisionEnter(const eng::Collision& col) {
  if (!props::IsRearWheel(col)) return;
  eng::Tween::RotateTo(gameObject(),
                       eng::Args{{axisname, rotationvalue}, {"time", tweentime}, {"easeType", "easeInOutQuad"}});
}

void Rotatethistrack::OnCollisionExit(const eng::Collision& col) {
  // Each exit starts a separate wait, and a new contact does not cancel one that is already
  // running.
  if (props::IsRearWheel(col)) StartCoroutine(waitforreset());
}

eng::Coroutine Rotatethistrack::waitforreset() {
  co_await eng::WaitForSeconds(10);
  transform()->SetRotation(startrot);
}

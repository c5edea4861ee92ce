/*
 * Applies one wheel contact to every child of parent: entry starts the same tween on each, and
 * exit starts a timed wait that writes the one stored rotation to them all. Without parent no
 * rotation is stored and no piece turns.
 */
#include "game/props/Rotatetrack.h"

#include <vector>

#include "engine/tween/tween.h"
#include "game/props/PropContacts.h"

ENG_CLASS(Rotatetrack, eng::MonoBehaviour)
ENG_FIELD(parent)
ENG_FIELD(axisname)
ENG_FIELD(rotationvalue)
ENG_FIELD(tweentime)
ENG_METHOD(waitforreset)
ENG_END()

void Rotatetrack::Start() {
  if (!parent) return;
  // Each child in turn, so the last child's rotation is what remains.
  for (eng::Transform* child : parent->children()) startrot = child->rotation();
}

void Rotatetrack::OnCollisionEnter(const eng::Collision& col) {
  if (!props::IsRearWheel(col) || !parent) return;
  // Walks a copy of the child list, so the loop does not depend on the live list.
  for (eng::Transform* child : std::vector<eng::Transform*>(parent->children()))
    eng::Tween::RotateTo(child->gameObject(),
                         eng::Args{{axisname, rotationvalue}, {"time", tweentime}, {"easeType", "easeInOutQuad"}});
}

void Rotatetrack::OnCollisionExit(const eng::Collision& col) {
  if (props::IsRearWheel(col)) StartCoroutine(waitforreset());
}

eng::Coroutine Rotatetrack::waitforreset() {
  co_await eng::WaitForSeconds(10);
  // Tested again because parent may have gone during the wait.
  if (!parent) co_return;
  for (eng::Transform* child : parent->children()) child->SetRotation(startrot);
}

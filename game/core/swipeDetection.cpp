/*
 * Turns a press and its release into a new target x through swipe::Apply, then in each frame eases
 * the object towards it or puts it back on the bound it passed.
 */
#include "game/core/swipeDetection.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/SwipeRule.h"

ENG_CLASS(swipeDetection, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(weight)
ENG_FIELD(change)
ENG_FIELD(val)
ENG_FIELD(targ)
ENG_END()

void swipeDetection::Update() {
  if (eng::Input::GetMouseButtonDown(0)) firstPressPos = eng::Input::mousePosition();
  eng::Transform* t = transform();
  if (eng::Input::GetMouseButtonUp(0)) {
    secondPressPos = eng::Input::mousePosition();
    swipe::Apply(secondPressPos - firstPressPos, t->position().x, change, currentSwipe, val);
  }
  eng::Vector3 p = t->position();
  if (p.x >= -20 && p.x <= 0) {
    // Covers deltaTime * speed of the remaining distance: at 0.05 and a 0.02 s frame, one
    // thousandth.
    t->SetPosition(eng::Vector3::Lerp(p, eng::Vector3(val, p.y, p.z), eng::Time::deltaTime() * speed));
  } else {
    if (p.x > 0) p.x = 0;
    if (p.x < -20) p.x = -20;
    t->SetPosition(p);
  }
}

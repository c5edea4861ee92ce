/*
 * Moves the target while a press is held. The first held frame decides whether the press may drag;
 * each frame of the drag then hands the pointer's distance from the press point to swipe::Apply
 * and eases the target towards val, or turns it back at a limit. swipingisOn carries the decision
 * from frame to frame.
 */
#include "game/core/swipeHorizontal.h"

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/gui_element.h"
#include "game/core/SwipeRule.h"

using eng::FormatFloat;
using eng::Log;

ENG_CLASS(swipeHorizontal, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(weight)
ENG_FIELD(change)
ENG_FIELD(val)
ENG_FIELD(targ)
ENG_FIELD(ObjtoHave)
ENG_FIELD(maxLimit)
ENG_FIELD(minLimit)
ENG_END()

bool swipeHorizontal::OnNoSwipeZone(const eng::Vector2& point) const {
  if (ObjtoHave.empty()) return false;
  eng::GameObject* zone = eng::GameObject::Find(ObjtoHave);
  auto* texture = zone ? zone->GetComponent<eng::GuiTexture>() : nullptr;
  return texture && texture->HitTest(point);
}

void swipeHorizontal::Update() {
  const eng::Vector2 pointer = eng::Input::mousePosition();
  if (eng::Input::GetMouseButtonDown(0)) firstPressPos = pointer;
  if (eng::Input::GetMouseButton(0)) {
    if (!firstTouch) {
      // Where the press began decides for the whole press; reaching the lower limit ends the
      // drag until the next press.
      firstTouch = true;
      firstTouchPosX = firstPressPos.x;
      swipingisOn = !OnNoSwipeZone(firstPressPos);
    }
    Log::Info("POSES" + FormatFloat(firstPressPos.x) + "  " + FormatFloat(firstTouchPosX), this);
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    secondPressPos = pointer;
    // Cleared before the movement below, so the frame of the release no longer moves the target.
    swipingisOn = false;
    firstTouch = false;
  }
  if (!swipingisOn) return;
  eng::GameObject* target = targ.Get();
  if (!target) return;
  Log::Info("loop", this);
  eng::Transform* t = target->transform();
  eng::Vector3 p = t->position();
  swipe::Apply(pointer - firstPressPos, p.x, change, currentSwipe, val);
  const float dt = eng::Time::deltaTime();
  if (p.x >= maxLimit) {
    Log::Info("x>=" + FormatFloat(maxLimit), this);
    // Here val and speed play no part, and the drag stays on.
    t->SetPosition(eng::Vector3::Lerp(p, eng::Vector3(maxLimit - 0.05f, p.y, p.z), dt * 0.5f));
  } else if (p.x <= minLimit) {
    Log::Info("x<=" + FormatFloat(minLimit), this);
    swipingisOn = false;
    // Set just inside the limit, since the test includes minLimit itself: a target left there
    // would end the next drag on its first frame.
    t->SetPosition(eng::Vector3(minLimit + 0.05f, p.y, p.z));
  } else {
    Log::Info("else all", this);
    t->SetPosition(eng::Vector3::Lerp(p, eng::Vector3(val, p.y, p.z), dt * speed));
  }
}

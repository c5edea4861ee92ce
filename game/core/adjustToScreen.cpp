/*
 * The multiplier comes from UIResolutionSet::Awake, which must have run before this Start. It is
 * applied once, to the world x; y and z keep their values.
 */
#include "game/core/adjustToScreen.h"

#include "engine/core/log.h"
#include "game/core/UIResolutionSet.h"

ENG_CLASS(adjustToScreen, eng::MonoBehaviour)
ENG_FIELD(ShouldScale)
ENG_FIELD(scalexy)
ENG_END()

void adjustToScreen::Start() {
  // A multiplier of 0 would put the object at x 0 with no width: it would vanish.
  if (UIResolutionSet::Multiplier == 0) {
    eng::Log::Warning("adjustToScreen: no screen multiplier measured yet; " + gameObject()->name + " left as it is",
                      this);
    return;
  }
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  p.x = UIResolutionSet::newPosX(p.x);
  t->SetPosition(p);
  eng::Vector3 s = t->localScale();
  // ShouldScale wins when both switches are on. With multiplier 0.75, a scale of (2, 2) becomes
  // (1.5, 2) here and (1.5, 1.5) under scalexy.
  if (ShouldScale) {
    s.x = UIResolutionSet::newScaleValue(s.x);
    t->SetLocalScale(s);
  } else if (scalexy) {
    s.x = UIResolutionSet::newScaleValue(s.x);
    s.y = UIResolutionSet::newScaleValue(s.y);
    t->SetLocalScale(s);
  }
}

#pragma once
// The hub pop-ups' panel entrance: the panel goes to its place and springs in from 1000 above.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace hubui {

inline void SlideIn(eng::GameObject* panel) {
  if (!panel) return;
  panel->transform()->SetLocalPosition(eng::Vector3());
  eng::Tween::MoveFrom(panel, eng::Args{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
}

// A button that grows from nothing after `delay` seconds.
inline void GrowIn(eng::GameObject* button, float time, float delay) {
  if (!button) return;
  eng::Tween::Stop(button);
  button->transform()->SetLocalScale(eng::Vector3(1, 1, 1));
  eng::Tween::ScaleFrom(button,
                        eng::Args{{"x", 0}, {"y", 0}, {"time", time}, {"delay", delay}, {"easetype", "spring"}});
}

}  // namespace hubui

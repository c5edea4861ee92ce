#pragma once
// Argument-table tweens: each call starts one tween of a game object, described by an Args
// table (keys without regard to case; unknown keys are ignored). Positions are metres, angles
// degrees (rotate-by counts whole turns), times seconds of scaled game time unless
// "ignoretimescale" is set. Tweens advance in frame step 13 and pause while their object is
// inactive; one of time 0 and no delay is applied in the creating call, on an inactive object
// too (see docs/engine.md).
//
//   eng::Tween::MoveTo(title, eng::Args{{"y", 2.2}, {"time", 0.25}, {"delay", 0.1},
//                                       {"easetype", "easeOutBounce"}});
//
// Keys: x y z position rotation scale amount alpha a color r g b time speed delay easetype
// looptype ignoretimescale islocal space includechildren path movetopath orienttopath from to
// name oncomplete oncompletetarget oncompleteparams onstart onstarttarget onstartparams
// onupdate onupdatetarget onupdateparams.
#include <string_view>

#include "engine/tween/easing.h"
#include "engine/tween/tween_args.h"

namespace eng {

class GameObject;

class Tween {
 public:
  // Every call returns false (and logs) when the object is null or the table names nothing to
  // animate; true when a tween was created.

  // Position to "position" (a vector or a Transform) or single axes "x", "y", "z"; world
  // coordinates unless "islocal". With "path" (points, or the name of a NamedPath) it follows
  // a Catmull-Rom curve instead.
  static bool MoveTo(GameObject* target, const Args& args);
  // From "position"/axes to where the object is now (the given value is written at once).
  static bool MoveFrom(GameObject* target, const Args& args);
  // By "amount" or axes, along the object's own axes unless "space" is world.
  static bool MoveBy(GameObject* target, const Args& args);
  static bool MoveAdd(GameObject* target, const Args& args);

  // Euler angles (degrees) "rotation" (a vector or a Transform) or axes; the shorter arc per axis.
  static bool RotateTo(GameObject* target, const Args& args);
  static bool RotateFrom(GameObject* target, const Args& args);
  // By "amount" or axes in whole turns (×360 degrees).
  static bool RotateBy(GameObject* target, const Args& args);
  // By "amount" or axes in degrees.
  static bool RotateAdd(GameObject* target, const Args& args);

  // Local scale to "scale" (a vector or a Transform) or axes.
  static bool ScaleTo(GameObject* target, const Args& args);
  static bool ScaleFrom(GameObject* target, const Args& args);
  // Multiplies the scale by "amount" or axes.
  static bool ScaleBy(GameObject* target, const Args& args);
  // Adds "amount" or axes to the scale.
  static bool ScaleAdd(GameObject* target, const Args& args);

  // Alpha ("alpha" or "a", 0..1) of every ColorTarget of the object and, unless
  // "includechildren" is false, of its active descendants. Canvas graphics are left alone.
  static bool FadeTo(GameObject* target, const Args& args);
  static bool FadeFrom(GameObject* target, const Args& args);
  // Colour ("color", or channels "r", "g", "b", "a") of the same targets.
  static bool ColorTo(GameObject* target, const Args& args);
  static bool ColorFrom(GameObject* target, const Args& args);

  // A decaying oscillation of "amount" (or axes) added to the value; ends where it began.
  static bool PunchPosition(GameObject* target, const Args& args);
  static bool PunchRotation(GameObject* target, const Args& args);  // degrees
  static bool PunchScale(GameObject* target, const Args& args);
  // Random offsets within ±"amount" per axis, shrinking to nothing.
  static bool ShakePosition(GameObject* target, const Args& args);
  static bool ShakeRotation(GameObject* target, const Args& args);  // degrees
  static bool ShakeScale(GameObject* target, const Args& args);

  // Eases "from" to "to" (floats or vectors) and hands each value to "onupdate": a method name
  // (sent to "onupdatetarget", default the object, as a float argument) or a code callback.
  static bool ValueTo(GameObject* target, const Args& args);

  // Stops tweens; a stopped tween leaves the object where it is and calls nothing.
  static void Stop(GameObject* target);
  // Only those of a family ("move", "rotate", "scale", "color" or "fade", "punch", "shake",
  // "value") or of one kind ("moveto", "rotateby", "fadeto", ...).
  static void Stop(GameObject* target, std::string_view familyOrKind);
  static void StopByName(std::string_view name);
  static void StopAll();
  // Live tweens (waiting or running) of the object.
  static int Count(GameObject* target);
  static int Count();
};

}  // namespace eng

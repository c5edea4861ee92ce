#pragma once
// A pendulum: its world rotation swings between the rotations by +`angle` and -`angle` degrees
// about the world axis `Angles`, following sin(game time × `speed`) × `factor` (the blend clamped,
// so a factor above 1 rests at each end for part of the swing). With `pendTrigger` set it hangs
// still until a wheel has touched a pendulum sensor (pendulumTrigger).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

class Pend : public eng::MonoBehaviour {
  ENG_COMPONENT(Pend)
 public:
  float angle = -40;
  float speed = 1.5f;
  float factor = 1;
  eng::Quaternion qStart, qEnd;
  eng::Vector3 Angles;
  eng::Handle<eng::GameObject> pendTrigger;

  void Start() override;
  void Update() override;

  // The blend between qStart (0) and qEnd (1) at game time `t`.
  float BlendAt(float t) const;
  // The world rotation the swing has at game time `t` (whether or not it is gated).
  eng::Quaternion RotationAt(float t) const;
  // Whether the pendulum moves this frame.
  bool Swinging() const;
};

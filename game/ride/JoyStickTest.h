#pragma once
// On each on-screen control: shows the control set of the current mode (buttons or the lean
// joystick) and grows a button while it is pressed.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class JoyStickTest : public eng::MonoBehaviour {
  ENG_COMPONENT(JoyStickTest)
 public:
  // The control mode: true joystick, false buttons. Nothing in the game changes it.
  static inline bool joystickActivated = false;
  bool isJouStick = false;  // belongs to the joystick set
  bool isLean = false;      // not used
  bool isNone = false;      // belongs to both sets and is never switched

  void Awake() override;
  // The engine's collider presses follow the primary pointer only; controls are also held by
  // further fingers and by keys (touches held on the control), which this picks up.
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  // Whether a screen point (pixels, bottom-left) lands on `target`'s colliders (or those of its
  // descendants) through any enabled camera that draws the target's layer.
  static bool PointerHits(const eng::GameObject* target, eng::Vector2 screenPoint);

 private:
  int pressingFinger_ = -1;
};

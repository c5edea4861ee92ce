#pragma once
// A delayed, looping punch of its button's scale: `delayTime` seconds after the button is shown
// (while it rests at scale 1), the button starts punching and goes on without pause.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class ButtonHighLightScript : public eng::MonoBehaviour {
  ENG_COMPONENT(ButtonHighLightScript)
 public:
  float changeAmount = 0.1f;
  float totalTime = 0.25f;
  float delayTime = 2;
  bool isLocal = false;  // not used

  void OnEnable() override;
  void Start() override;

 private:
  void Restart();
  eng::Coroutine Highlight();
  eng::CoroutineHandle wait_;
};

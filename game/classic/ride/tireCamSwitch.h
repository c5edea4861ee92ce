#pragma once
// Boosters and dynamite for the classic bike: a booster pushes the body forward for a second, a
// dynamite raises the crash, plays the explosion, blows the forks off and flings the bike for a
// second.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

namespace eng {
class Collider;
}

class tireCamSwitch : public eng::MonoBehaviour {
  ENG_COMPONENT(tireCamSwitch)
 public:
  float boostValue = 0;              // z angle in degrees of the last booster touched
  eng::Handle<eng::GameObject> obj;  // "body"
  eng::Handle<eng::GameObject> frontFork, rearfork, frontWheel, rearWheel;

  static inline bool boosterEnable = false;  // the booster push is on
  static inline bool bombblasted = false;    // the dynamite blast is on
  // The explosion played at a dynamite: the scene's "Explosion", taken when the bike starts.
  static inline eng::Handle<eng::GameObject> objex;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void FixedUpdate() override;
  void Update() override;

  // A contact with this object (a booster or a dynamite by its name).
  void Contact(eng::GameObject* other);

 private:
  eng::Coroutine EndBoostAfter(float seconds);
  eng::Coroutine EndBlastAfter(float seconds);
};

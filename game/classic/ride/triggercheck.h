#pragma once
// The classic bike's track trigger: keeps the save position, ends the help level, hides the help
// arrows at a boost and restores the time scale after the trigger zones.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/vector.h"
#include "game/core/ClassicLevelSession.h"

namespace eng {
class Collider;
}

class triggercheck : public eng::MonoBehaviour {
  ENG_COMPONENT(triggercheck)
 public:
  // The last save point passed; zero for none.
  static inline eng::Vector3& savepos = ClassicLevelSession::savepos;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // A contact with a collider of this name, tag and position.
  void Contact(const std::string& name, const std::string& tag, const eng::Vector3& position);
  void Gotolevel1();

 private:
  eng::Coroutine NormalTimeAfter(float seconds);
};

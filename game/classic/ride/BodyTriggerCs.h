#pragma once
// The classic rider's body trigger: ends the level at the level-complete triggers (with the
// endings of the editor, tutorial and user-level scenes), stops the controls at a finish and
// raises the bike's crash on any other contact.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/handle.h"
#include "game/core/ClassicLevelSession.h"

namespace eng {
class Collider;
}

class BodyTriggerCs : public eng::MonoBehaviour {
  ENG_COMPONENT(BodyTriggerCs)
 public:
  // The level-complete trigger was reached outside "LEVEL_USERS".
  static inline bool& EditorlevelComplete = ClassicLevelSession::EditorlevelComplete;
  static inline bool finish = false;  // a "Finish" trigger was reached
  static inline eng::Handle<BodyTriggerCs> mee;
  // The level-complete trigger was reached in "LEVEL_USERS".
  static inline bool& UserCreatedLevelComple = ClassicLevelSession::UserCreatedLevelComple;
  static inline bool& Islevelcompleted = ClassicLevelSession::Islevelcompleted;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // A contact with a collider of this name and tag, as the trigger sees it.
  void Contact(const std::string& name, const std::string& tag);

  void Levelcomplete();
  void Dailymodecompleted();
  void Downloadedlevel();
};

#pragma once
// The editor tutorial's shared flags: whether it runs and its step counter, read by the legacy
// piece strip and the rider's body trigger.
#include "engine/core/class_registry.h"
#include "game/core/ClassicLevelSession.h"

class TutorialCheck : public eng::MonoBehaviour {
  ENG_COMPONENT(TutorialCheck)
 public:
  // Kept with the classic level session, where the rider's body trigger reads it.
  static inline bool& inTutorialMoode = ClassicLevelSession::inTutorialMoode;
  static inline int HelpCount = 0;
  static inline eng::Handle<TutorialCheck> mee;

  void Start() override;
};

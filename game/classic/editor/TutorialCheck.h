#pragma once
// The editor tutorial's shared flags: whether it runs and its step counter, read by the legacy
// piece strip and the rider's body trigger.
#include "engine/core/class_registry.h"

class TutorialCheck : public eng::MonoBehaviour {
  ENG_COMPONENT(TutorialCheck)
 public:
  static inline bool inTutorialMoode = false;
  static inline int HelpCount = 0;
  static inline eng::Handle<TutorialCheck> mee;

  void Start() override;
};

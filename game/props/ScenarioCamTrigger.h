#pragma once
// Two scenery pieces that leapfrog each other by 91 units as the main camera travels, steered by
// the distance along x from the camera to the marker `scenario1Trigger`.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"

class ScenarioCamTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(ScenarioCamTrigger)
 public:
  static constexpr float kLeap = 91;

  static inline eng::Handle<ScenarioCamTrigger> me;

  eng::Handle<eng::GameObject> scenario1, scenario2;
  eng::Handle<eng::GameObject> scenario1Trigger, scenario2Trigger;
  eng::Vector3 scen1StartPos, scen2StartPos;
  float defference1 = 0;

  void Start() override;
  void Update() override;
  // Both pieces back to where they were when the component started.
  void ResetScenarios();
};

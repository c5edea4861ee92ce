#pragma once
// Starts crash reporting on the first frame once its dependency check (answered on a worker
// thread, which touches only the crash-reporting package) finds the packages.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class CrashReportingInit : public eng::MonoBehaviour {
  ENG_COMPONENT(CrashReportingInit)
 public:
  void Start() override;
};

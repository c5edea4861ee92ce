#pragma once
// The second analytics service: a dependency check on the first frame (answered on the main
// thread), the set-up when the packages are there, and the service's level event for every
// start, completion and failure the hub reports.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/sdk/analytics.h"
#include "game/core/ServicesHub.h"

class LevelAnalyticsSetup : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelAnalyticsSetup)
 public:
  eng::sdk::DependencyStatus dependencyStatus = eng::sdk::DependencyStatus::UnavailableMissing;
  bool serviceInitialized = false;
  static inline eng::Handle<LevelAnalyticsSetup> Instance;
  static inline std::string Appname;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetGameAnalyticsEvent(ServicesHub::PageType CurrentPage, int LvlNo);

 private:
  void InitializeService();
};

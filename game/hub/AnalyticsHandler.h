#pragma once
// The first analytics service: started on the first frame with the ad adapter's analytics key,
// then level events from the hub's page reports: a level's start and completion once per install
// (preference keys "Level"+n and "LC"+n), its failure every time, and the close-app event.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/core/ServicesHub.h"

class AnalyticsHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(AnalyticsHandler)
 public:
  static inline eng::Handle<AnalyticsHandler> Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetGameAnalyticsEvent(ServicesHub::PageType CurrentPage, int LvlNo, int score);
  void SetCloseAppEvent();
  void SetGameAnalyticsAdEvent(const std::string& AdType);
};

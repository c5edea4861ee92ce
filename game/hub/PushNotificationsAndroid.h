#pragma once
// The push package's pause hook: when the application is paused, and when it quits, it asks
// PushNotificator for its reminder schedule with delaySeconds (0: only clear the push package's
// notifications); when it resumes it clears them.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class PushNotificationsAndroid : public eng::MonoBehaviour {
  ENG_COMPONENT(PushNotificationsAndroid)
 public:
  int delaySeconds = 0;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

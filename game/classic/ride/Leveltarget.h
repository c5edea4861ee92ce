#pragma once
// Shared state of the classic in-level controller that the classic bike writes: the level-1 help
// step, the object carrying the classic fail page, whether the level counts as paused, and the
// start of the level clock.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

struct Leveltarget {
  // Level-1 help sequence step (0: press throttle, 1: brake, 2: lean forward, 3: lean back).
  static inline int count = 0;
  // Carries the classic fail page (`Levelfail`), enabled when the fail wait ends.
  static inline eng::Handle<eng::GameObject> Levelfailobj;
  static inline bool ispaused = false;
  // Game time at which the level clock started.
  static inline float startTime = 0;
  // Restarts the level clock.
  static void ResetTimer() { startTime = eng::Time::time(); }
};

#pragma once
// Holds the daily challenge's open flag. Its timer operations are complete but nothing calls
// them; "DailyChallangeCoins" is written only by StartTimer.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/io/date_time.h"
#include "game/core/MenuSession.h"

class DailyChallengeTimer : public eng::MonoBehaviour {
  ENG_COMPONENT(DailyChallengeTimer)
 public:
  int remainingTime = 23;  // none of these four is read
  int remainingMinutes = 60;
  int remainingDay = 1;
  int dailyTime = 0;
  eng::TimeSpan currentdiff;

  static inline eng::Handle<DailyChallengeTimer> mee;
  // The daily challenge may be played; true at process start.
  static inline bool& DailyChallangeActive = MenuSession::DailyChallangeActive;
  static inline eng::DateTime lasttime;
  static inline const std::string keyy = "DailyChallangeCoins";

  void Start() override;

  void StartTimer();
  // Now minus the stored time; a zero span without one ("Not saved time..") or when it cannot be
  // read (one warning).
  eng::TimeSpan GetFromLastTimer();
  bool IsDayChanged();
  void validateDailyChallange() {}
};

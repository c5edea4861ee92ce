#pragma once
// The daily challenge's 24-hour gate and its countdown. The gate is the time at which the
// challenge may be played again, stored under "dailyCTime_QX" as eng::DateTime text; a text that
// cannot be read counts as no gate (with one warning).
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/io/date_time.h"
#include "engine/ui/text.h"

class Daily_New : public eng::MonoBehaviour {
  ENG_COMPONENT(Daily_New)
 public:
  eng::Handle<eng::Text> timeTxt;  // the countdown
  eng::TimeSpan remainingTime;     // the time left at the last validation

  void OnEnable() override;

  // Opens the gate (and moves it 24 hours ahead) when its time has come, else closes it and
  // writes the time left as "h:m:s" into timeTxt.
  void ValidateDailyTime();
  // Validates a stored gate; without one the gate is open.
  void CheckAvailability();

  // The span's hours, minutes and seconds components without leading zeros ("7:5:9").
  static std::string CountdownText(eng::TimeSpan span);
  // "[-][d.]hh:mm:ss" for the log.
  static std::string SpanText(eng::TimeSpan span);
  // The stored gate, or false (one warning when the text is there but cannot be read).
  static bool ReadGate(eng::DateTime& out, std::string* text = nullptr);
};

#pragma once
// The daily coin calendar: a gift at most once per 24 hours over eight calendar days, and a
// one-time payment for each newly reached level. It keeps its state in the preference store and
// pays nothing itself: each operation returns the coins and the caller adds them to the balance.
//
// Stored: "BikeDay" (the next calendar day to pay, 0..8; a negative value reads as 0), "RCcoins"
// (the time of the last gift, eng::DateTime text) and "RLevelCoin" (the highest level paid).
#include <array>
#include <string>

#include "engine/io/date_time.h"

class RCCoins {
 public:
  static inline eng::DateTime lasttime;
  static inline const std::string keyy = "RCcoins";
  static constexpr std::array<int, 8> daycoins{1000, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
  static inline const std::string levelkey = "RLevelCoin";
  static inline const std::string dayKey = "BikeDay";

  // The stored "BikeDay" (0 when absent or negative).
  static int GetCurrentDay();
  // What AddDailyCoins would pay now; changes nothing.
  static int CheckDailyCoins();
  // Pays the gift that is due now (0 when none) and advances the calendar:
  // - no stored time (first use): the day-0 gift, "BikeDay" 1;
  // - a stored time 24 hours or more ago: the gift of day "BikeDay", which then goes up by one;
  // - a stored time less than 24 hours ago, or ahead of now (the clock was set back): nothing;
  // - a stored time that cannot be read: one warning, and the gift of day "BikeDay" is due;
  // - "BikeDay" above 7: the calendar is finished, nothing.
  static int AddDailyCoins();
  // lasttime = now, stored under "RCcoins".
  static void StartTimer();
  // Now minus the stored time; a zero span when there is none ("Not saved time..") or it cannot be
  // read (with a warning).
  static eng::TimeSpan GetFromLastTimer();
  // The coins for reaching level `levelno` the first time (0 when already paid or below 1).
  static int AddLevelCoins(int levelno);

 private:
  enum class Due { Nothing, FirstGift, DayGift };
  // What is due now and for which day.
  static Due WhatIsDue(int& day);
};

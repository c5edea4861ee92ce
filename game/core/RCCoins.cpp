/*
 * Decides which daily and level rewards are due and records them as given. WhatIsDue makes the
 * daily decision for both CheckDailyCoins, which only looks, and AddDailyCoins, which also moves
 * the day on and restarts the timer. The amounts are returned, not added to a balance here.
 */
#include "game/core/RCCoins.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"

using eng::Log;
using eng::Prefs;

namespace {
enum class Stored { Absent, Unreadable, Read };

Stored ReadLastGift(eng::DateTime& out) {
  if (!Prefs::HasKey(RCCoins::keyy)) return Stored::Absent;
  std::string text = Prefs::GetString(RCCoins::keyy, "");
  if (!eng::DateTime::TryParse(text, out)) {
    Log::Warning("RCCoins: the stored time of the last daily gift \"" + text + "\" cannot be read");
    return Stored::Unreadable;
  }
  return Stored::Read;
}
}  // namespace

int RCCoins::GetCurrentDay() {
  int day = Prefs::GetInt(dayKey, 0);
  return day < 0 ? 0 : day;
}

// Sets `day` in every case; a gift is due only for days 0 to 7, so daycoins needs an entry for
// each.
RCCoins::Due RCCoins::WhatIsDue(int& day) {
  day = GetCurrentDay();
  if (day > 7) return Due::Nothing;
  eng::DateTime last;
  switch (ReadLastGift(last)) {
    case Stored::Absent:
      return Due::FirstGift;
    case Stored::Unreadable:
      // An unreadable time does not block the gift; claiming it writes a fresh time.
      return Due::DayGift;
    case Stored::Read:
      break;
  }
  return (eng::DateTime::Now() - last).Days() >= 1 ? Due::DayGift : Due::Nothing;
}

int RCCoins::CheckDailyCoins() {
  int day = 0;
  switch (WhatIsDue(day)) {
    case Due::Nothing:
      return 0;
    case Due::FirstGift:
      return daycoins[0];
    case Due::DayGift:
      return daycoins[day];
  }
  return 0;
}

int RCCoins::AddDailyCoins() {
  int day = 0;
  switch (WhatIsDue(day)) {
    case Due::Nothing:
      return 0;
    case Due::FirstGift:
      // Without a stored time the series restarts, whatever day was stored.
      day = 0;
      break;
    case Due::DayGift:
      break;
  }
  int amount = daycoins[day];
  Prefs::SetInt(dayKey, day + 1);
  StartTimer();
  return amount;
}

void RCCoins::StartTimer() {
  lasttime = eng::DateTime::Now();
  Prefs::SetString(keyy, lasttime.ToString());
}

eng::TimeSpan RCCoins::GetFromLastTimer() {
  eng::DateTime last;
  switch (ReadLastGift(last)) {
    case Stored::Absent:
      Log::Info("Not saved time..");
      return {};
    case Stored::Unreadable:
      return {};
    case Stored::Read:
      break;
  }
  return eng::DateTime::Now() - last;
}

// The stored number is the highest level paid: after level 5 pays 2000, levels 1 to 5 return 0
// from then on.
int RCCoins::AddLevelCoins(int levelno) {
  if (!Prefs::HasKey(levelkey)) Prefs::SetInt(levelkey, 0);
  if (Prefs::GetInt(levelkey, 0) >= levelno) return 0;
  int amount = 0;
  if (levelno < 1)
    return 0;
  else if (levelno == 1)
    amount = 1000;
  else if (levelno == 2)
    amount = 1500;
  else if (levelno <= 10)
    amount = 2000;
  else
    amount = 2500;
  Prefs::SetInt(levelkey, levelno);
  return amount;
}

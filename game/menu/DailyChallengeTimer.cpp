/*
 * Saves a start time as text in the preferences and works out how much time has passed since then.
 */
#include "game/menu/DailyChallengeTimer.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"

using eng::Log;

ENG_CLASS(DailyChallengeTimer, eng::MonoBehaviour)
ENG_FIELD(remainingTime)
ENG_FIELD(remainingMinutes)
ENG_FIELD(remainingDay)
ENG_FIELD(dailyTime)
ENG_METHOD(StartTimer)
ENG_METHOD(validateDailyChallange)
ENG_END()

void DailyChallengeTimer::Start() { mee = this; }

void DailyChallengeTimer::StartTimer() {
  lasttime = eng::DateTime::Now();
  eng::Prefs::SetString(keyy, lasttime.ToString());
}

// An unreadable text logs its warning and then falls through to the second log line, so a zero
// span does not tell a caller which of the two cases occurred.
eng::TimeSpan DailyChallengeTimer::GetFromLastTimer() {
  if (eng::Prefs::HasKey(keyy)) {
    std::string text = eng::Prefs::GetString(keyy, "");
    eng::DateTime last;
    if (eng::DateTime::TryParse(text, last)) return eng::DateTime::Now() - last;
    Log::Warning("daily challenge: the stored time \"" + text + "\" under " + keyy + " cannot be read", this);
  }
  Log::Info("Not saved time..", this);
  return {};
}

bool DailyChallengeTimer::IsDayChanged() {
  GetFromLastTimer();
  return false;
}

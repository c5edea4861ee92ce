/*
 * Compares a stored gate time with the clock and sets MenuSession::DailyChallangeActive from the
 * result. OnEnable goes through CheckAvailability, which calls ValidateDailyTime only when a
 * readable gate exists. ValidateDailyTime is not a plain query: it can store a new gate, so
 * calling it twice can give two different answers.
 */
#include "game/menu/Daily_New.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"

using eng::Log;

ENG_CLASS(Daily_New, eng::MonoBehaviour)
ENG_FIELD(timeTxt)
ENG_METHOD(ValidateDailyTime)
ENG_METHOD(CheckAvailability)
ENG_END()

bool Daily_New::ReadGate(eng::DateTime& out, std::string* text) {
  if (!PlayerPrefManager::hasKey(PlayerPrefManager::dailyCTime)) return false;
  std::string stored = PlayerPrefManager::getStrVal(PlayerPrefManager::dailyCTime, "");
  // The text is handed out before it is parsed, so the caller can log it even when it is
  // unreadable. Without a stored key it is left untouched.
  if (text) *text = stored;
  if (stored.empty()) return false;  // an empty text is no gate
  if (eng::DateTime::TryParse(stored, out)) return true;
  Log::Warning("daily challenge: the stored gate time \"" + stored + "\" cannot be read; there is no gate");
  return false;
}

std::string Daily_New::CountdownText(eng::TimeSpan span) {
  return std::to_string(span.Hours()) + ":" + std::to_string(span.Minutes()) + ":" + std::to_string(span.Seconds());
}

std::string Daily_New::SpanText(eng::TimeSpan span) {
  long long ms = span.WholeMilliseconds();
  // The sign is split off first, so that the divisions and remainders below work on a positive
  // number. A span of 93784 seconds gives "1.02:03:04".
  bool negative = ms < 0;
  long long s = std::llabs(ms) / 1000;
  char buf[64];
  long long days = s / 86400;
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, s / 3600 % 24, s / 60 % 60,
                  s % 60);
  else
    std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", negative ? "-" : "", s / 3600 % 24, s / 60 % 60, s % 60);
  return buf;
}

void Daily_New::OnEnable() { CheckAvailability(); }

void Daily_New::ValidateDailyTime() {
  eng::DateTime now = eng::DateTime::Now();
  eng::DateTime gate;
  // Without a gate a new one is stored a day ahead, so the time left is positive and the challenge
  // ends up closed.
  if (!ReadGate(gate)) {
    gate = now.AddDays(1);
    PlayerPrefManager::setStrVal(PlayerPrefManager::dailyCTime, gate.ToString());
  }
  remainingTime = gate - now;
  Log::Info(" remainig time span " + SpanText(remainingTime) + " Days" + std::to_string(remainingTime.Days()) +
                " hrs " + std::to_string(remainingTime.TotalHours()),
            this);
  // The next gate counts from now and not from the old gate: one due at 10:00 but checked at 15:00
  // moves to 15:00 the next day. A second call soon after therefore closes the challenge.
  if (remainingTime.TotalHours() <= 0) {
    MenuSession::DailyChallangeActive = true;
    PlayerPrefManager::setStrVal(PlayerPrefManager::dailyCTime, now.AddDays(1).ToString());
  } else {
    MenuSession::DailyChallangeActive = false;
    if (eng::Text* t = timeTxt.Get()) t->text = CountdownText(remainingTime);
    if (!PlayerPrefManager::hasKey(PlayerPrefManager::Editor_levelsplayed))
      PlayerPrefManager::setIntVal(PlayerPrefManager::Editor_levelsplayed, 1);
  }
}

void Daily_New::CheckAvailability() {
  std::string text;
  eng::DateTime gate;
  bool readable = ReadGate(gate, &text);
  Log::Info("---  " + text, this);
  // ValidateDailyTime must not run without a gate, because it would store one and close a
  // challenge that has not been played.
  if (readable)
    ValidateDailyTime();
  else
    MenuSession::DailyChallangeActive = true;
}

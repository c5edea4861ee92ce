/*
 * Implements calendar time as one count of milliseconds since 0001-01-01, converting to and from
 * calendar fields through the chrono calendar types. Fields are validated before they are turned
 * into a count, and sums are clamped to the calendar, so the getters can use plain division and
 * remainder. Fractional amounts pass through one rounding helper before they become spans or are
 * added to a date. The current time comes from a replaceable clock guarded by a mutex, or from the
 * system's local time when none is set.
 */
#include "engine/io/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kEpoch{chr::year{1} / chr::January / 1};
// The last millisecond of 9999-12-31: whole days up to that date, plus one day, less 1, which is
// 315537897599999.
constexpr std::int64_t kMaxMs =
    (chr::sys_days{chr::year{9999} / chr::December / 31} - kEpoch).count() * TimeSpan::kMsPerDay + TimeSpan::kMsPerDay -
    1;

// Needs a count of zero or more: division truncates toward zero, so a negative count would land on
// the wrong day.
chr::year_month_day CivilDate(std::int64_t ms) {
  return chr::year_month_day{kEpoch + chr::days{ms / TimeSpan::kMsPerDay}};
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int ms) {
  // Range-check first: the calendar types keep only a byte, so 257 would pass as day 1.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (ms < 0 || ms > 999) return false;
  // The checks above let 31 through for any month; ok() applies month lengths and leap years, so
  // 2023-02-29 fails and 2024-02-29 passes.
  return chr::year_month_day{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                             chr::day{static_cast<unsigned>(day)}}
      .ok();
}

// The fields must have passed ValidFields. For example, 0001-01-02 01:00:00 is 1 day plus 1 hour,
// 86400000 + 3600000 = 90000000.
std::int64_t ToMs(int year, int month, int day, int hour, int minute, int second, int ms) {
  chr::sys_days d{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)}};
  return (d - kEpoch).count() * TimeSpan::kMsPerDay + hour * TimeSpan::kMsPerHour + minute * TimeSpan::kMsPerMinute +
         second * TimeSpan::kMsPerSecond + ms;
}

// Rounds a count of some unit to whole milliseconds; false for NaN and infinities.
bool ToMilliseconds(double amount, double msPerUnit, std::int64_t& out) {
  if (!std::isfinite(amount)) return false;
  // Halves round away from zero, so 0.5 ms becomes 1 and -0.5 ms becomes -1. A product too large
  // for a double becomes infinite and is caught by the clamp below.
  double ms = std::round(amount * msPerUnit);
  // Anything beyond ± the whole calendar range clamps the same way, so cap before converting.
  const double limit = static_cast<double>(kMaxMs) + 1;
  // The limit is one more than the largest count, so a capped amount added to any valid date still
  // falls outside the range, and Add logs and clamps it.
  out = static_cast<std::int64_t>(std::clamp(ms, -limit, limit));
  return true;
}

// Shared by the From functions; what is the name of the calling function, used in the warning.
TimeSpan SpanOf(double amount, double msPerUnit, const char* what) {
  std::int64_t ms = 0;
  if (!ToMilliseconds(amount, msPerUnit, ms)) {
    Log::Warning(std::string("TimeSpan::") + what + ": not a finite number, using 0");
    return {};
  }
  return TimeSpan::FromWholeMilliseconds(ms);
}

struct ClockState {
  std::mutex mutex;
  std::function<DateTime()> clock;
};

// The state is created on first use, so a clock can be set even during static initialisation
// elsewhere.
ClockState& Clock() {
  static ClockState state;
  return state;
}

}  // namespace

// FromDays(1.5) is 1.5 * 86400000 = 129600000 ms.
TimeSpan TimeSpan::FromDays(double v) { return SpanOf(v, kMsPerDay, "FromDays"); }
TimeSpan TimeSpan::FromHours(double v) { return SpanOf(v, kMsPerHour, "FromHours"); }
TimeSpan TimeSpan::FromMinutes(double v) { return SpanOf(v, kMsPerMinute, "FromMinutes"); }
TimeSpan TimeSpan::FromSeconds(double v) { return SpanOf(v, kMsPerSecond, "FromSeconds"); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return SpanOf(v, 1, "FromMilliseconds"); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!ValidFields(year, month, day, hour, minute, second, millisecond)) {
    char text[96];
    std::snprintf(text, sizeof text, "DateTime: %d-%d-%d %d:%d:%d.%d is not a valid date-time, using 0001-01-01", year,
                  month, day, hour, minute, second, millisecond);
    Log::Warning(text);
    // ms_ keeps its initial 0, which is 0001-01-01 00:00:00.
    return;
  }
  ms_ = ToMs(year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::FromMs(std::int64_t ms) {
  DateTime d;
  d.ms_ = ms;
  return d;
}

DateTime DateTime::MinValue() { return {}; }
DateTime DateTime::MaxValue() { return FromMs(kMaxMs); }

DateTime DateTime::Now() {
  std::function<DateTime()> clock;
  {
    ClockState& s = Clock();
    std::lock_guard lock(s.mutex);
    // The function is copied under the lock and called after it is released, so a test clock may
    // itself call SetClock without deadlocking on this non-recursive mutex.
    clock = s.clock;
  }
  if (clock) return clock();

  auto now = chr::system_clock::now();
  std::time_t t = chr::system_clock::to_time_t(now);
  // to_time_t may round up; take the milliseconds from the same whole second it reports.
  auto sinceSecond = chr::duration_cast<chr::milliseconds>(now - chr::system_clock::from_time_t(t)).count();
  // If 10.7 s was reported as 11, the difference is -300 ms; stepping back one second gives 10 s
  // and 700 ms.
  if (sinceSecond < 0) {
    --t;
    sinceSecond += 1000;
  }
  std::tm local{};
  if (!localtime_r(&t, &local)) {
    Log::Error("DateTime::Now: the local time is unavailable");
    return {};
  }
  // A leap second (tm_sec 60) is shown as the last ordinary second.
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  std::min(local.tm_sec, 59), static_cast<int>(sinceSecond));
}

void DateTime::SetClock(std::function<DateTime()> clock) {
  ClockState& s = Clock();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(clock);
}

void DateTime::ResetClock() { SetClock(nullptr); }

int DateTime::Year() const { return static_cast<int>(CivilDate(ms_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ms_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ms_).day())); }
// The remainder drops whole days and the division drops smaller units: 90000000 leaves 3600000,
// which is hour 1. The getters below follow the same pattern one unit down.
int DateTime::Hour() const { return static_cast<int>(ms_ % TimeSpan::kMsPerDay / TimeSpan::kMsPerHour); }
int DateTime::Minute() const { return static_cast<int>(ms_ % TimeSpan::kMsPerHour / TimeSpan::kMsPerMinute); }
int DateTime::Second() const { return static_cast<int>(ms_ % TimeSpan::kMsPerMinute / TimeSpan::kMsPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ % TimeSpan::kMsPerSecond); }

int DateTime::DayOfWeek() const {
  // c_encoding counts from Sunday as 0; day 0 of this calendar, 0001-01-01, is a Monday and gives
  // 1.
  return static_cast<int>(chr::weekday{kEpoch + chr::days{ms_ / TimeSpan::kMsPerDay}}.c_encoding());
}

// Removing the part of the count within the day leaves midnight.
DateTime DateTime::Date() const { return FromMs(ms_ - ms_ % TimeSpan::kMsPerDay); }

DateTime DateTime::Add(TimeSpan span) const {
  std::int64_t ms = ms_ + span.WholeMilliseconds();
  if (ms < 0 || ms > kMaxMs) {
    Log::Warning("DateTime: result is outside 0001-01-01..9999-12-31, clamped");
    ms = std::clamp<std::int64_t>(ms, 0, kMaxMs);
  }
  return FromMs(ms);
}

namespace {
// Differs from SpanOf in its fallback: a non-finite amount returns the date unchanged. The amount
// is rounded before the addition, so AddDays(0.5) adds exactly 43200000 ms.
DateTime AddUnits(const DateTime& d, double amount, double msPerUnit, const char* what) {
  std::int64_t ms = 0;
  if (!ToMilliseconds(amount, msPerUnit, ms)) {
    Log::Warning(std::string("DateTime::") + what + ": not a finite number, unchanged");
    return d;
  }
  return d.Add(TimeSpan::FromWholeMilliseconds(ms));
}
}  // namespace

DateTime DateTime::AddDays(double v) const { return AddUnits(*this, v, TimeSpan::kMsPerDay, "AddDays"); }
DateTime DateTime::AddHours(double v) const { return AddUnits(*this, v, TimeSpan::kMsPerHour, "AddHours"); }
DateTime DateTime::AddMinutes(double v) const { return AddUnits(*this, v, TimeSpan::kMsPerMinute, "AddMinutes"); }
DateTime DateTime::AddSeconds(double v) const { return AddUnits(*this, v, TimeSpan::kMsPerSecond, "AddSeconds"); }

std::string DateTime::ToString() const {
  chr::year_month_day date = CivilDate(ms_);
  char text[32];
  // Zero padding makes the result 19 characters long, the exact length TryParse requires; a round
  // trip through both loses the milliseconds.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(), Minute(), Second());
  return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
  // yyyy-MM-dd HH:mm:ss
  constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
  // Equal length is checked first, so both strings can be indexed together in the loop.
  if (text.size() != kPattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A d in the pattern stands for one digit; other characters must match literally, so a T
    // between date and time is refused.
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  auto field = [&](size_t at, size_t len) {
    int v = 0;
    // The loop above has verified these positions as digits, so no check is needed: "2024" builds
    // up as 2, 20, 202, 2024.
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  // The pattern checks shape only; "2023-13-01 00:00:00" gets this far and fails on its month.
  if (!ValidFields(year, month, day, hour, minute, second, 0)) return false;
  out.ms_ = ToMs(year, month, day, hour, minute, second, 0);
  return true;
}

}  // namespace eng

#pragma once
// Local date and time on the wall clock, and spans between them.
//
// A DateTime is a civil (calendar) date-time with millisecond resolution, years 0001..9999. All
// arithmetic is wall-clock arithmetic: adding 24 hours always lands on the same clock time the
// next day, and a − b counts calendar seconds, whatever daylight-saving changes happen between
// them. There is no time zone inside a value; Now() reads the local clock.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// A signed length of time, millisecond resolution.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;

  // Rounded to the nearest millisecond and limited to the length of the calendar (0001..9999);
  // non-finite input logs a warning and gives a zero span.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan FromWholeMilliseconds(std::int64_t ms) { return TimeSpan(ms); }

  // Components, each truncated toward zero and carrying the span's sign:
  // −90 s is Minutes() −1, Seconds() −30. Hours() is 0..±23, Minutes() and Seconds() 0..±59.
  int Days() const { return static_cast<int>(ms_ / kMsPerDay); }
  int Hours() const { return static_cast<int>(ms_ / kMsPerHour % 24); }
  int Minutes() const { return static_cast<int>(ms_ / kMsPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ms_ / kMsPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ms_ % kMsPerSecond); }

  // The whole span in one unit, with fractions.
  double TotalDays() const { return static_cast<double>(ms_) / kMsPerDay; }
  double TotalHours() const { return static_cast<double>(ms_) / kMsPerHour; }
  double TotalMinutes() const { return static_cast<double>(ms_) / kMsPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ms_) / kMsPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ms_); }
  constexpr std::int64_t WholeMilliseconds() const { return ms_; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms_ + o.ms_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms_ - o.ms_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  static constexpr std::int64_t kMsPerSecond = 1000;
  static constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
  static constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
  static constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

 private:
  constexpr explicit TimeSpan(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;
};

class DateTime {
 public:
  // 0001-01-01 00:00:00, the smallest value.
  constexpr DateTime() = default;
  // Month 1..12, day 1..days in that month, hour 0..23, minute and second 0..59. A field out of
  // range logs a warning and gives the default value.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static DateTime MinValue();  // 0001-01-01 00:00:00.000
  static DateTime MaxValue();  // 9999-12-31 23:59:59.999

  // The local time now, or the test clock's answer while one is set.
  static DateTime Now();
  // Replaces the clock Now() reads (tests); an empty function is the same as ResetClock().
  static void SetClock(std::function<DateTime()> clock);
  static void ResetClock();

  int Year() const;
  int Month() const;   // 1..12
  int Day() const;     // 1..31
  int Hour() const;    // 0..23
  int Minute() const;  // 0..59
  int Second() const;  // 0..59
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
  DateTime Date() const;  // the same day at 00:00:00

  // Wall-clock arithmetic, returning a new value; fractions are rounded to the millisecond. A
  // result outside 0001..9999 is clamped and logged; non-finite input logs and changes nothing.
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime Add(TimeSpan span) const;

  // "yyyy-MM-dd HH:mm:ss" (milliseconds are not written).
  std::string ToString() const;
  // Accepts exactly "yyyy-MM-dd HH:mm:ss" with a real calendar date and in-range clock fields;
  // anything else returns false and leaves `out` untouched.
  static bool TryParse(std::string_view text, DateTime& out);

  TimeSpan operator-(const DateTime& o) const { return TimeSpan::FromWholeMilliseconds(ms_ - o.ms_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  static DateTime FromMs(std::int64_t ms);
  std::int64_t ms_ = 0;  // milliseconds since 0001-01-01 00:00:00 wall time
};

}  // namespace eng

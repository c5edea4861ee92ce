/*
 * Checks the date-time and time-span types through tables of inputs and expected results, mostly
 * comparing both the printed text and the value itself. Rows are parsed from text, moved by an
 * amount in one unit, and subtracted again, so parsing, arithmetic and printing check one another.
 * Cases for bad input capture the log and count warnings as well as looking at the value returned.
 * The clock tests change process-wide state, the clock function and the TZ variable, and therefore
 * run in a fixture with its own teardown.
 */
#include "engine/io/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.h"

namespace eng {

// GoogleTest finds PrintTo by argument-dependent lookup, which searches eng but not the unnamed
// namespace inside it, so these two must stay out here. The milliseconds are added because
// ToString stops at whole seconds: two values 250 ms apart would otherwise print alike in a
// failure message.
static void PrintTo(const DateTime& d, std::ostream* os) { *os << d.ToString() << '.' << d.Millisecond(); }
static void PrintTo(const TimeSpan& s, std::ostream* os) { *os << s.WholeMilliseconds() << " ms"; }

namespace {

// A failed parse is recorded but doesn't end the test; the caller then goes on with whatever d
// holds.
DateTime Parsed(std::string_view text) {
  DateTime d;
  EXPECT_TRUE(DateTime::TryParse(text, d)) << text;
  return d;
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroWithTheSpansSign) {
  struct Row {
    double seconds;
    int days, hours, minutes, secs;
  };
  // Components drop the fraction toward zero, so -1.5 s gives -1 second where flooring would give
  // -2. The last row is -176401 s: two days take 172800, leaving 3601, which is 1 hour, 0 minutes
  // and 1 second, each with the minus sign.
  const Row rows[] = {
      {-90, 0, 0, -1, -30}, {90, 0, 0, 1, 30},        {-1.5, 0, 0, 0, -1},
      {1.999, 0, 0, 0, 1},  {-0.4, 0, 0, 0, 0},       {86399, 0, 23, 59, 59},
      {86400, 1, 0, 0, 0},  {-90061, -1, -1, -1, -1}, {-3600 * 49 - 1, -2, -1, 0, -1},
  };
  const DateTime base(2024, 3, 10, 12, 0, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seconds);
    // The same span made directly and as the difference of two date-times.
    for (TimeSpan span : {TimeSpan::FromSeconds(r.seconds), base.AddSeconds(r.seconds) - base}) {
      EXPECT_EQ(span.Days(), r.days);
      EXPECT_EQ(span.Hours(), r.hours);
      EXPECT_EQ(span.Minutes(), r.minutes);
      EXPECT_EQ(span.Seconds(), r.secs);
      // The totals keep what the components drop: for -0.4 s all four components are 0, yet
      // TotalSeconds is still -0.4.
      EXPECT_DOUBLE_EQ(span.TotalSeconds(), r.seconds);
      EXPECT_DOUBLE_EQ(span.TotalMinutes(), r.seconds / 60);
      EXPECT_DOUBLE_EQ(span.TotalHours(), r.seconds / 3600);
      EXPECT_DOUBLE_EQ(span.TotalDays(), r.seconds / 86400);
    }
  }
}

TEST(TimeSpanTest, UnitConstructorsAgreeAndNonFiniteIsZero) {
  EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan::FromHours(36));
  EXPECT_EQ(TimeSpan::FromHours(-0.5), TimeSpan::FromMinutes(-30));
  EXPECT_EQ(TimeSpan::FromMinutes(2), TimeSpan::FromSeconds(120));
  EXPECT_EQ(TimeSpan::FromSeconds(0.25), TimeSpan::FromMilliseconds(250));
  EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan());

  // Must exist before the two calls below, whose warnings it counts: one for the NaN and one for
  // the infinity.
  LogCapture log;
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
  EXPECT_EQ(TimeSpan::FromDays(std::numeric_limits<double>::infinity()), TimeSpan());
  EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite number"), 2);
}

TEST(DateTimeTest, ArithmeticCrossesMonthAndYearEnds) {
  struct Row {
    const char* from;
    char unit;  // d, h, m, s
    double amount;
    const char* expected;
  };
  const Row rows[] = {
      {"2023-12-31 23:30:00", 'd', 1, "2024-01-01 23:30:00"},
      {"2024-01-01 00:10:00", 'h', -1, "2023-12-31 23:10:00"},
      {"2024-02-28 08:00:00", 'd', 1, "2024-02-29 08:00:00"},  // leap year
      {"2023-02-28 08:00:00", 'd', 1, "2023-03-01 08:00:00"},
      {"2000-02-28 00:00:00", 'd', 1, "2000-02-29 00:00:00"},  // divisible by 400
      {"1900-02-28 00:00:00", 'd', 1, "1900-03-01 00:00:00"},  // divisible by 100 only
      {"2024-03-01 06:00:00", 'd', -1, "2024-02-29 06:00:00"},
      {"2024-01-31 18:00:00", 'd', 0.5, "2024-02-01 06:00:00"},
      {"2023-01-01 00:00:00", 'd', 365, "2024-01-01 00:00:00"},
      {"2024-01-01 00:00:00", 'd', 366, "2025-01-01 00:00:00"},
      {"2024-04-30 23:59:30", 'm', 1, "2024-05-01 00:00:30"},
      {"2024-12-31 23:59:59", 's', 1, "2025-01-01 00:00:00"},
      // Wall clock: a day is always 24 clock hours, even across a daylight-saving change.
      {"2024-03-30 02:30:00", 'h', 24, "2024-03-31 02:30:00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " + " + std::to_string(r.amount) + r.unit);
    DateTime from = Parsed(r.from);
    DateTime got = r.unit == 'd'   ? from.AddDays(r.amount)
                   : r.unit == 'h' ? from.AddHours(r.amount)
                   : r.unit == 'm' ? from.AddMinutes(r.amount)
                                   : from.AddSeconds(r.amount);
    EXPECT_EQ(got.ToString(), r.expected);
    // Compares the values too, since equal text would not reveal a stray millisecond.
    EXPECT_EQ(got, Parsed(r.expected));
    EXPECT_EQ(r.amount > 0, got > from);
    const double perUnit = r.unit == 'd' ? 86400 : r.unit == 'h' ? 3600 : r.unit == 'm' ? 60 : 1;
    // The difference must give back the amount that was added, fractions included: half a day is
    // 0.5 * 86400 = 43200 s.
    EXPECT_EQ(got - from, TimeSpan::FromSeconds(r.amount * perUnit));
  }
}

TEST(DateTimeTest, FieldsAndCalendarHelpers) {
  const DateTime d(2024, 2, 29, 13, 45, 7, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 45);
  EXPECT_EQ(d.Second(), 7);
  EXPECT_EQ(d.Millisecond(), 250);
  EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
  EXPECT_EQ(d.Date().ToString(), "2024-02-29 00:00:00");
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // Monday in the proleptic Gregorian calendar
  EXPECT_EQ(d.AddSeconds(0.75).ToString(), "2024-02-29 13:45:08");
}

TEST(DateTimeTest, BadInputLogsAndGivesDefaultsOrClamps) {
  LogCapture log;
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime());
  EXPECT_EQ(DateTime(2024, 1, 257), DateTime());  // would wrap to day 1 in an 8-bit field
  EXPECT_EQ(DateTime(2024, -1, 1), DateTime());
  EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime());
  EXPECT_EQ(log.Count(LogLevel::Warning, "not a valid date-time"), 4);

  const DateTime d(2024, 5, 6, 7, 8, 9);
  // A NaN or infinite amount leaves the date as it was; minus infinity does not run down to
  // MinValue. Finite amounts that overshoot stop at the limit instead, and just those two calls
  // may log "clamped".
  EXPECT_EQ(d.AddDays(std::nan("")), d);
  EXPECT_EQ(d.AddHours(-std::numeric_limits<double>::infinity()), d);
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1e300), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
  EXPECT_EQ(log.Count(LogLevel::Warning, "clamped"), 2);
}

TEST(DateTimeTest, ToStringAndTryParseRoundTrip) {
  // Covers both ends of the range and 2038-01-19 03:14:08, which is 2^31 seconds after 1970 and so
  // one more than a signed 32-bit count can hold.
  for (const char* text : {"2024-02-29 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59", "1970-01-01 00:00:00",
                           "2038-01-19 03:14:08", "2025-06-09 07:05:03"}) {
    DateTime d;
    ASSERT_TRUE(DateTime::TryParse(text, d)) << text;
    EXPECT_EQ(d.ToString(), text);
    DateTime again;
    ASSERT_TRUE(DateTime::TryParse(d.ToString(), again));
    EXPECT_EQ(again, d);
  }
  EXPECT_EQ(DateTime(7, 8, 9, 1, 2, 3).ToString(), "0007-08-09 01:02:03");
}

TEST(DateTimeTest, TryParseRejectsEverythingButTheOneForm) {
  const std::string rejected[] = {
      "",
      "2024-13-01 00:00:00",
      "2024-00-10 00:00:00",
      "2024-02-30 00:00:00",
      "2023-02-29 00:00:00",
      "2024-04-31 00:00:00",
      "2024-01-00 00:00:00",
      "0000-01-01 00:00:00",
      "2024-01-01 24:00:00",
      "2024-01-01 23:60:00",
      "2024-01-01 23:59:60",
      "2024-1-01 00:00:00",
      "2024-01-01T00:00:00",
      "2024/01/01 00:00:00",
      " 2024-01-01 00:00:00",
      "2024-01-01 00:00:00 ",
      "2024-01-01 00:00:00.5",
      "2024-01-01 00:00",
      "2024-01-01",
      "+024-01-01 00:00:00",
      "2024-01-01 00:00:0a",
      "2024-01-01 -1:00:00",
      "２０２４-01-01 00:00:00",
      std::string("2024-01-01 00:00:0\0", 19),
  };
  // TryParse must leave its output alone on failure. This date differs from the rejected ones, so
  // a field written before the error was noticed would show up.
  const DateTime sentinel(2001, 2, 3, 4, 5, 6);
  for (const std::string& text : rejected) {
    DateTime out = sentinel;
    EXPECT_FALSE(DateTime::TryParse(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, sentinel) << '"' << text << '"';
  }
}

class DateTimeClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // A clock set by a test may hold references to that test's locals, as the lambda below does,
    // so it must not stay installed once the body has ended.
    DateTime::ResetClock();
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  void SetTz(const char* tz) {
    // Copied into a string before setenv runs, because the pointer from getenv may not survive a
    // change to the variable.
    if (const char* old = std::getenv("TZ")) savedTz_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  std::optional<std::string> savedTz_;
};

TEST_F(DateTimeClockTest, SetClockReplacesNowUntilReset) {
  const DateTime fixed(2030, 7, 1, 9, 30, 0);
  int calls = 0;
  // The counter goes up before it is used, so the first Now() is one minute past fixed and the
  // second two. The call after ResetClock must leave it at 2.
  DateTime::SetClock([&] {
    ++calls;
    return fixed.AddMinutes(calls);
  });
  EXPECT_EQ(DateTime::Now(), fixed.AddMinutes(1));
  EXPECT_EQ(DateTime::Now() - fixed, TimeSpan::FromMinutes(2));

  DateTime::ResetClock();
  DateTime::Now();
  EXPECT_EQ(calls, 2);
}

TEST_F(DateTimeClockTest, NowIsLocalTime) {
  // A zone five hours east of UTC with no daylight saving, so local = UTC + 5 h exactly.
  SetTz("VLT-5");
  auto civilUtc = [](std::time_t t) {
    std::tm u{};
    gmtime_r(&t, &u);
    // gmtime_r may report second 60 for a leap second, which is brought down to 59 to stay a valid
    // time of day.
    return DateTime(u.tm_year + 1900, u.tm_mon + 1, u.tm_mday, u.tm_hour, u.tm_min, std::min(u.tm_sec, 59));
  };
  std::time_t before = std::time(nullptr);
  DateTime now = DateTime::Now();
  std::time_t after = std::time(nullptr);
  EXPECT_GE(now, civilUtc(before).AddHours(5));
  // std::time drops the fraction, hence the extra second: if now is taken at 10.7 s and after at
  // 10.9 s, after reads 10, and now must be below 11.
  EXPECT_LT(now, civilUtc(after).AddHours(5).AddSeconds(1));
}

}  // namespace
}  // namespace eng

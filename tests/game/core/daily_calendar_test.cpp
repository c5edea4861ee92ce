// The daily coin calendar on an in-memory store and a settable clock: what is due, what is
// stored, and the level coins.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/date_time.h"
#include "engine/io/prefs.h"
#include "game/core/RCCoins.h"

namespace {

using eng::DateTime;
using eng::Prefs;
using eng::TimeSpan;

// Stored times in the tests are written relative to this instant, so the age of a gift is exact to
// the second and does not depend on the machine's clock.
const DateTime kNow(2026, 7, 14, 12, 0, 0);

// The calendar reads its state from Prefs and the time from DateTime, and the fixture replaces
// both: an empty store in memory for each test, and a clock that returns now_. Assigning now_ is
// how a test lets time pass.
class DailyCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    // The clock captures this fixture, so TearDown has to reset it; a later time query would
    // otherwise read a destroyed object.
    DateTime::SetClock([this] { return now_; });
  }
  void TearDown() override {
    DateTime::ResetClock();
    Prefs::Close();
  }
  DateTime now_ = kNow;
};

// A stored state, what is due now, and what the store holds after AddDailyCoins.
TEST_F(DailyCalendarTest, WhatIsDueByStoredState) {
  // An empty optional means the key is left out of the store, which is a different state from a
  // stored value.
  struct Row {
    const char* what;
    std::optional<int> bikeDay;       // stored "BikeDay"
    std::optional<std::string> last;  // stored "RCcoins"
    int due;                          // CheckDailyCoins and AddDailyCoins
    int dayAfter;                     // "BikeDay" after AddDailyCoins
    bool timeRewritten;               // "RCcoins" holds now afterwards
    int warnings;                     // per call
  } rows[] = {
      {"fresh install", {}, {}, 1000, 1, true, 0},
      {"10 minutes after the first gift", 1, (kNow - TimeSpan::FromMinutes(10)).ToString(), 0, 1, false, 0},
      {"25 hours after the first gift", 1, (kNow - TimeSpan::FromHours(25)).ToString(), 2000, 2, true, 0},
      {"the same second as the last gift", 1, kNow.ToString(), 0, 1, false, 0},
      {"the same second at day 5", 5, kNow.ToString(), 0, 5, false, 0},
      {"exactly 24 hours", 3, (kNow - TimeSpan::FromHours(24)).ToString(), 3000, 4, true, 0},
      {"one second short of 24 hours", 3, (kNow - TimeSpan::FromSeconds(86399)).ToString(), 0, 3, false, 0},
      {"a week missed pays the next day only", 2, (kNow - TimeSpan::FromDays(7)).ToString(), 2500, 3, true, 0},
      {"day 7 is the last", 7, (kNow - TimeSpan::FromDays(2)).ToString(), 5000, 8, true, 0},
      {"day 8: the calendar is finished", 8, (kNow - TimeSpan::FromDays(30)).ToString(), 0, 8, false, 0},
      {"day 8 without a time", 8, {}, 0, 8, false, 0},
      {"a negative day reads as 0", -4, (kNow - TimeSpan::FromHours(30)).ToString(), 1000, 1, true, 0},
      {"unreadable time: the day's gift, no reset", 4, "yesterday-ish", 3500, 5, true, 1},
      {"a time in another text form", 2, "07/13/2026 11:00:00", 2500, 3, true, 1},
      {"clock set back: the stored time lies ahead", 3, (kNow + TimeSpan::FromHours(20)).ToString(), 0, 3, false, 0},
      {"clock set back by more than a day", 3, (kNow + TimeSpan::FromDays(3)).ToString(), 0, 3, false, 0},
  };
  for (const Row& r : rows) {
    // Each row starts from an empty store, so nothing paid or stored by the row before can decide
    // this one.
    Prefs::DeleteAll();
    if (r.bikeDay) Prefs::SetInt("BikeDay", *r.bikeDay);
    if (r.last) Prefs::SetString("RCcoins", *r.last);
    {
      // A capture per call, in its own scope, keeps the warnings of the check apart from those of
      // the claim.
      eng::LogCapture log;
      EXPECT_EQ(RCCoins::CheckDailyCoins(), r.due) << r.what;
      EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), r.warnings) << r.what << ": CheckDailyCoins";
    }
    // The default -99 is stored by no row, so reading it back proves that the key is still absent.
    // The check must leave the state alone, or the claim below would no longer find the same
    // amount due.
    EXPECT_EQ(Prefs::GetInt("BikeDay", -99), r.bikeDay.value_or(-99)) << r.what << ": the check stores nothing";
    EXPECT_EQ(Prefs::HasKey("RCcoins"), r.last.has_value()) << r.what << ": the check stores nothing";
    {
      eng::LogCapture log;
      EXPECT_EQ(RCCoins::AddDailyCoins(), r.due) << r.what;
      EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), r.warnings) << r.what << ": AddDailyCoins";
    }
    // The day moves on only with a payment. For example day 3 with a gift exactly 24 hours old
    // pays 3000 and becomes day 4, while at 86399 seconds it pays 0 and stays 3.
    EXPECT_EQ(RCCoins::GetCurrentDay(), r.dayAfter) << r.what;
    // Only a paid claim restarts the 24 hours. If an early claim rewrote the time, a player asking
    // too often would push the next gift ahead of them.
    if (r.timeRewritten)
      EXPECT_EQ(Prefs::GetString("RCcoins", ""), kNow.ToString()) << r.what;
    else
      EXPECT_EQ(Prefs::GetString("RCcoins", "absent"), r.last.value_or("absent")) << r.what;
  }
}

// A run of claims over days: the calendar pays each day once, 24 hours after the last gift.
TEST_F(DailyCalendarTest, EightDaysPayOnceEachThenNothing) {
  std::vector<int> paid;
  // Ten rounds for eight gifts: the last two show that the calendar stays finished instead of
  // starting over.
  for (int i = 0; i < 10; ++i) {
    paid.push_back(RCCoins::AddDailyCoins());
    EXPECT_EQ(RCCoins::AddDailyCoins(), 0) << "a second claim in the same second pays nothing";
    // Exactly 24 hours is already enough for the next gift, so each round lands on the edge of the
    // limit.
    now_ = now_.AddHours(24);
  }
  EXPECT_EQ(paid, (std::vector<int>{1000, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 0, 0}));
  EXPECT_EQ(RCCoins::GetCurrentDay(), 8);
}

TEST_F(DailyCalendarTest, TheSpanSinceTheLastGift) {
  eng::LogCapture log;
  // With no stored time the span is zero rather than an error, and a log line tells it apart from
  // a gift taken just now.
  EXPECT_EQ(RCCoins::GetFromLastTimer().WholeMilliseconds(), 0);
  EXPECT_EQ(log.Count("Not saved time.."), 1);
  RCCoins::StartTimer();
  EXPECT_EQ(RCCoins::lasttime, kNow);
  now_ = now_.AddMinutes(90);
  EXPECT_EQ(RCCoins::GetFromLastTimer().TotalMinutes(), 90);
  Prefs::SetString("RCcoins", "garbage");
  // Cleared so that the count below covers only the call that meets the unreadable text.
  log.Clear();
  EXPECT_EQ(RCCoins::GetFromLastTimer().WholeMilliseconds(), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "garbage"), 1);
}

TEST_F(DailyCalendarTest, LevelCoinsArePaidOncePerNewLevel) {
  // The steps share one store and run in order. A level pays only when it is above the highest one
  // stored: going from 1 to 5 pays level 5's 2000 once, and levels 3 and 2 afterwards pay nothing,
  // since 5 stays stored.
  struct Step {
    int level;
    int paid;
    int stored;  // "RLevelCoin" afterwards
  } steps[] = {{1, 1000, 1},   {1, 0, 1},  {5, 2000, 5}, {3, 0, 5},      {2, 0, 5},  {10, 2000, 10},
               {11, 2500, 11}, {0, 0, 11}, {-3, 0, 11},  {40, 2500, 40}, {40, 0, 40}};
  for (const Step& s : steps) {
    EXPECT_EQ(RCCoins::AddLevelCoins(s.level), s.paid) << "level " << s.level;
    EXPECT_EQ(Prefs::GetInt("RLevelCoin", -1), s.stored) << "level " << s.level;
  }
  // Level 2 needs an empty store to show its own 1500, because in the steps above it comes after
  // level 5.
  Prefs::DeleteAll();
  EXPECT_EQ(RCCoins::AddLevelCoins(2), 1500);
  Prefs::DeleteAll();
  EXPECT_EQ(RCCoins::AddLevelCoins(0), 0);
  EXPECT_EQ(Prefs::GetInt("RLevelCoin", -1), 0) << "the key is made at 0 and a level below 1 stores nothing";
}

}  // namespace

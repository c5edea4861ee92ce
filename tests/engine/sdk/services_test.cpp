// The phone-service stand-ins besides ads: game services (sign-in by setting and card, reports
// refused while signed out, game_services.json), the two analytics services and crash reporting
// (one JSON line per event, dependency checks through the queue or on a worker), local and push
// notifications (notifications.json, missed ones dropped at start-up, push registration by
// setting) and the social network (login and share cards, answers by setting). Every answer
// reaches the caller through the main-thread queue on a later frame than its cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/cards.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/game_services.h"
#include "engine/sdk/notifications.h"
#include "engine/sdk/social.h"
#include "engine/sdk/test_control.h"
#include "support/temp_dir.h"

namespace {
using namespace eng;
using namespace eng::sdk;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Runtime::Destroy(); }
  void Start() {
    Runtime::Destroy();
    RuntimeOptions o;
    o.dataDir = dir_.path();
    Runtime::Create(o);
    Runtime::Get().Frame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  nlohmann::json ReadJson(const std::string& name) {
    // A missing file reads as JSON null and a damaged one as a discarded value, so the caller can
    // compare the result without catching an exception.
    std::ifstream in(dir_ / name);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "analytics.jsonl");
    // The parser throws on a bad line here, so a line that is not complete JSON fails the test at
    // once.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The stream is a temporary and closes at the end of the statement, so a Start right after it
  // reads the full text. An existing file is replaced.
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  // A callback that records its answer and checks it came through the queue drain.
  template <typename T>
  struct Answer {
    // Empty until an answer comes, so comparing it with false fails when nothing was answered; a
    // plain bool could not tell the two apart.
    std::optional<T> value;
    // Counted so that a second answer to the same request does not go unnoticed.
    int calls = 0;
    // The function points back at this object, so the Answer must stay in place and alive until
    // the queue has delivered.
    std::function<void(T)> fn() {
      return [this](T v) {
        EXPECT_EQ(Runtime::Get().phase, 6) << "answer outside the queue drain";
        value = v;
        ++calls;
      };
    }
  };

  TempDir dir_;
};

TEST_F(ServicesTest, SettingsSectionsSetEachServicesAnswer) {
  struct Row {
    std::string file;
    SignInAnswer signIn;
    PushAnswer push;
    SocialAnswer social;
    std::string warning;
  };
  // Each key stands alone: with "signIn": "maybe" and "push": "fail", sign-in keeps its default
  // with a warning while push still takes fail. The truncated last row loses its whole content, so
  // its "fail" does not count.
  const Row rows[] = {
      {"", SignInAnswer::Success, PushAnswer::Token, SocialAnswer::Success, ""},
      {R"({"signIn": "fail", "push": "fail", "socialLogin": "cancel"})", SignInAnswer::Fail, PushAnswer::Fail,
       SocialAnswer::Cancel, ""},
      {R"({"socialLogin": "error", "ads": {"network2": "nofill"}})", SignInAnswer::Success, PushAnswer::Token,
       SocialAnswer::Error, ""},
      {R"({"signIn": "maybe", "push": "fail"})", SignInAnswer::Success, PushAnswer::Fail, SocialAnswer::Success,
       "signIn must be success or fail; it stays success"},
      {R"({"socialLogin": 2})", SignInAnswer::Success, PushAnswer::Token, SocialAnswer::Success,
       "socialLogin must be success, cancel or error"},
      {R"({"signIn": "fail")", SignInAnswer::Success, PushAnswer::Token, SocialAnswer::Success, "not valid JSON"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    std::filesystem::remove(dir_ / "services.json");
    if (!r.file.empty()) WriteFile("services.json", r.file);
    // Created before Start, so that a warning logged during start-up is caught too.
    LogCapture log;
    Start();
    bool signedIn = false;
    game_services::Activate();
    // Silent sign-in puts up no card, so the answer follows from the setting alone.
    game_services::Authenticate(true, [&](bool ok) { signedIn = ok; });
    std::string token, failure;
    push::Register(
        "7C1D4-90F3A", "907315620798", [&](std::string t) { token = t; }, [&](std::string e) { failure = e; });
    Frames(2);
    EXPECT_EQ(signedIn, r.signIn == SignInAnswer::Success);
    // Registration calls exactly one of its two callbacks: a token and no failure, or a failure
    // and no token.
    EXPECT_EQ(token.empty(), r.push == PushAnswer::Fail);
    EXPECT_EQ(failure.empty(), r.push == PushAnswer::Token);
    if (r.warning.empty())
      EXPECT_EQ(log.Count(LogLevel::Warning, "services.json"), 0);
    else
      EXPECT_EQ(log.Count(LogLevel::Warning, r.warning), 1);
    // A successful sign-in is kept in this file and would let the next row start signed in.
    std::filesystem::remove(dir_ / "game_services.json");
  }
}

TEST_F(ServicesTest, SignInFollowsTheSettingAndTheCardAndIsKept) {
  struct Row {
    SignInAnswer setting;
    bool silent;
    const char* button;  // pressed on the interactive card
    bool success;
  };
  // Success needs both sides to agree. Continue with the setting on Fail still fails, and Cancel
  // fails although the setting is Success.
  const Row rows[] = {
      {SignInAnswer::Success, true, nullptr, true},     {SignInAnswer::Fail, true, nullptr, false},
      {SignInAnswer::Success, false, "Continue", true}, {SignInAnswer::Success, false, "Cancel", false},
      {SignInAnswer::Fail, false, "Continue", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.silent ? "silent " : "interactive ") + (r.button ? r.button : ""));
    // Removes what the row before saved, so each row starts signed out.
    std::filesystem::remove(dir_ / "game_services.json");
    Start();
    // Comes after Start, because a start sets the answer anew from services.json or its default.
    TestControl::SetSignIn(r.setting);
    game_services::Configure(true);
    game_services::Activate();
    Answer<bool> answer;
    game_services::Authenticate(r.silent, answer.fn());
    EXPECT_EQ(answer.calls, 0) << "answered inside the call";
    if (!r.silent) {
      Frames(1);
      EXPECT_EQ(TestControl::CardTitle(), "Sign in to game services");
      EXPECT_EQ(answer.calls, 0) << "answered before the card";
      ASSERT_TRUE(TestControl::PressCardButton(r.button));
    }
    Frames(2);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.value, r.success);
    EXPECT_EQ(game_services::IsAuthenticated(), r.success);
    nlohmann::json kept = ReadJson("game_services.json");
    // The null test has to come first, as value() throws on a JSON null. A missing file and a
    // stored false both count as not signed in.
    EXPECT_EQ(!kept.is_null() && kept.value("signedIn", false), r.success);
    // The next run starts signed in only after a success.
    Start();
    game_services::Activate();
    EXPECT_EQ(game_services::IsAuthenticated(), r.success);
  }
}

TEST_F(ServicesTest, ReportsFailWhileSignedOutAndAreKeptWhenSignedIn) {
  game_services::Activate();
  TestControl::SetSignIn(SignInAnswer::Fail);
  // A null callback is accepted here; the result is read from the later calls instead.
  game_services::Authenticate(true, nullptr);
  Frames(2);
  Answer<bool> score, achievement;
  game_services::ReportScore(900, "Tm3tDm0SlHjfCo6iRw", score.fn());
  game_services::ReportProgress("Tm6uPw9WoEvlPo5fCe", 100, achievement.fn());
  EXPECT_EQ(score.calls + achievement.calls, 0);
  Frames(2);
  // A refused report is still answered, with false and through the queue, and nothing of it is
  // stored.
  EXPECT_EQ(score.value, false);
  EXPECT_EQ(achievement.value, false);
  EXPECT_EQ(game_services::BestScore(), 0);
  EXPECT_TRUE(game_services::UnlockedIds().empty());
  EXPECT_FALSE(game_services::ShowLeaderboardUI());
  EXPECT_FALSE(game_services::ShowAchievementsUI());
  EXPECT_FALSE(Cards::AnyShown());

  TestControl::SetSignIn(SignInAnswer::Success);
  game_services::Authenticate(true, nullptr);
  Frames(2);
  // The scores are sent out of order on purpose: the best must come out as 1200, the highest, and
  // not 700, the last.
  for (long long s : {500LL, 1200LL, 700LL}) game_services::ReportScore(s, "Tm3tDm0SlHjfCo6iRw", score.fn());
  game_services::ReportProgress("Tm6uPw9WoEvlPo5fCe", 100, achievement.fn());
  // Progress of 50 is accepted but does not unlock, so only the achievement reported at 100 is in
  // the list after the restart.
  game_services::ReportProgress("Tm4pZr8WdLqhVu2nKd", 50, nullptr);
  Frames(2);
  EXPECT_EQ(score.value, true);
  EXPECT_EQ(achievement.value, true);
  Start();  // kept across runs
  game_services::Activate();
  EXPECT_EQ(game_services::BestScore(), 1200);
  EXPECT_EQ(game_services::UnlockedIds(), std::vector<std::string>{"Tm6uPw9WoEvlPo5fCe"});
  ASSERT_TRUE(game_services::ShowLeaderboardUI());
  EXPECT_EQ(TestControl::CardTitle(), "Leaderboard");
  // Only one card can be up at a time; the same call succeeds once the leaderboard is closed.
  EXPECT_FALSE(game_services::ShowAchievementsUI()) << "a second card over the first";
  ASSERT_TRUE(TestControl::PressCardButton("Close"));
  ASSERT_TRUE(game_services::ShowAchievementsUI());
  EXPECT_EQ(TestControl::CardTitle(), "Achievements");
}

TEST_F(ServicesTest, IdsKeysAndTokensReachLogsOnlyAsTheirLastFourCharacters) {
  LogCapture log;
  game_services::Activate();
  game_services::SetDefaultLeaderboard("Tm3tDm0SlHjfCo6iRw");
  game_services::Authenticate(true, nullptr);
  Frames(2);
  game_services::ReportScore(10, "Tm3tDm0SlHjfCo6iRw", nullptr);
  game_services::ReportProgress("Tm6uPw9WoEvlPo5fCe", 100, nullptr);
  analytics::Initialize(analytics::kFirst, "SECRETKEY-ABCD1234");
  push::Register("7C1D4-90F3A", "907315620798", nullptr, nullptr);
  Frames(2);
  for (const char* whole :
       {"Tm3tDm0SlHjfCo6iRw", "Tm6uPw9WoEvlPo5fCe", "SECRETKEY-ABCD1234", "7C1D4-90F3A", "907315620798"})
    EXPECT_EQ(log.Count(whole), 0) << whole;
  for (const char* tail : {"nKx", "nKc", "1234", "0F3A", "0798"}) EXPECT_GE(log.Count(tail), 1) << tail;
}

TEST_F(ServicesTest, ADamagedGameServicesFileIsMovedAsideAndReadsSignedOut) {
  // Cut off in the middle, so it does not parse. SetUp has already started a runtime, so the file
  // counts from the Start below.
  WriteFile("game_services.json", R"({"signedIn": true, "bestScore": )");
  LogCapture log;
  Start();
  game_services::Activate();
  EXPECT_FALSE(game_services::IsAuthenticated());
  EXPECT_EQ(log.Count(LogLevel::Warning, "game_services.json"), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "game_services.json.damaged"));
  // This one parses but holds wrong types. Each field falls back by itself: "yes" reads as signed
  // out, 4.5 as a best score of 0, and of the list only the string "a" is kept.
  WriteFile("game_services.json", R"({"signedIn": "yes", "bestScore": 4.5, "unlocked": ["a", 3]})");
  Start();
  game_services::Activate();
  EXPECT_FALSE(game_services::IsAuthenticated());
  EXPECT_EQ(game_services::BestScore(), 0);
  EXPECT_EQ(game_services::UnlockedIds(), std::vector<std::string>{"a"});
}

TEST_F(ServicesTest, EachAnalyticsEventIsOneJsonLine) {
  // Fixes the clock, so that the first line can be compared whole, its time included.
  TestControl::SetWallClock(1'800'000'000.0);
  analytics::Initialize(analytics::kFirst, "KEY-ABCDEFGH1234");
  EXPECT_TRUE(analytics::IsInitialized(analytics::kFirst));
  EXPECT_FALSE(analytics::IsInitialized(analytics::kSecond));
  EXPECT_EQ(analytics::LogEvent(analytics::kFirst, "4-Start"), analytics::RecordStatus::Recorded);
  // The second service was not initialised, yet its event is written too, as the second line
  // shows.
  analytics::LogEvent(analytics::kSecond, "level_start", {{"level_name", "Level4"}, {"content_type", "Level Fail"}});
  analytics::LogTimedEvent(analytics::kFirst, "timed", {{"Status", "Registered"}});
  analytics::EndTimedEvent(analytics::kFirst, "timed");
  analytics::SetUserProperty(analytics::kSecond, "sign_up_method", "Google");
  auto lines = AnalyticsLines();
  // Five calls give five lines: ending a timed event and setting a user property each write a line
  // of their own.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"service", "analytics1"},
                                      {"name", "4-Start"},
                                      {"params", nlohmann::json::object()},
                                      {"time", 1'800'000'000.0}}));
  EXPECT_EQ(lines[1]["params"]["content_type"], "Level Fail");
  EXPECT_EQ(lines[1]["service"], "analytics2");
  EXPECT_EQ(lines[2]["timed"], true);
  // The end of a timed event is marked with the string "true" among its params, whereas "timed" in
  // the line before is a JSON boolean.
  EXPECT_EQ(lines[3]["params"]["ended"], "true");
  EXPECT_EQ(lines[4]["params"]["sign_up_method"], "Google");

  // The new runtime gets default options without the data directory, so the event is answered with
  // NotKept instead of Recorded.
  Runtime::Destroy();
  RuntimeOptions none;
  Runtime::Create(none);
  EXPECT_EQ(analytics::LogEvent(analytics::kFirst, "x"), analytics::RecordStatus::NotKept);
}

TEST_F(ServicesTest, DependencyChecksAnswerThroughTheQueueOrOnAWorker) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available);
    Start();
    TestControl::SetDependenciesAvailable(available);
    Answer<DependencyStatus> status;
    // This service answers through the main-thread queue and needs frames to run; the crash
    // reporting check further down answers on a worker.
    analytics::CheckAndFixDependenciesAsync(status.fn());
    EXPECT_EQ(status.calls, 0);
    Frames(2);
    EXPECT_EQ(status.value, available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);

    std::atomic<bool> done{false};
    // Starts as true, the failing value, so that the check below passes only if the callback
    // really ran on another thread. Both flags are atomic because the worker writes them while
    // this thread reads.
    std::atomic<bool> onMain{true};
    const auto main = std::this_thread::get_id();
    crash_reporting::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      onMain = std::this_thread::get_id() == main;
      if (s == DependencyStatus::Available) crash_reporting::TakeDefaultInstance();
      // Set last: once the waiting loop sees it, the thread check and TakeDefaultInstance are
      // finished.
      done = true;
    });
    // Waits at least a second in steps of 2 ms before giving up, so a missing answer fails the
    // test instead of hanging it. No frame runs meanwhile, which shows that this answer does not
    // need the queue.
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(done);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(crash_reporting::Started(), available);
  }
}

TEST_F(ServicesTest, LocalAndPushNotificationsAreKeptApartAndMissedOnesDropAtStartUp) {
  TestControl::SetWallClock(1000.0);
  LogCapture log;
  local_notifications::Send(7, 3 * 3600, "veltrano", " Ride again", {});
  local_notifications::Send(8, 24 * 3600, "veltrano", " Day two", {});
  // The same id replaces the earlier entry, so 7 is now due at 1000 + 172800 = 173800 and the list
  // holds three entries, not four.
  local_notifications::Send(7, 48 * 3600, "veltrano", " Replaced", {});
  push::ScheduleLocalNotification("Come back", 60);
  EXPECT_EQ(log.Count("notification 8 (local) in 86400 s: veltrano:  Day two"), 1);
  auto kept = ScheduledNotifications();
  ASSERT_EQ(kept.size(), 3u);
  // Sorted by due time and not by order of sending: push at 1060, id 8 at 87400, id 7 at 173800.
  EXPECT_EQ(kept[0].source, "push");
  EXPECT_EQ(kept[0].due, 1060.0);
  EXPECT_EQ(kept[1].id, 8);
  EXPECT_EQ(kept[2].text, " Replaced");
  EXPECT_EQ(kept[2].due, 1000.0 + 48 * 3600);
  nlohmann::json file = ReadJson("notifications.json");
  ASSERT_EQ(file["notifications"].size(), 3u);
  EXPECT_EQ(file["notifications"][1],
            (nlohmann::json{
                {"id", 8}, {"due", 1000.0 + 86400}, {"title", "veltrano"}, {"text", " Day two"}, {"source", "local"}}));

  // Despite its name this clears only what push scheduled; the two entries with source "local"
  // stay. CancelAll below is the reverse and leaves the push entry.
  push::ClearLocalNotifications();
  EXPECT_EQ(ScheduledNotifications().size(), 2u);
  push::ScheduleLocalNotification("Come back", 60);
  local_notifications::CancelAll();
  kept = ScheduledNotifications();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].source, "push");

  // Two local ones; the next start is a day later: the one due at 3 h is dropped, 48 h stays.
  push::ClearLocalNotifications();
  local_notifications::Send(1, 3 * 3600, "t", "a");
  local_notifications::Send(2, 48 * 3600, "t", "b");
  Start();
  // Now is 87400. Id 1 was due at 11800 and is dropped as missed, while id 2 is due at 173800 and
  // stays. The clock is set before the list is first read after the start.
  TestControl::SetWallClock(1000.0 + 86400);
  kept = ScheduledNotifications();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, 2);
  EXPECT_EQ(log.Count("1 missed while the game was closed, dropped"), 1);
  // The drop is written back to the file, so the missed entry is not met again at the next start.
  EXPECT_EQ(ReadJson("notifications.json")["notifications"].size(), 1u);
}

TEST_F(ServicesTest, BadNotificationFilesLoseNothing) {
  // The due time of 5e9 lies far in the future, so the good entry is not dropped as missed. It has
  // no source and is accepted all the same; the two entries after it are skipped with a warning
  // each.
  WriteFile("notifications.json", R"({"notifications": [{"id": 1, "due": 5e9, "title": "t", "text": "x"},
                                      {"id": "two"}, 3]})");
  LogCapture log;
  Start();
  EXPECT_EQ(ScheduledNotifications().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "an entry without id, due, title and text skipped"), 2);
  WriteFile("notifications.json", "{\"notifications\": [");
  Start();
  EXPECT_TRUE(ScheduledNotifications().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "notifications.json.damaged"));
}

TEST_F(ServicesTest, SocialLoginAndShareFollowTheCardAndTheSetting) {
  struct Row {
    SocialAnswer setting;
    const char* button;
    bool loggedIn, cancelled, error;
  };
  // The setting counts only after Continue. Cancel on the card gives a cancelled login even when
  // the setting is Success.
  const Row rows[] = {
      {SocialAnswer::Success, "Continue", true, false, false},
      {SocialAnswer::Cancel, "Continue", false, true, false},
      {SocialAnswer::Error, "Continue", false, false, true},
      {SocialAnswer::Success, "Cancel", false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    Start();
    TestControl::SetSocialLogin(r.setting);
    Answer<bool> init;
    // Init's callback takes no argument, so it is wrapped to pass true into the Answer, which
    // brings in the queue check and the call count.
    social::Init([&] { init.fn()(true); });
    EXPECT_EQ(init.calls, 0);
    Frames(2);
    EXPECT_EQ(init.calls, 1);
    EXPECT_TRUE(social::IsInitialized());
    Answer<social::LoginResult> login;
    ASSERT_TRUE(social::LogInWithReadPermissions({"public_profile", "email"}, login.fn()));
    EXPECT_EQ(TestControl::CardTitle(), "Log in to the social network");
    ASSERT_TRUE(TestControl::PressCardButton(r.button));
    EXPECT_EQ(login.calls, 0);
    Frames(2);
    // Must stop the test when it fails, because the lines below dereference the optional value.
    ASSERT_EQ(login.calls, 1);
    EXPECT_EQ(social::IsLoggedIn(), r.loggedIn);
    EXPECT_EQ(login.value->cancelled, r.cancelled);
    EXPECT_EQ(!login.value->error.empty(), r.error);
    // Both permissions asked for are granted on success, and none otherwise.
    EXPECT_EQ(login.value->granted.size(), r.loggedIn ? 2u : 0u);
    // Takes effect inside the call, without a frame, and clears the granted permissions along with
    // the login.
    social::LogOut();
    EXPECT_FALSE(social::IsLoggedIn());
    EXPECT_TRUE(social::GrantedPermissions().empty());

    // Sharing comes after the logout, so it has to work without a login.
    for (const char* press : {"Share", "Cancel"}) {
      Answer<social::ShareResult> share;
      ASSERT_TRUE(social::ShareLink("https://example.com/veltrano", "", "", share.fn()));
      EXPECT_EQ(TestControl::CardTitle(), "Share a link");
      ASSERT_TRUE(TestControl::PressCardButton(press));
      Frames(2);
      ASSERT_EQ(share.calls, 1);
      const bool cancel = std::string(press) == "Cancel";
      EXPECT_EQ(share.value->cancelled, cancel);
      // Cancel on the card wins over an Error setting. A Cancel setting applies to the login only:
      // pressing Share under it gives neither a cancel nor an error.
      EXPECT_EQ(!share.value->error.empty(), !cancel && r.setting == SocialAnswer::Error);
      EXPECT_TRUE(share.value->postId.empty());
    }
  }
}

}  // namespace

// The hub's service components on the hub object: the two analytics services' level events from
// the pages' buttons, crash reporting, the game-services client (sign-in paths, achievements at
// configured levels, signed-out reports dropped, the screens), the notification series and the
// reminder schedule with its pause hook, and social login, share and the event page.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app/backends/sdl/window_state.h"
#include "engine/core/application.h"
#include "engine/platform/cards.h"
#include "engine/platform/open_url.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/game_services.h"
#include "engine/sdk/notifications.h"
#include "engine/sdk/social.h"
#include "engine/sdk/test_control.h"
#include "game/core/MenuSession.h"
#include "game/hub/AnalyticsHandler.h"
#include "game/hub/CrashReportingInit.h"
#include "game/hub/FacebookHandler.h"
#include "game/hub/LevelAnalyticsSetup.h"
#include "game/hub/Notifynow.h"
#include "game/hub/PhpEventHandler.h"
#include "game/hub/PlayServicesHandler.h"
#include "game/hub/PushNotificationsAndroid.h"
#include "game/hub/PushNotificator.h"
#include "game/pages/LevelComplte_Veltrano.h"
#include "game/pages/LevelFail_Veltrano.h"
#include "hub_test_support.h"
#include "support/temp_dir.h"

namespace hubtest {
namespace {

using sdk::TestControl;
using PT = ServicesHub::PageType;
// A fixed clock lets the notification tests compare due times with plain equality: three hours on
// is kNow + 10800 = 1900010800, a whole number that a double holds exactly.
constexpr double kNow = 1'900'000'000.0;  // the wall clock of every run here

// The tests share one pattern: Restart where a new run is wanted, then MakeServices, which builds
// the components and refills the pointers below, then reports to the hub or button calls. The data
// directory stays the same across restarts, so what one run stores is there for the next.
class ServicesTest : public HubTest {
 protected:
  // gtest constructs the fixture before it calls SetUp, so the data directory is chosen before any
  // set-up work reads the options.
  ServicesTest() { options.dataDir = dir_.path(); }
  void TearDown() override {
    // The launcher set by the event-page test captures a local of that test by reference, so it
    // must not outlive the test, even when an assertion ends it early.
    SetUrlLauncherForTests(nullptr);
    HubTest::TearDown();
  }
  // Puts the wall clock back to kNow after the base restart, so that calls made before
  // MakeServices, such as a notification sent by hand, already count from kNow.
  void Restart() {
    HubTest::Restart();
    TestControl::SetWallClock(kNow);
  }
  // The hub object with every service component; `notify` false leaves the series out.
  void MakeServices(bool notify = true, std::vector<std::string> texts = {}) {
    // Repeated here for tests that never call Restart. It has to precede the components, since the
    // series computes its due times as it starts.
    TestControl::SetWallClock(kNow);
    MakeHub();
    GameObject* root = hub->gameObject();
    analytics1 = root->AddComponent<AnalyticsHandler>();
    analytics2 = root->AddComponent<LevelAnalyticsSetup>();
    root->AddComponent<CrashReportingInit>();
    play = root->AddComponent<PlayServicesHandler>();
    if (notify) {
      // Scene-set fields come before Awake: an inactive object holds it back.
      GameObject* n = GameObject::Create("Notify");
      n->SetActive(false);
      series = n->AddComponent<Notifynow>();
      // Without useDefaultTexts an empty `texts` is a case of its own: it replaces the component's
      // list with an empty one.
      if (!useDefaultTexts) series->Allnotificaiontexts = std::move(texts);
      n->SetActive(true);
    }
    pusher = root->AddComponent<PushNotificator>();
    hook = root->AddComponent<PushNotificationsAndroid>();
    social = root->AddComponent<FacebookHandler>();
    events = root->AddComponent<PhpEventHandler>();
    Frames(2);
  }
  // Parses the event file, one JSON object to a line, and keeps the given service's events in file
  // order. A file that does not exist yields an empty list; a malformed line makes the parse throw
  // and fails the test.
  std::vector<nlohmann::json> Lines(const char* service) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["service"] == service) out.push_back(j);
    }
    return out;
  }
  // The first service's level events ("4-Start", …) and the second service's content types.
  std::vector<std::string> LevelEvents1() {
    // The hyphen separates level events from the start-up events that the same service logs in
    // every run; a start-up event with a hyphen in its name would show up in the compared lists.
    std::vector<std::string> out;
    for (auto& j : Lines(sdk::analytics::kFirst))
      if (j["name"].get<std::string>().find('-') != std::string::npos) out.push_back(j["name"]);
    return out;
  }
  // The second service logs start, completion and failure all under the name "level_start"; the
  // content type tells them apart, so that is what is collected.
  std::vector<std::string> LevelEvents2() {
    std::vector<std::string> out;
    for (auto& j : Lines(sdk::analytics::kSecond))
      if (j["name"] == "level_start") {
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The level
        // name ties this helper to tests that play level 4.
        EXPECT_EQ(j["params"]["level_name"], "Level4");
        out.push_back(j["params"]["content_type"]);
      }
    return out;
  }
  // Picks one sender's notifications, "local" for the series and "push" for the push package, in
  // the order the scheduler lists them. Callers index into the result, so they depend on that
  // order.
  std::vector<sdk::ScheduledNotification> Kept(const std::string& source) {
    std::vector<sdk::ScheduledNotification> out;
    for (auto& n : sdk::ScheduledNotifications())
      if (n.source == source) out.push_back(n);
    return out;
  }

  TempDir dir_;
  // Read by MakeServices, so a test sets it before that call.
  bool useDefaultTexts = false;
  // Not owned here. MakeServices assigns these on each call, except `series`, which it leaves
  // untouched when called without notifications.
  AnalyticsHandler* analytics1 = nullptr;
  LevelAnalyticsSetup* analytics2 = nullptr;
  PlayServicesHandler* play = nullptr;
  Notifynow* series = nullptr;
  PushNotificator* pusher = nullptr;
  PushNotificationsAndroid* hook = nullptr;
  FacebookHandler* social = nullptr;
  PhpEventHandler* events = nullptr;
};

// ---- analytics ---------------------------------------------------------------------------------

TEST_F(ServicesTest, LevelEventsOverPageTypeAndLeavingButton) {
  enum Leave { CompleteNext, CompleteHome, CompleteReplay, FailReplay, FailHome, MenuPage };
  struct Row {
    const char* what;
    std::vector<Leave> leaves;  // after one level-4 start each
    std::vector<std::string> first, second;
  };
  // The two services count differently. The first reports a level's start and its completion once
  // per row, but each failure; the second repeats them all. Failing twice thus gives one "4-Start"
  // and two "4-Fail" on the first, but two "Level Start" on the second. Leaving the complete page
  // by replay reports no completion to either.
  const Row rows[] = {
      {"complete, next", {CompleteNext}, {"4-Start", "4-Complete"}, {"Level Start", "Level Complete"}},
      {"complete, home", {CompleteHome}, {"4-Start", "4-Complete"}, {"Level Start", "Level Complete"}},
      {"complete, replay", {CompleteReplay}, {"4-Start"}, {"Level Start"}},
      {"fail, replay then home",
       {FailReplay, FailHome},
       {"4-Start", "4-Fail", "4-Fail"},
       {"Level Start", "Level Fail", "Level Start", "Level Fail"}},
      {"completed twice",
       {CompleteHome, CompleteNext},
       {"4-Start", "4-Complete"},
       {"Level Start", "Level Complete", "Level Start", "Level Complete"}},
      {"menu", {MenuPage}, {"4-Start"}, {"Level Start"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Preferences and event file are cleared before the restart, so the row begins as a first run;
    // with the file kept, the lists below would also contain the earlier rows' events.
    Prefs::DeleteAll();
    std::filesystem::remove(dir_ / "analytics.jsonl");
    Restart();
    MakeServices(false);
    ASSERT_TRUE(analytics2->serviceInitialized);
    // The page buttons take no level argument, so the selected level is set here; it must agree
    // with the 4 passed to RunActions and with the expected names.
    MenuSession::SelectedLevel = 4;
    GameObject* pages = GameObject::Create("Pages");
    auto* complete = pages->AddComponent<LevelComplte_Veltrano>();
    auto* fail = pages->AddComponent<LevelFail_Veltrano>();
    for (Leave leave : r.leaves) {
      // Reported before each leave, so a row with two leaves has two starts.
      hub->RunActions(PT::InGame, 4, 0);  // the level's first frame
      switch (leave) {
        case CompleteNext:
          complete->NextLevel();
          break;
        case CompleteHome:
          complete->GoHome();
          break;
        case CompleteReplay:
          complete->Replay();
          break;
        case FailReplay:
          fail->Replay();
          break;
        case FailHome:
          fail->GoHome();
          break;
        case MenuPage:
          // Goes to the menu without a page button, which must add no level event.
          hub->RunActions(PT::Menu, 4, 0);
          break;
      }
      Frames();
    }
    EXPECT_EQ(LevelEvents1(), r.first);
    EXPECT_EQ(LevelEvents2(), r.second);
  }
}

TEST_F(ServicesTest, StartUpEventsAndFailedDependencyChecks) {
  {
    // The enclosing block ends this capture before the second run opens its own, so each count
    // covers one run.
    LogCapture log;
    MakeServices(false);
    EXPECT_TRUE(sdk::analytics::IsInitialized(sdk::analytics::kFirst));
    EXPECT_TRUE(analytics2->serviceInitialized);
    EXPECT_EQ(LevelAnalyticsSetup::Appname, Application::productName());
    EXPECT_EQ(log.Count("AgentVersion: "), 1);
    auto second = Lines(sdk::analytics::kSecond);
    // ASSERT, because the next line indexes the list.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0]["params"]["sign_up_method"], "Google");
    EXPECT_EQ(Lines(sdk::analytics::kFirst).size(), 3u);  // test event, timed start and end
    // Crash reporting may start after MakeServices has returned, so this polls for up to about a
    // second (500 × 2 ms) and leaves as soon as it has.
    for (int i = 0; i < 500 && !sdk::crash_reporting::Started(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(sdk::crash_reporting::Started());
  }
  Restart();
  // Has to come before MakeServices, during which the components check their dependencies.
  TestControl::SetDependenciesAvailable(false);
  LogCapture log;
  MakeServices(false);
  EXPECT_FALSE(analytics2->serviceInitialized);
  EXPECT_EQ(analytics2->dependencyStatus, sdk::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(log.Count(LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"), 1);
  // Waits for the log line instead of Started(), which stays false on this path. Once the line is
  // there, the final check that reporting has not started cannot pass merely by being early.
  for (int i = 0; i < 500 && log.Count("crash-reporting dependencies") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(log.Count(LogLevel::Error, "Could not resolve all crash-reporting dependencies"), 1);
  EXPECT_FALSE(sdk::crash_reporting::Started());
}

// ---- game services -----------------------------------------------------------------------------

TEST_F(ServicesTest, SignInPaths) {
  struct Row {
    const char* what;
    const char* stored;  // "IsGoogleAuthenticate" before, nullptr for absent
    sdk::SignInAnswer answer;
    const char* press;  // on the sign-in card, nullptr: no card expected
    int session;        // SessionCount; sign-in starts from session 1
    bool signedIn;
    const char* line;
  };
  using A = sdk::SignInAnswer;
  // A stored "true" selects the silent path, which shows no card whether it succeeds or fails;
  // without it the card appears, provided the session count has reached 1.
  const Row rows[] = {
      {"first run, accepted", nullptr, A::Success, "Continue", 1, true, " Signed in!"},
      {"first run, cancelled", nullptr, A::Success, "Cancel", 1, false, "(Zavodadudaz) Sign-in failed..."},
      {"first run, platform fails", nullptr, A::Fail, "Continue", 1, false, "(Zavodadudaz) Sign-in failed..."},
      {"signed in before: silent", "true", A::Success, nullptr, 1, true, " Signed in!"},
      {"signed in before: silent fails", "true", A::Fail, nullptr, 1, false, "(Zavodadudaz) Sign-in failed..."},
      {"before the configured session", nullptr, A::Success, nullptr, 0, false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Prefs::DeleteAll();
    // The saved sign-in state is read at the next start, so an accepted row would otherwise leave
    // the following one signed in.
    std::filesystem::remove(dir_ / "game_services.json");
    if (r.stored) Prefs::SetString("IsGoogleAuthenticate", r.stored);
    Restart();
    MakeServices(false);
    TestControl::SetSignIn(r.answer);
    // Set after MakeServices, so it overrides whatever start-up counted and the row alone decides
    // whether sign-in is due.
    hub->SessionCount = r.session;
    // Opened after start-up, so only lines from the menu report onwards are counted.
    LogCapture log;
    hub->RunActions(PT::Menu, 0, 0);
    Frames();
    if (r.press) {
      EXPECT_EQ(TestControl::CardTitle(), "Sign in to game services");
      ASSERT_TRUE(TestControl::PressCardButton(r.press));
    } else {
      EXPECT_FALSE(Cards::AnyShown());
    }
    Frames(2);
    EXPECT_EQ(sdk::game_services::IsAuthenticated(), r.signedIn);
    // A silent failure does not erase the stored flag: with "true" stored and the sign-in failing,
    // "true" is still expected. Cancelling a first sign-in leaves "false".
    EXPECT_EQ(Prefs::GetString("IsGoogleAuthenticate", "false"), r.signedIn || r.stored ? "true" : "false");
    if (r.line) {
      EXPECT_EQ(log.Count(r.line), 1);
    }
    EXPECT_EQ(log.Count("Google Authenticating in background"), r.stored ? 1 : 0);
    // Tried once per run: another menu report offers nothing more.
    hub->RunActions(PT::Menu, 0, 0);
    Frames(2);
    EXPECT_FALSE(Cards::AnyShown());
  }
}

TEST_F(ServicesTest, InteractiveSignInIsOfferedOncePerRunUntilOneSucceeds) {
  // Five runs over the same stored data, with nothing deleted between them. Each cancel leaves the
  // offer open for the next run; the accepted one stores the flag, so the last two runs expect no
  // card. The vector type is spelled out because a braced list mixing strings and nullptr has no
  // type to deduce.
  for (const char* press : std::vector<const char*>{"Cancel", "Cancel", "Continue", nullptr, nullptr}) {
    SCOPED_TRACE(press ? press : "silent");
    Restart();
    MakeServices(false);
    hub->SessionCount = 1;
    hub->RunActions(PT::Menu, 0, 0);
    Frames();
    if (press) {
      ASSERT_EQ(TestControl::CardTitle(), "Sign in to game services");
      ASSERT_TRUE(TestControl::PressCardButton(press));
    } else {
      EXPECT_FALSE(Cards::AnyShown()) << "signed in before: silent, no card";
    }
    Frames(2);
    hub->RunActions(PT::Menu, 0, 0);
    Frames();
    EXPECT_FALSE(Cards::AnyShown()) << "a second offer in the same run";
  }
  EXPECT_EQ(Prefs::GetString("IsGoogleAuthenticate"), "true");
}

TEST_F(ServicesTest, LeaderboardButtonSignedOutOffersSignInAndShowsNoScreen) {
  MakeServices(false);
  LogCapture log;
  // Signed out, the one call does two things: it logs the refusal and puts up the sign-in card.
  // The same call after signing in shows the leaderboard.
  play->ShowLeaderBoards();
  Frames();
  EXPECT_EQ(TestControl::CardTitle(), "Sign in to game services");
  EXPECT_EQ(log.Count("Cannot show leaderboard: not authenticated"), 1);
  ASSERT_TRUE(TestControl::PressCardButton("Continue"));
  Frames(2);
  play->ShowLeaderBoards();
  EXPECT_EQ(TestControl::CardTitle(), "Leaderboard");
  ASSERT_TRUE(TestControl::PressCardButton("Close"));
  // Asked through the hub rather than the component, so this also covers the hub's route to the
  // game services.
  hub->ShowAchievements();
  EXPECT_EQ(TestControl::CardTitle(), "Achievements");
}

TEST_F(ServicesTest, AchievementsAtConfiguredLevelsAndSignedOutReportsDropped) {
  MakeServices(false);
  // Signed out: completing level 1 with a score reports nothing, and nothing waits for a sign-in.
  hub->RunActions(PT::LCPage, 1, 700);
  Frames(2);
  play->SignIn();
  ASSERT_TRUE(TestControl::PressCardButton("Continue"));
  Frames(2);
  ASSERT_TRUE(sdk::game_services::IsAuthenticated());
  // The level and score reported before signing in must not turn up now: no achievement, and a
  // best score of 0 rather than 700.
  EXPECT_TRUE(sdk::game_services::UnlockedIds().empty());
  EXPECT_EQ(sdk::game_services::BestScore(), 0);

  struct Row {
    std::vector<int> levels;
    int completed;
    std::vector<std::string> unlocked;
  };
  const std::vector<int> kDefault{1, 2, 3, 4, 5, 6, 8, 10, 12, 15};
  // The id goes by the level's position in the list, not by its number. Level 4 is at index 3 in
  // the default list but at index 1 in {1, 4, 4, 9}, so it unlocks the id for index 1. Level 7 is
  // not listed and level 20 sits at index 10, past the last id; both unlock nothing.
  const Row rows[] = {
      {kDefault, 8, {"Tm4pZr8WdLqhVu2nKi"}},           {kDefault, 15, {"Tm4pZr8WdLqhVu2nKm"}}, {kDefault, 7, {}},
      {{1, 4, 4, 9}, 4, {"Tm4pZr8WdLqhVu2nKd"}},        // listed twice: its first position only
      {{1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20}, 20, {}},  // a position without an id
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.completed);
    // Makes the next run start signed in. Opening the file truncates it, which drops the previous
    // row's achievements, and the temporary stream closes at the end of the statement, so the
    // content is on disk before Restart.
    std::ofstream(dir_ / "game_services.json") << R"({"signedIn": true})";
    Restart();
    MakeServices(false);
    play->UnlockAchievementsInLvls = r.levels;
    ASSERT_TRUE(sdk::game_services::IsAuthenticated());
    hub->RunActions(PT::LCPage, r.completed, 0);
    Frames(2);
    EXPECT_EQ(sdk::game_services::UnlockedIds(), r.unlocked);
  }
  // The rows overwrite the list on `play`, so a fresh component is used to check the default.
  EXPECT_EQ(PlayServicesHandler().UnlockAchievementsInLvls, kDefault);
  // Continues the last row's run, which is still signed in, so this time the score is recorded.
  hub->RunActions(PT::LCPage, 3, 1500);
  Frames(2);
  EXPECT_EQ(sdk::game_services::BestScore(), 1500);
  nlohmann::json kept = nlohmann::json::parse(std::ifstream(dir_ / "game_services.json"));
  EXPECT_EQ(kept["bestScore"], 1500);
  EXPECT_EQ(kept["signedIn"], true);
}

// ---- notifications -----------------------------------------------------------------------------

TEST_F(ServicesTest, NotificationSeriesOverTwoStarts) {
  auto texts = [](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("text " + std::to_string(i));
    return out;
  };
  struct Row {
    int texts;
    std::vector<int> firstHours;  // scheduled at the first start
    int index;
    bool stopped;
  };
  // The schedule has nine slots, and texts fill them in order: five texts use the first five
  // hours, while ten use all nine and leave the last text out. Both mark the series as stopped; an
  // empty list schedules nothing and does not.
  const Row rows[] = {
      {5, {3, 24, 48, 72, 120}, 5, true},
      {10, {3, 24, 48, 72, 120, 168, 360, 528, 720}, 9, true},
      {0, {}, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.texts);
    Prefs::DeleteAll();
    std::filesystem::remove(dir_ / "notifications.json");
    Restart();
    // Sent between Restart and MakeServices, so it is pending when the series starts. The count
    // below shows that it gets cancelled, even in the row without texts.
    sdk::local_notifications::Send(42, 600, "old", "left from before");
    MakeServices(true, texts(r.texts));
    auto kept = Kept("local");
    // ASSERT, because the loop uses the same index for both lists.
    ASSERT_EQ(kept.size(), r.firstHours.size()) << "the old one is cancelled first";
    for (size_t i = 0; i < kept.size(); ++i) {
      // For the second entry: 24 × 3600 = 86400 seconds after kNow.
      EXPECT_EQ(kept[i].due, kNow + r.firstHours[i] * 3600.0);
      EXPECT_EQ(kept[i].text, " text " + std::to_string(i));
      EXPECT_EQ(kept[i].title, Application::productName());
      EXPECT_GE(kept[i].id, 0);
    }
    EXPECT_EQ(Prefs::GetInt("Notificationtimerindex", 0), r.index);
    EXPECT_EQ(Prefs::GetInt("Stopnotification", 0), r.stopped ? 1 : 0);

    // The second start: a finished series leaves the first start's notifications alone.
    Restart();
    // Preferences are not cleared this time, so the stored index and stop flag carry over from the
    // first start.
    MakeServices(true, texts(r.texts));
    EXPECT_EQ(Kept("local").size(), r.firstHours.size());
    EXPECT_EQ(Prefs::GetInt("Notificationtimerindex", 0), r.index);
  }
}

TEST_F(ServicesTest, TheDefaultSeriesHasNineTextsAndCompletes) {
  // With this set, MakeServices ignores its empty `texts` argument and the component keeps its own
  // list. Nine texts match the nine slots, so one start completes the series.
  useDefaultTexts = true;
  MakeServices(true);
  EXPECT_EQ(series->Allnotificaiontexts.size(), 9u);
  EXPECT_EQ(Kept("local").size(), 9u);
  EXPECT_EQ(Prefs::GetInt("Stopnotification", 0), 1);
}

TEST_F(ServicesTest, ShowLocalNotificationNewOnlyClearsAtTenSecondsAndSchedulesFiveAtSixty) {
  MakeServices(false);
  // A copy, since the call below shuffles the component's list in place.
  const auto originalList = pusher->localNotifList;
  pusher->ShowLocalNotificationNew(60);
  auto kept = Kept("push");
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].text, "Come and play amazing levels");
  EXPECT_EQ(kept[0].due, kNow + 60);
  std::vector<std::string> shuffled;
  for (int i = 1; i <= 4; ++i) {
    // The first entry is the fixed text at the requested delay; the other four follow at three-day
    // steps, from 259200 seconds after kNow up to twelve days.
    EXPECT_EQ(kept[static_cast<size_t>(i)].due, kNow + i * 3 * 86400.0);
    shuffled.push_back(kept[static_cast<size_t>(i)].text);
    EXPECT_EQ(shuffled.back(), pusher->localNotifList[static_cast<size_t>(i - 1)]) << "the shuffled order is kept";
  }
  // The shuffled order is not predictable, so both lists are sorted; equality then means that each
  // text was used exactly once.
  std::sort(shuffled.begin(), shuffled.end());
  auto sortedOriginal = std::vector<std::string>(originalList.begin(), originalList.end());
  std::sort(sortedOriginal.begin(), sortedOriginal.end());
  EXPECT_EQ(shuffled, sortedOriginal);

  sdk::local_notifications::Send(5, 100, "t", "series");
  // A delay of 10 clears the push package's five and schedules none. The notification sent just
  // above has the source "local" and must survive.
  pusher->ShowLocalNotificationNew(10);
  EXPECT_TRUE(Kept("push").empty());
  EXPECT_EQ(Kept("local").size(), 1u) << "the plug-in's own are not the push package's";
}

TEST_F(ServicesTest, MinimiseAndRestoreDriveThePauseHook) {
  MakeServices(false);
  // Fed with hand-made SDL events, so the test needs no real window to be minimised.
  WindowState window;
  auto feed = [&window](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    window.Feed(e);
  };
  struct Row {
    int delay;
    size_t whilePaused;
  };
  // 11 and 10 mark the limit: a delay of 11 schedules five, one of 10 just clears, and 0 behaves
  // like 10.
  for (const Row& r : {Row{0, 0}, Row{60, 5}, Row{11, 5}, Row{10, 0}}) {
    SCOPED_TRACE(r.delay);
    // With five already pending, an empty result proves that they were cleared, and a result of
    // five rather than ten that they were replaced.
    pusher->ShowLocalNotificationNew(60);  // left from an earlier pause
    hook->delaySeconds = r.delay;
    feed(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Kept("push").size(), r.whilePaused);
    feed(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Kept("push").empty());
  }
  EXPECT_EQ(PushNotificationsAndroid().delaySeconds, 0);
  hook->delaySeconds = 60;
  // The last restore left nothing pending, so the five found afterwards come from quitting.
  Application::Quit();  // the quit messages, as the close button sends them
  EXPECT_EQ(Kept("push").size(), 5u);
}

TEST_F(ServicesTest, PushRegistrationKeepsTheTokenOrTheError) {
  // The tag is static and outlives a run; clearing it ensures that the value checked comes from
  // this registration.
  PushNotificator::PushTag.clear();
  MakeServices(false);
  EXPECT_EQ(PushNotificator::PushTag, "desktop-push-token-7C1D4-90F3A");
  EXPECT_EQ(pusher->notificationText, "Received token: \ndesktop-push-token-7C1D4-90F3A");
  EXPECT_EQ(PushNotificator::pushNotificationsAndroid.Get(), hook);
  Restart();
  PushNotificator::PushTag.clear();
  // Set before MakeServices, because registration happens while the components start.
  TestControl::SetPush(sdk::PushAnswer::Fail);
  MakeServices(false);
  EXPECT_TRUE(PushNotificator::PushTag.empty());
  // rfind with position 0 tests for a prefix, which leaves the error text after the line break
  // open.
  EXPECT_EQ(pusher->notificationText.rfind("Error ocurred while registering to push notifications: \n", 0), 0u);
}

// ---- social ------------------------------------------------------------------------------------

TEST_F(ServicesTest, SocialLoginShareAndEventPage) {
  MakeServices(false);
  LogCapture log;
  social->FBLogIn();
  ASSERT_TRUE(TestControl::PressCardButton("Continue"));
  Frames(2);
  EXPECT_EQ(log.Count("------ FB login successfull"), 1);
  EXPECT_EQ(log.Count("public_profile"), 1);
  EXPECT_EQ(log.Count("email"), 1);
  // Logged in: the button logs out and does not log in again.
  social->FBLogIn();
  EXPECT_FALSE(Cards::AnyShown());
  EXPECT_FALSE(sdk::social::IsLoggedIn());
  social->FBLogIn();
  ASSERT_TRUE(TestControl::PressCardButton("Cancel"));
  Frames(2);
  EXPECT_EQ(log.Count("User cancelled login"), 1);

  hub->ShareUrl = "https://example.com/veltrano";
  social->FBShare();
  ASSERT_TRUE(TestControl::PressCardButton("Cancel"));
  Frames(2);
  // A cancelled share is logged through the error line; there is no separate message for it as
  // there is for a cancelled login.
  EXPECT_EQ(log.Count("ShareLink Error: "), 1);
  social->FBShare();
  ASSERT_TRUE(TestControl::PressCardButton("Share"));
  Frames(2);
  EXPECT_EQ(log.Count("-------- ShareLink success!"), 1);
  EXPECT_EQ(StoreManager::GetCoins(), 0) << "sharing grants nothing";

  std::vector<std::string> opened;
  // Stands in for the system's launcher, so no browser opens. The address is the last argument,
  // and returning true reports a successful launch.
  SetUrlLauncherForTests([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  events->EventURL = "https://example.com/events/?ref=";
  // The event name is appended to EventURL as it is, so the configured address has to end where
  // the name belongs.
  events->PassEvent("FBlikeEvent");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/events/?ref=FBlikeEvent"});
}

}  // namespace
}  // namespace hubtest

// The daily challenge: the 24-hour gate and its countdown, the level drawn at each opening, the
// panels and the way into the level.
#include <map>
#include <optional>

#include "engine/core/random.h"
#include "engine/io/date_time.h"
#include "engine/ui/text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menu/DailyChallangePage_QX.h"
#include "game/menu/DailyChallengeTimer.h"
#include "game/menu/Daily_New.h"
#include "game/menu/UpgradePage_Veltrano.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

// Base time for the tests; expected gate values are computed from it, so a loop that moves now_
// has to put it back before the next row.
const DateTime kNow(2026, 11, 20, 9, 15, 0);
const std::string kGateKey = "dailyCTime_QX";

class DailyChallengeTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The lambda reads now_ at each call, so a test moves time by assigning now_, while running
    // frames leaves the clock still. It captures this and must not outlive the fixture, hence the
    // reset in TearDown.
    DateTime::SetClock([this] { return now_; });
  }
  void TearDown() override {
    DateTime::ResetClock();
    MenuTest::TearDown();
  }
  // The gate component with its countdown text, switched off.
  Daily_New* Gate() {
    GameObject* g = GameObject::Create("Gate");
    // Switched off before the component is added, so the check made on enabling waits until a test
    // turns the object on, with timeTxt already set.
    g->SetActive(false);
    auto* gate = g->AddComponent<Daily_New>();
    GameObject* t = GameObject::Create("Countdown");
    t->transform()->SetParent(g->transform());
    gate->timeTxt = t->AddComponent<Text>();
    // A marker: a test that still finds "-" knows that no countdown was written.
    gate->timeTxt->text = "-";
    return gate;
  }
  DateTime now_ = kNow;
};

// A gate time that has passed, or is exactly now, opens the challenge and is replaced by one a day
// ahead. A later one stays stored and gives a countdown. A missing, empty or unreadable one opens
// the challenge without anything being written.
TEST_F(DailyChallengeTest, TheGateWhenItsObjectIsEnabled) {
  struct Row {
    const char* what;
    std::optional<std::string> stored;
    bool open;
    std::optional<std::string> storedAfter;  // unset: unchanged
    // Numbers are not padded and whole days are dropped: 30 hours is 1 day and 6 hours, which
    // shows as 6:0:0.
    const char* countdown;
    int warnings;
  } rows[] = {
      {"first use", {}, true, {}, "-", 0},
      {"25 hours after the last play", (kNow - TimeSpan::FromHours(1)).ToString(), true, kNow.AddDays(1).ToString(),
       "-", 0},
      {"the gate time is now", kNow.ToString(), true, kNow.AddDays(1).ToString(), "-", 0},
      {"59 minutes 3 seconds left", (kNow + TimeSpan::FromSeconds(59 * 60 + 3)).ToString(), false, {}, "0:59:3", 0},
      {"7 h 5 min 9 s left", (kNow + TimeSpan::FromSeconds(7 * 3600 + 5 * 60 + 9)).ToString(), false, {}, "7:5:9", 0},
      {"30 hours left (clock set back)", (kNow + TimeSpan::FromHours(30)).ToString(), false, {}, "6:0:0", 0},
      {"an unreadable gate counts as none", "tomorrow", true, {}, "-", 1},
      {"an empty gate counts as none", "", true, {}, "-", 0},
  };
  for (const Row& r : rows) {
    Prefs::DeleteAll();
    // Starts at the opposite of the expected value, so the check below passes only if enabling the
    // gate really writes the flag.
    MenuSession::DailyChallangeActive = !r.open;
    if (r.stored) Prefs::SetString(kGateKey, *r.stored);
    Daily_New* gate = Gate();
    LogCapture log;
    gate->gameObject()->SetActive(true);
    EXPECT_EQ(MenuSession::DailyChallangeActive, r.open) << r.what;
    // With nothing stored and no storedAfter, the expectation falls through to "absent", the
    // default for a missing key: on first use, enabling must not create the gate.
    EXPECT_EQ(Prefs::GetString(kGateKey, "absent"), r.storedAfter.value_or(r.stored.value_or("absent"))) << r.what;
    EXPECT_EQ(gate->timeTxt->text, r.countdown) << r.what;
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), r.warnings) << r.what;
    EXPECT_EQ(log.Count("---  " + r.stored.value_or("")), 1) << r.what;
    EXPECT_EQ(Prefs::HasKey("Editor_levelsplayed"), !r.open) << r.what << ": marked when closed";
    Object::DestroyImmediate(gate->gameObject());
  }
}

// Calls ValidateDailyTime on a gate that is still switched off, so the check made on enabling
// cannot change the stored time first.
TEST_F(DailyChallengeTest, PlayingSetsTheGateADayAhead) {
  struct Row {
    const char* what;
    std::optional<std::string> stored;
  } rows[] = {{"first use", {}},
              {"after the gate opened", (kNow - TimeSpan::FromHours(2)).ToString()},
              {"an unreadable gate is replaced", "13/13/2026"}};
  for (const Row& r : rows) {
    Prefs::DeleteAll();
    if (r.stored) Prefs::SetString(kGateKey, *r.stored);
    Daily_New* gate = Gate();
    gate->ValidateDailyTime();
    EXPECT_EQ(Prefs::GetString(kGateKey, ""), kNow.AddDays(1).ToString()) << r.what;
    // The first validation after the gate opened keeps it open and starts the next 24 hours;
    // on first use the stored gate lies a day ahead at once.
    if (r.stored && r.what[0] == 'a' && r.what[1] == 'f')
      EXPECT_TRUE(MenuSession::DailyChallangeActive) << r.what;
    else
      EXPECT_FALSE(MenuSession::DailyChallangeActive) << r.what;
    // One second into the new 24 hours leaves 23:59:59, which also proves that the second
    // validation did not push the gate further ahead.
    now_ = now_.AddSeconds(1);
    gate->ValidateDailyTime();
    EXPECT_FALSE(MenuSession::DailyChallangeActive) << r.what << ": the next validation finds it closed";
    EXPECT_EQ(gate->timeTxt->text, "23:59:59") << r.what;
    now_ = kNow;
    Object::DestroyImmediate(gate->gameObject());
  }
}

TEST_F(DailyChallengeTest, CountdownAndSpanTexts) {
  // 3723 seconds is 3600 + 2 * 60 + 3. CountdownText gives the bare numbers, while SpanText below
  // pads them to two digits, puts whole days before a dot and keeps a minus sign.
  EXPECT_EQ(Daily_New::CountdownText(TimeSpan::FromSeconds(3723)), "1:2:3");
  EXPECT_EQ(Daily_New::CountdownText(TimeSpan::FromHours(48)), "0:0:0") << "days are not shown";
  EXPECT_EQ(Daily_New::SpanText(TimeSpan::FromSeconds(3723)), "01:02:03");
  EXPECT_EQ(Daily_New::SpanText(TimeSpan::FromHours(30)), "1.06:00:00");
  EXPECT_EQ(Daily_New::SpanText(-TimeSpan::FromMinutes(90)), "-01:30:00");
}

// The page as the menu scene holds it: main page, the page with both panels and its gate, and an
// upgrade page that starts the level.
class DailyChallengePageTest : public DailyChallengeTest {
 protected:
  // The page stays off until Open switches it on, so a test may store a gate time after Build and
  // still have it read.
  void Build() {
    GameObject* main = GameObject::Create("MainPage");
    mainPage = main->AddComponent<Menu_Veltrano>();
    GameObject* page = GameObject::Create("DailyChallenge");
    page->SetActive(false);
    challenge = page->AddComponent<DailyChallangePage_QX>();
    gate = page->AddComponent<Daily_New>();
    challenge->dailyTimerRef = gate;
    challenge->menuScriptRef = mainPage;
    // Each pair holds the address of a page field, so the loop both creates the panel and assigns
    // it through the pointer.
    for (auto [name, field] : {std::pair{"YesPop", &challenge->YesPop}, std::pair{"NoPop", &challenge->NoPop}}) {
      GameObject* g = GameObject::Create(name);
      g->transform()->SetParent(page->transform());
      g->SetActive(false);
      *field = g;
    }
    GameObject* countdown = GameObject::Create("Countdown");
    countdown->transform()->SetParent(challenge->NoPop->transform());
    gate->timeTxt = countdown->AddComponent<Text>();
    GameObject* upgrade = GameObject::Create("Upgrade");
    upgrade->SetActive(false);  // its Awake never runs: only its level start is used
    challenge->upgradeScriptRef = upgrade->AddComponent<UpgradePage_Veltrano>();
  }
  Menu_Veltrano* mainPage = nullptr;
  DailyChallangePage_QX* challenge = nullptr;
  Daily_New* gate = nullptr;
};

// Open stores its draw in both dailyChalLevel and SelectedLevel; the two must agree, since one is
// shown by the page and the other is session state.
TEST_F(DailyChallengePageTest, EachOpeningDrawsALevelFromTheSharedStream) {
  Build();
  auto draws = [this](std::uint32_t seed, int n) {
    // Reseeding restarts the sequence, which makes two runs comparable even though other draws
    // came between them.
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      challenge->Open();
      EXPECT_EQ(MenuSession::SelectedLevel, challenge->dailyChalLevel);
      out.push_back(challenge->dailyChalLevel);
    }
    return out;
  };
  std::vector<int> a = draws(11, 300);
  EXPECT_EQ(draws(11, 300), a) << "the same seed draws the same levels";
  EXPECT_NE(draws(12, 300), a);
  std::map<int, int> counts;
  for (int level : a) ++counts[level];
  // Nine distinct values with 5 lowest and 13 highest prove that both ends of the range can be
  // drawn. The map is sorted, so its first and last keys are the extremes; the fixed seed keeps
  // the result repeatable.
  EXPECT_EQ(counts.size(), 9u);
  EXPECT_EQ(counts.begin()->first, 5);
  EXPECT_EQ(counts.rbegin()->first, 13);
  LogCapture log;
  challenge->Open();
  EXPECT_EQ(log.Count(" DC SelectedLevel " + std::to_string(challenge->dailyChalLevel)), 1);
}

TEST_F(DailyChallengePageTest, OpeningShowsThePanelOfTheGate) {
  struct Row {
    const char* what;
    std::optional<TimeSpan> gateIn;  // the stored gate, from now
    bool yes;
  } rows[] = {{"first use", {}, true},
              {"gate passed an hour ago", -TimeSpan::FromHours(1), true},
              {"gate in 5 hours", TimeSpan::FromHours(5), false}};
  for (const Row& r : rows) {
    Prefs::DeleteAll();
    Build();
    if (r.gateIn) Prefs::SetString(kGateKey, (kNow + *r.gateIn).ToString());
    // Set to values the daily challenge does not use, so the checks after Open show that it resets
    // both.
    MenuSession::selectedWorld = 2;
    MenuSession::IsMultiPlayer = true;
    challenge->Open();
    EXPECT_FALSE(mainPage->gameObject()->activeSelf()) << r.what;
    EXPECT_TRUE(challenge->gameObject()->activeSelf()) << r.what;
    EXPECT_EQ(MenuSession::selectedWorld, 1) << r.what;
    EXPECT_FALSE(MenuSession::IsMultiPlayer) << r.what;
    // The two waits stand on either side of the 0.2 s delay: neither panel shows at 0.15 s, and
    // the right one shows at 0.25 s.
    RunFor(0.15f);
    EXPECT_FALSE(challenge->YesPop->activeSelf() || challenge->NoPop->activeSelf()) << r.what << ": after 0.2 s";
    RunFor(0.1f);
    EXPECT_EQ(challenge->YesPop->activeSelf(), r.yes) << r.what;
    EXPECT_EQ(challenge->NoPop->activeSelf(), !r.yes) << r.what;
    if (!r.yes) {
      // Still exactly five hours, because the waits above do not advance now_.
      EXPECT_EQ(gate->timeTxt->text, "5:0:0") << r.what;
    }
    challenge->OpenMenu();
    EXPECT_FALSE(challenge->gameObject()->activeSelf());
    EXPECT_TRUE(mainPage->gameObject()->activeSelf());
    // Build makes a new page and main page for each row, so the old ones go first; the panels are
    // children of the page and go with it.
    Object::DestroyImmediate(challenge->gameObject());
    Object::DestroyImmediate(mainPage->gameObject());
  }
}

TEST_F(DailyChallengePageTest, PlayStartsTheDrawnLevelAsTheDailyChallenge) {
  Build();
  Random::InitState(3);
  challenge->Open();
  challenge->Open();  // the level played is the one drawn last
  int drawn = challenge->dailyChalLevel;
  RunFor(0.3f);
  ASSERT_TRUE(challenge->YesPop->activeSelf());
  challenge->OpenUpgrade();
  EXPECT_TRUE(MenuSession::isDailyChalLevelPlaying);
  // levelToLoad counts from zero while the drawn level counts from one, so level 5 is loaded as 4.
  EXPECT_EQ(LevelsManager::levelToLoad, drawn - 1);
  EXPECT_EQ(MenuSession::selectedWorld, 1);
  // No gate was stored before, so starting the level is what writes it, a day ahead, and closes
  // the challenge.
  EXPECT_EQ(Prefs::GetString(kGateKey, ""), kNow.AddDays(1).ToString());
  EXPECT_FALSE(MenuSession::DailyChallangeActive) << "the gate closed";
}

// This timer stores the moment it was started, not a time a day ahead, and reports the time passed
// since then. Its key is separate from the gate's.
TEST_F(DailyChallengeTest, TheUnusedTimerReadsItsOwnKey) {
  GameObject* g = GameObject::Create("Timer");
  auto* timer = g->AddComponent<DailyChallengeTimer>();
  Frames();
  EXPECT_EQ(DailyChallengeTimer::mee.Get(), timer);
  LogCapture log;
  // With no stored time the day counts as unchanged, and the lack is logged.
  EXPECT_FALSE(timer->IsDayChanged());
  EXPECT_EQ(log.Count("Not saved time.."), 1);
  timer->StartTimer();
  EXPECT_EQ(Prefs::GetString("DailyChallangeCoins", ""), kNow.ToString());
  now_ = now_.AddHours(3);
  EXPECT_EQ(timer->GetFromLastTimer().TotalHours(), 3);
  Prefs::SetString("DailyChallangeCoins", "nonsense");
  // Cleared so that the counts below cover the unreadable value alone and not the earlier message
  // about a missing time.
  log.Clear();
  // Unreadable text gives a zero span, with one warning that quotes it, and then takes the same
  // path as a missing time.
  EXPECT_EQ(timer->GetFromLastTimer().WholeMilliseconds(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "nonsense"), 1);
  EXPECT_EQ(log.Count("Not saved time.."), 1) << "read as absent";
}

}  // namespace
}  // namespace menutest

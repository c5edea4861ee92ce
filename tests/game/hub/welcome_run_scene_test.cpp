// Two starts of the program, headless and offline, driven by committed timelines. The first start
// (docs/examples/welcome_run.json) goes through the welcome page (gift claimed, terms accepted),
// claims the daily bonus, signs in from the leaderboard button, follows the first social network
// (paid 2 s later) and opens and closes the exit pop-up with Escape. The second start
// (docs/examples/welcome_second_start.json) gets the daily-reward pop-up and claims it, then rides
// the daily challenge (the level fixed by --seed) by the throttle alone to its complete page, paid
// 1000. After each start the stored values, the balance and the services' files are checked.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/core/json_file.h"
#include "engine/platform/cards.h"
#include "engine/sdk/test_control.h"
#include "game/core/RCCoins.h"
#include "game/hub/ExitPopHandler.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WelcomePageHandler.h"
#include "hub_test_support.h"

namespace fs = std::filesystem;

namespace hubtest {
namespace {

// What the run went through, one entry per change.
struct Moment {
  double time;
  std::string scene, card;
  bool welcome, exitPop, social, dailyBonus, dailyReward, levelComplete;
  int coins;
};

// The run's story goes to the test's output, beside the program's log.
void Print(const std::string& line) { std::fprintf(stderr, "[run] %s\n", line.c_str()); }

bool Open(const char* name) {
  GameObject* g = GameObject::Find(name);
  return g && g->activeInHierarchy();
}

class WelcomeProbe : public EngineModule {
 public:
  static inline std::vector<Moment>* record = nullptr;
  static inline double quitAt = 0;

  void OnStep(FrameStep step) override {
    if (!record || step != FrameStep::Present) return;
    WelcomePageHandler* w = WelcomePageHandler::instance.Get();
    ExitPopHandler* e = ExitPopHandler::instance.Get();
    SocialBtnsController* s = SocialBtnsController::instance.Get();
    Moment m{Time::time(),
             SceneManager::GetActiveScene().name,
             sdk::TestControl::CardTitle(),
             w && w->gameObject()->activeSelf(),
             e && e->isNativeExtiOpened,
             s && s->gameObject()->activeSelf(),
             Open("DailyBonus"),
             Open("DailyRewardPopup"),
             Open("LevelCompletePage"),
             StoreManager::GetCoins()};
    if (record->empty() || Differs(record->back(), m)) {
      if (!m.card.empty() && (record->empty() || record->back().card != m.card))
        for (const char* b : {"Continue", "Close", "OK"})
          if (auto r = Cards::ButtonRect(b))
            Print(m.card + ": " + b + " at " + std::to_string(r->x + r->width / 2) + ", " +
                  std::to_string(r->y + r->height / 2));
      record->push_back(m);
    }
    if (Time::time() >= quitAt) Application::Quit();
  }

 private:
  static bool Differs(const Moment& a, const Moment& b) {
    return a.scene != b.scene || a.card != b.card || a.welcome != b.welcome || a.exitPop != b.exitPop ||
           a.social != b.social || a.dailyBonus != b.dailyBonus || a.dailyReward != b.dailyReward ||
           a.levelComplete != b.levelComplete || a.coins != b.coins;
  }
};
ENG_MODULE(WelcomeProbe, 2000002)

class WelcomeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrano_welcome_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    std::ofstream(data_ + "/services.json") << R"({"signIn": "success", "push": "token"})";
  }
  void TearDown() override {
    WelcomeProbe::record = nullptr;
    ServicesHub::instance = nullptr;
    StoreManager::totalCoins = 0;
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  // One start of the program with the timeline `name`, for `seconds` of game time.
  int Start(const char* name, double seconds, std::vector<Moment>& moments, LogCapture& log) {
    (void)log;
    WelcomeProbe::record = &moments;
    WelcomeProbe::quitAt = seconds;
    const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/" + name;
    int code =
        RunApp({"--headless", "--offline", "--seed", "7", "--frames", "100000", "--data-dir", data_, "--input", input});
    WelcomeProbe::record = nullptr;
    for (const Moment& m : moments)
      Print(std::to_string(m.time) + " " + m.scene + " [" + m.card + "] welcome " + std::to_string(m.welcome) +
            " exit " + std::to_string(m.exitPop) + " social " + std::to_string(m.social) + " bonus " +
            std::to_string(m.dailyBonus) + " reward " + std::to_string(m.dailyReward) + " complete " +
            std::to_string(m.levelComplete) + " coins " + std::to_string(m.coins));
    return code;
  }
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(data_ + "/analytics.jsonl");
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const auto& j : AnalyticsLines())
      if (j.is_object() && j.value("name", "") == name) ++n;
    return n;
  }
  nlohmann::json ReadJson(const char* file) const {
    std::ifstream in(data_ + "/" + file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string data_;
};

// The first moment at or after `from` that satisfies `pred`; -1 when none.
int Find(const std::vector<Moment>& ms, size_t from, const std::function<bool(const Moment&)>& pred) {
  for (size_t i = from; i < ms.size(); ++i)
    if (pred(ms[i])) return static_cast<int>(i);
  return -1;
}

TEST_F(WelcomeRunTest, WelcomeDailyBonusSignInSocialAndTheBackKeyThenTheDailyRewardNextStart) {
  std::vector<Moment> first;
  LogCapture log;
  ASSERT_EQ(Start("welcome_run.json", 40, first, log), 0);
  ASSERT_FALSE(first.empty());

  // The welcome page first: the gift, then the page again until the terms are accepted.
  EXPECT_TRUE(first[0].welcome);
  EXPECT_EQ(first[0].scene, "Start");
  int gift = Find(first, 0, [](const Moment& m) { return m.coins == 1000; });
  ASSERT_GE(gift, 0);
  EXPECT_TRUE(first[gift].welcome) << "the page opens again at once";
  int accepted = Find(first, gift, [](const Moment& m) { return !m.welcome; });
  ASSERT_GE(accepted, 0);
  int menu = Find(first, accepted, [](const Moment& m) { return m.scene == "MENU_VELTRANO"; });
  ASSERT_GE(menu, 0);
  EXPECT_NEAR(first[menu].time - first[accepted].time, 8, 0.2) << "offline: the menu after the 8-second wait";
  // The daily bonus: day 1's 1000 coins.
  int bonus = Find(first, menu, [](const Moment& m) { return m.dailyBonus; });
  ASSERT_GE(bonus, 0);
  int bonusPaid = Find(first, bonus, [](const Moment& m) { return m.coins == 2000; });
  ASSERT_GE(bonusPaid, 0);
  // The leaderboard button signs in (the card's Continue), then shows the board on a second press.
  int signIn = Find(first, bonusPaid, [](const Moment& m) { return m.card == "Sign in to game services"; });
  ASSERT_GE(signIn, 0);
  int board = Find(first, signIn, [](const Moment& m) { return m.card.find("eaderboard") != std::string::npos; });
  EXPECT_GE(board, 0);
  // The social panel: the first network's 100 coins 2 s after the click.
  int social = Find(first, signIn, [](const Moment& m) { return m.social; });
  ASSERT_GE(social, 0);
  int paid = Find(first, social, [](const Moment& m) { return m.coins == 2100; });
  ASSERT_GE(paid, 0);
  // Escape opens the game's own exit pop-up (offline), a second Escape closes it.
  int exitOpen = Find(first, paid, [](const Moment& m) { return m.exitPop; });
  ASSERT_GE(exitOpen, 0);
  EXPECT_GE(Find(first, exitOpen, [](const Moment& m) { return !m.exitPop; }), 0);

  ASSERT_TRUE(Prefs::Open(data_));
  EXPECT_EQ(Prefs::GetString("IsGotWelcomeGift", ""), "true");
  EXPECT_EQ(Prefs::GetInt("SessionCount", 0), 1);
  EXPECT_EQ(Prefs::GetString("FacebookUsed", ""), "true");
  EXPECT_EQ(Prefs::GetInt("ScocialBtnType", 0), 2) << "the panel now offers the second network";
  EXPECT_EQ(RCCoins::GetCurrentDay(), 1);
  EXPECT_EQ(Prefs::GetInt("totalCoins_QX", 0), 2100);
  Prefs::Close();
  const nlohmann::json services = ReadJson("game_services.json");
  ASSERT_TRUE(services.is_object());
  EXPECT_EQ(services.value("signedIn", false), true);
  const nlohmann::json notes = ReadJson("notifications.json");
  ASSERT_FALSE(notes.is_discarded());
  EXPECT_NE(notes.dump().find("Veltrano"), std::string::npos) << "the series of the first start is kept";
  // Each analytics event is one line {service, name, params, time}; the start-up events once.
  for (const auto& j : AnalyticsLines()) {
    ASSERT_TRUE(j.is_object());
    for (const char* key : {"service", "name", "params", "time"}) EXPECT_TRUE(j.contains(key)) << j.dump();
  }
  EXPECT_EQ(CountEvents("Veltrano analytics test"), 1);
  EXPECT_GT(log.Count("----------- welcomegift open"), 1);
  EXPECT_EQ(log.Count("OpenURL: https://example.com/veltrano/social"), 1);

  // Next start: no welcome page, the daily-reward pop-up from session 2 on, and its claim.
  std::vector<Moment> second;
  ASSERT_EQ(Start("welcome_second_start.json", 64, second, log), 0);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(Find(second, 0, [](const Moment& m) { return m.welcome; }), -1);
  int reward = Find(second, 0, [](const Moment& m) { return m.dailyReward; });
  ASSERT_GE(reward, 0);
  int claimed = Find(second, reward, [](const Moment& m) { return m.coins == 3100; });
  ASSERT_GE(claimed, 0);
  EXPECT_EQ(CountEvents("Veltrano analytics test"), 2);
  // The daily challenge: its level (drawn from the --seed stream) ridden to the complete page,
  // which pays the challenge's 1000 coins as it opens.
  int level = Find(second, claimed, [](const Moment& m) { return m.scene == "Game_Main"; });
  ASSERT_GE(level, 0);
  int complete = Find(second, level, [](const Moment& m) { return m.levelComplete; });
  ASSERT_GT(complete, level);
  EXPECT_EQ(second[complete].coins - second[complete - 1].coins, 1000);
  EXPECT_EQ(log.Count("RunActions pageType=InGame Currentlevelnumber8"), 1) << "seed 7 draws level 8";
  ASSERT_TRUE(Prefs::Open(data_));
  EXPECT_EQ(Prefs::GetInt("SessionCount", 0), 2);
  EXPECT_EQ(Prefs::GetInt("totalCoins_QX", 0), second.back().coins);
  EXPECT_TRUE(Prefs::HasKey("dailyCTime_QX")) << "the next challenge's time";
  Prefs::Close();
}

}  // namespace
}  // namespace hubtest

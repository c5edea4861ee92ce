// How the program starts: a plain start goes through the start-up scene to the menu, `--level`
// rides a level at once, `--scene` wins over both.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/app/app_hooks.h"
#include "engine/app/options.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    ASSERT_TRUE(SceneManager::LoadBuildList());
  }
  void TearDown() override { ResetMenuStatics(); }
  static std::string First(std::vector<std::string> args) {
    std::string error;
    auto o = ParseOptions(args, error);
    EXPECT_TRUE(o) << error;
    return o ? RunBeforeFirstSceneHooks(*o) : "";
  }
};

TEST_F(StartupTest, BuildListStartsWithTheStartSceneThenTheMenuThenTheLevel) {
  ASSERT_GE(SceneManager::sceneCountInBuildSettings(), 3);  // later scenes follow these three
  EXPECT_EQ(SceneManager::BuildIndexOf("Start"), 0);
  EXPECT_EQ(SceneManager::BuildIndexOf("MENU_VELTRANO"), 1);
  EXPECT_EQ(SceneManager::BuildIndexOf("Game_Main"), 2);
  EXPECT_GT(SceneManager::BuildIndexOf("LevelEditor"), 2);
}

struct StartCase {
  std::vector<std::string> args;
  std::string first;
  int world, level, levelToLoad;  // the session values afterwards
};

TEST_F(StartupTest, OptionsPickTheFirstSceneAndTheLevel) {
  const StartCase cases[] = {
      {{}, "Start", 3, 0, 1},  // the menu lets the player choose
      {{"--level", "2-5"}, "Game_Main", 2, 5, 4},
      {{"--level", "1-15"}, "Game_Main", 1, 15, 14},
      {{"--scene", "Game_Main"}, "Game_Main", 1, 1, 0},  // the development start
      {{"--scene", "MENU_VELTRANO"}, "MENU_VELTRANO", 3, 0, 1},
      {{"--scene", "MENU_VELTRANO", "--level", "1-3"}, "MENU_VELTRANO", 1, 3, 2},
      {{"--level", "2-2", "--scene", "Game_Main"}, "Game_Main", 2, 2, 1},
  };
  for (const StartCase& c : cases) {
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    ResetMenuStatics();
    EXPECT_EQ(First(c.args), c.first);
    EXPECT_EQ(MenuSession::selectedWorld, c.world);
    EXPECT_EQ(MenuSession::SelectedLevel, c.level);
    EXPECT_EQ(LevelsManager::levelToLoad, c.levelToLoad);
  }
}

// The program itself, headless: the scene it ends in after 10 s of game time (offline, the start
// scene opens the menu after its 8-second wait). `accepted`: the player accepted the welcome
// page's terms on an earlier start.
std::string FinalScene(const std::string& args, bool accepted = true) {
  std::string exe = std::string(VELTRANO_BINARY_DIR) + "/veltrano";
  if (!std::filesystem::exists(exe)) return "";
  auto dir = std::filesystem::temp_directory_path() / ("veltrano_startup_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  if (accepted) {
    EXPECT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetString("IsGotWelcomeGift", "true");
    Prefs::Close();
  }
  std::string cmd = exe + " --headless --frames 600 --offline --data-dir " + dir.string() + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buf{};
  while (p && fgets(buf.data(), buf.size(), p.get())) out += buf.data();
  p.reset();
  std::filesystem::remove_all(dir);
  size_t at = out.rfind("final scene ");
  return at == std::string::npos ? "?" : out.substr(at + 12, out.find('\n', at) - at - 12);
}

TEST_F(StartupTest, TheProgramStartsInTheMenuOrTheChosenLevel) {
  if (FinalScene("").empty()) GTEST_SKIP() << "the veltrano program is not built";
  EXPECT_EQ(FinalScene(""), "MENU_VELTRANO");
  EXPECT_EQ(FinalScene("", false), "Start");  // a first start waits on the welcome page
  EXPECT_EQ(FinalScene("--level 1-2"), "Game_Main");
  EXPECT_EQ(FinalScene("--scene Game_Main"), "Game_Main");
}

}  // namespace
}  // namespace menutest

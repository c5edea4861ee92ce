// The main page's settings, like-us and login pages in the real menu scene: each opens from its
// button on the main page and its back button returns there, the Escape key leaves them alone, the
// settings page switches music and sound, the like button stores the like, and the login button
// opens and closes the login page.
#include "game/core/MuteMusic.h"
#include "game/core/MuteSounds.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/menu/LikeUs_QX.h"
#include "game/menu/Settings_Veltrano.h"
#include "game/menu/logInPage_QX.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

class SidePagesTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    MuteMusic::IsMute = false;
    MuteSounds::IsMute = false;
    SoundManager::ismutemusic = SoundManager::ismutesound = false;
  }
  void TearDown() override {
    MuteMusic::IsMute = false;
    MuteSounds::IsMute = false;
    SoundManager::ismutemusic = SoundManager::ismutesound = false;
    MenuSceneTest::TearDown();
  }
  // The menu after its opening, the main page's buttons at rest.
  void OpenMenu() {
    LoadMenu();
    RunFor(8);
    ASSERT_TRUE(Open("MainPage"));
  }
  static bool Open(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
  // Taps the active control of that name where it is drawn, then lets the page's animation end.
  static void Press(const char* control) {
    std::optional<Vector2> at = Input::LocateControl(control);
    ASSERT_TRUE(at.has_value()) << control << " is not on the screen";
    Tap(*at);
    RunFor(2.5f);
  }
  static void PressEscape() {
    Input::SimulateKey(KeyCode::Escape, true);
    Frames();
    Input::SimulateKey(KeyCode::Escape, false);
    Frames();
  }
};

TEST_F(SidePagesTest, EachPageOpensFromTheMainPageAndItsBackButtonReturns) {
  const struct {
    const char* opener;
    const char* page;
  } cases[] = {{"SettingsButton", "SettingsPage"}, {"LikeUsButton", "LikeUsPage"}, {"LogInButton", "LogInPage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    TearDown();
    SetUp();
    OpenMenu();
    Press(c.opener);
    EXPECT_TRUE(Open(c.page));
    EXPECT_FALSE(Open("MainPage"));
    EXPECT_FALSE(Open("MenuSet"));
    // Escape belongs to the exit pop-up: the page stays.
    PressEscape();
    EXPECT_TRUE(Open(c.page));
    EXPECT_FALSE(Open("MainPage"));
    Press("BackButton");
    EXPECT_FALSE(Open(c.page));
    EXPECT_TRUE(Open("MainPage"));
    EXPECT_TRUE(Open("MenuSet"));
    // The main page's buttons are back where a tap finds them.
    EXPECT_TRUE(Input::LocateControl(c.opener).has_value());
  }
}

TEST_F(SidePagesTest, TheSettingsPageSwitchesMusicAndSound) {
  OpenMenu();
  Press("SettingsButton");
  ASSERT_TRUE(Open("SettingsPage"));
  Press("MuteMusicButton");
  EXPECT_TRUE(MuteMusic::IsMute);
  EXPECT_TRUE(SoundManager::ismutemusic);
  Press("MuteSoundsButton");
  EXPECT_TRUE(MuteSounds::IsMute);
  EXPECT_TRUE(SoundManager::ismutesound);
  Press("MuteMusicButton");
  EXPECT_FALSE(MuteMusic::IsMute);
  EXPECT_FALSE(SoundManager::ismutemusic);
  EXPECT_TRUE(SoundManager::ismutesound);
  // The controller's back check knows the settings page.
  Controller()->CheckBack();
  Frames();
  EXPECT_FALSE(Open("SettingsPage"));
  EXPECT_TRUE(Open("MainPage"));
}

TEST_F(SidePagesTest, TheLikeButtonStoresTheLike) {
  OpenMenu();
  EXPECT_EQ(PlayerPrefManager::getIntVal(PlayerPrefManager::liked, 0), 0);
  Press("LikeUsButton");
  ASSERT_TRUE(Open("LikeUsPage"));
  Press("LikeButton");
  EXPECT_EQ(Prefs::GetInt("liked_QX", 0), 1);
  EXPECT_TRUE(Open("LikeUsPage")) << "liking keeps the page open";
}

TEST_F(SidePagesTest, TheLoginButtonOpensTheLoginPageAndASecondCallClosesIt) {
  OpenMenu();
  Menu_Veltrano* main = Menu_Veltrano::instance.Get();
  ASSERT_NE(main, nullptr);
  main->OpenLogInPop();
  Frames();
  EXPECT_FALSE(Open("MainPage"));
  EXPECT_TRUE(Open("LogInPage")) << "the main page closed and nothing opened";
  main->OpenLogInPop();
  Frames();
  EXPECT_FALSE(Open("LogInPage"));
  EXPECT_FALSE(Open("MainPage"));
}

}  // namespace
}  // namespace menutest

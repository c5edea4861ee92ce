// The layout rule of the classic menu scene, at 1280x720 and 1280x800: taps are hit-tested
// whatever page is in, so every page's down place, every lowered strip and row of the upgrade
// page and every carousel position not shown lies wholly off screen, what is shown lies wholly on
// screen, and Buy overlaps no shop item.
#include <string>
#include <vector>

#include "classic_menu_test_support.h"
#include "engine/core/scene_manager.h"

namespace classicmenutest {
namespace {

struct Place {
  const char* page;
  char axis;
  float in, down;
};
const Place kPages[] = {
    {"MenuPage", 'y', 0, -1.0894f},        {"SettingsPage", 'y', 0, -0.3972841f},
    {"SelectLevelPage", 'y', 0.3f, -0.8f}, {"UserlvlPage", 'x', 0, -2.2f},
    {"upgradePage", 'y', 0.3f, -0.8f},     {"SettingsPageMorvane", 'y', 0.3f, -0.8f},
    {"SelectThemePage", 'y', 0.3f, -1.4f}, {"DownloadlvPage", 'y', 0, -1.083333f},
    {"CreatePage1", 'y', 0, -1.08f},
};
const char* const kStrips[] = {"allBikesIn", "allHelmatsIn", "allJacketsIn", "allpantsIn", "allPacksIn"};
const char* const kRows[] = {"BikesAndBtns", "HelmatsAndBtns", "JacketsAndBtns", "PantsAndBtns", "PacksAndBtns"};
const char* const kItems[] = {"Bike", "Helmet", "Jacket", "Paint", "Pack"};
const float kStripX[] = {1.39f, 0.39f, -0.613f};
const float kRowX[] = {1.39f, 0.39f, -0.613f, -1.612f, -2.58f};

class LayoutTest : public ClassicMenuTest {
 protected:
  void Load(int w, int h) {
    RuntimeOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    NewRuntime(kFrameDelta, o);
    ASSERT_TRUE(Prefs::OpenInMemory());
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Frames(2);  // started: every texture scaled to the screen
    testsupport::ExpectNoErrors(log);
    Tween::StopAll();
  }
  static GameObject* Find(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  static void Put(const std::string& path, char axis, float v) {
    Transform* t = Find(path)->transform();
    Vector3 p = t->localPosition();
    (axis == 'x' ? p.x : p.y) = v;
    t->SetLocalPosition(p);
  }
  // Every drawn texture of a subtree (zero-sized ones draw nothing and catch no tap).
  static std::vector<GuiTexture*> Textures(const std::string& path) {
    std::vector<GuiTexture*> out;
    for (GuiTexture* t : Find(path)->GetComponentsInChildren<GuiTexture>())
      if (t->GetScreenRect().width > 0 && t->GetScreenRect().height > 0) out.push_back(t);
    return out;
  }
  Rect Screen() const { return Rect(0, 0, static_cast<float>(W()), static_cast<float>(H())); }
  void ExpectOff(const std::string& path, const std::string& state) {
    for (GuiTexture* t : Textures(path))
      EXPECT_FALSE(t->GetScreenRect().Overlaps(Screen())) << state << ": " << t->gameObject()->name << " shows";
  }
  void ExpectOn(GuiTexture* t, const std::string& state) {
    const Rect r = t->GetScreenRect(), s = Screen();
    EXPECT_TRUE(r.x >= s.x && r.y >= s.y && r.x + r.width <= s.width && r.y + r.height <= s.height)
        << state << ": " << t->gameObject()->name << " is cut by the screen's edge";
  }
  void AllDown() {
    for (const Place& p : kPages) Put(p.page, p.axis, p.down);
  }

  void CheckEveryState() {
    // Each page in alone (the others down), then down.
    for (const Place& p : kPages) {
      AllDown();
      Put(p.page, p.axis, p.in);
      if (std::string(p.page) == "upgradePage") continue;  // its parts below
      const std::string state = std::string(p.page) + " in";
      for (GuiTexture* t : Textures(p.page)) {
        const std::string name = t->gameObject()->name;
        bool hiddenTile = false;
        if (std::string(p.page) == "SelectLevelPage" && name.rfind("Level", 0) == 0 && name != "LevelsPanel" &&
            name != "LevelsTitle")
          hiddenTile = std::stoi(name.substr(5)) > 3;
        if (!hiddenTile) ExpectOn(t, state);
      }
      Put(p.page, p.axis, p.down);
      ExpectOff(p.page, std::string(p.page) + " down");
    }
    // The level row: each of its five pages shows its own tiles only.
    AllDown();
    Put("SelectLevelPage", 'y', 0.3f);
    for (int page = 1; page <= 5; ++page) {
      Put("allLevelsIn", 'x', kRowX[page - 1]);
      for (int n = 1; n <= 13; ++n) {
        GuiTexture* tile = Find("Level" + std::to_string(n))->GetComponent<GuiTexture>();
        const bool shown = (n - 1) / 3 + 1 == page;
        const std::string state = "level page " + std::to_string(page);
        if (shown)
          ExpectOn(tile, state);
        else
          EXPECT_FALSE(tile->GetScreenRect().Overlaps(Screen())) << state << ": tile " << n << " shows";
      }
    }
    // The upgrade page: one tab raised, the others lowered; each carousel position of the raised
    // strip shows its three items only, and Buy in its shown place overlaps none of them.
    AllDown();
    Put("upgradePage", 'y', 0.3f);
    Find("Buy")->transform()->SetPosition({Find("Buy")->transform()->position().x, 0.4f, 3});
    GuiTexture* buy = Find("Buy")->GetComponent<GuiTexture>();
    for (int tab = 0; tab < 5; ++tab) {
      for (int i = 0; i < 5; ++i) {
        Put(std::string("upgradePage/") + kStrips[i], 'y', i == tab ? -0.404f : -0.7f);
        Put(std::string("upgradePage/") + kRows[i], 'y', i == tab ? -0.17f : -0.6f);
      }
      for (int i = 0; i < 5; ++i) {
        if (i == tab) continue;
        const std::string state = std::string("tab ") + kItems[tab] + " raised";
        ExpectOff(std::string("upgradePage/") + kStrips[i], state);
        ExpectOff(std::string("upgradePage/") + kRows[i], state);
      }
      for (GuiTexture* t : Textures(std::string("upgradePage/") + kRows[tab])) ExpectOn(t, kRows[tab]);
      for (int pos = 1; pos <= 3; ++pos) {
        Put(std::string("upgradePage/") + kStrips[tab], 'x', kStripX[pos - 1]);
        for (int k = 1; k <= 9; ++k) {
          GuiTexture* item = Find(kItems[tab] + std::to_string(k))->GetComponent<GuiTexture>();
          const std::string state = std::string(kItems[tab]) + " position " + std::to_string(pos);
          if ((k - 1) / 3 + 1 == pos)
            ExpectOn(item, state);
          else
            EXPECT_FALSE(item->GetScreenRect().Overlaps(Screen())) << state << ": item " << k << " shows";
          EXPECT_FALSE(item->GetScreenRect().Overlaps(buy->GetScreenRect())) << state << ": Buy covers item " << k;
        }
      }
    }
    for (const char* shopObject : {"Buy", "Bikedetails", "upgradePlay"}) {
      GameObject* g = Find(shopObject);
      const Vector3 p = g->transform()->position();
      g->transform()->SetPosition({p.x, 1.5f, p.z});
      EXPECT_FALSE(g->GetComponent<GuiTexture>()->GetScreenRect().Overlaps(Screen())) << shopObject << " at 1.5";
    }
    // The daily pop-up's buttons in their down places.
    for (const char* b : {"DialychallengePlaylvlBtn", "dailypopupclose"})
      EXPECT_FALSE(Find(b)->GetComponent<GuiTexture>()->GetScreenRect().Overlaps(Screen())) << b;
  }
};

TEST_F(LayoutTest, EveryPageStateAt1280x720) {
  Load(1280, 720);
  CheckEveryState();
}

TEST_F(LayoutTest, EveryPageStateAt1280x800) {
  Load(1280, 800);
  CheckEveryState();
}

}  // namespace
}  // namespace classicmenutest

namespace classicmenutest {
namespace {

class VisitsTest : public ClassicMenuTest {};

TEST_F(VisitsTest, ThreeMenuVisitsKeepOneCountdownAndNoneWritesAfterTheMenu) {
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    Frames(2);
    ASSERT_EQ(FindObjectsOfType<timers>().size(), 1u);
    timers* t = FindObjectOfType<timers>();
    EXPECT_EQ(t->hou, 23);
    EXPECT_EQ(t->min, 59) << "each visit counts from the start again";
    t->startime = true;
    Frames(1);
    EXPECT_EQ(Text("CountDowntimer"), "23:59:59");
  }
  ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
  Frames(30);
  ASSERT_EQ(FindObjectsOfType<timers>().size(), 1u) << "the countdown outlives the menu into the level";
  EXPECT_EQ(timers::displaytimer.Get(), nullptr);
  EXPECT_EQ(FindObjectOfType<timers>()->timedis.rfind("23:59:", 0), 0u) << "it goes on counting";
}

}  // namespace
}  // namespace classicmenutest

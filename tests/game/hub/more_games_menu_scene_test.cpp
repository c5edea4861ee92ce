// The menu's cross-promotion with the shipped configuration served: the two banners of the main
// page show the served more-games images and open one store page per click; the icon and its
// sparks are drawn only by the overlay camera. The server answers the menu-ad file only once the
// common file is in: the menu opens with the first menu-ad image, and a main page opened before the
// common file has turned more games on keeps its banners hidden for that visit.
#include "engine/platform/open_url.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/selectable.h"
#include "game/hub/Internaladvertisement.h"
#include "game/hub/Moregamesanim.h"
#include "game/hub/XMLLoadHandler.h"
#include "game/menu/Menu_Veltrano.h"
#include "served_support.h"

namespace hubtest {
namespace {

constexpr int kOverlayLayer = 13;

class MoreGamesMenuTest : public HubTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    options.options["config-host"] = server.host();
    HubTest::SetUp();
    Prefs::SetString("IsGotWelcomeGift", "true");
    SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    SetUrlLauncherForTests(nullptr);
    HubTest::TearDown();
  }
  // The hub starts, the menu opens and every more-games image has arrived.
  void OpenMenuWithImages() {
    const std::string menuAd = AdManager::MenuAdPath(AdManager::GameCategory::Racing);
    server.Hold(menuAd);
    bool held = true;
    MakeHub(true);
    Frames();
    ASSERT_TRUE(PumpUntil([&] {
      if (held && XMLLoadHandler::Instance.Get() && XMLLoadHandler::Instance->IsXmlDataLoaded) {
        server.Release(menuAd);
        held = false;
      }
      if (SceneManager::GetActiveScene().name != "MENU_VELTRANO" || hub->MgImgList.empty()) return false;
      for (const auto& s : hub->MgImgList)
        if (!s) return false;
      return true;
    }));
    Frames(3);
  }
  ConfigServer server;
  std::vector<std::string> opened;
};

TEST_F(MoreGamesMenuTest, BannersShowServedImagesAndOpenOneStorePagePerClick) {
  OpenMenuWithImages();
  ASSERT_GE(hub->MgLinkToList.size(), 2u);
  const char* names[] = {"Game1", "Game2"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    GameObject* g = GameObject::Find(names[i]);
    ASSERT_NE(g, nullptr);
    // Enabled again now that the images are in (the main page may have opened before them).
    for (int n = 0; n < 2; ++n) {
      g->SetActive(false);
      g->SetActive(true);
    }
    ASSERT_TRUE(g->activeSelf());
    auto* banner = g->GetComponent<Internaladvertisement>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Gameindexvalue, i);
    EXPECT_EQ(g->GetComponent<Image>()->sprite, hub->MgImgList[i]);
    opened.clear();
    g->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{CheckOpenUrl(hub->MgLinkToList[i]).target});
  }
}

TEST_F(MoreGamesMenuTest, OnlyTheOverlayCameraDrawsTheIconAndItsSparks) {
  OpenMenuWithImages();
  GameObject* overlayObject = GameObject::Find("MenuOverlayCamera");
  ASSERT_NE(overlayObject, nullptr);
  auto* overlay = overlayObject->GetComponent<Camera>();
  auto* camera3d = GameObject::Find("MenuCamera3D")->GetComponent<Camera>();
  auto* mainCamera = GameObject::Find("Main Camera")->GetComponent<Camera>();
  EXPECT_TRUE(overlay->orthographic);
  EXPECT_GT(overlay->depth, camera3d->depth);
  EXPECT_EQ(overlay->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(overlay->cullingMask, 1 << kOverlayLayer);
  EXPECT_EQ(camera3d->cullingMask & (1 << kOverlayLayer), 0);
  EXPECT_EQ(mainCamera->cullingMask & (1 << kOverlayLayer), 0);
  for (const char* name : {"MoreGamesIcon", "MGIcon", "Spark1", "Spark2"}) {
    GameObject* g = GameObject::Find(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_EQ(g->layer(), kOverlayLayer) << name;
  }
}

// The icon, its sparks and the running badge belong to the main page: they are shown while it is
// open and gone on the pages it opens (world selection, settings), back when it opens again.
TEST_F(MoreGamesMenuTest, IconSparksAndBadgeGoWithTheMainPage) {
  OpenMenuWithImages();
  std::vector<GameObject*> widgets;
  for (const char* name : {"MoreGamesIcon", "MGIcon", "Spark1", "Spark2"}) {
    GameObject* g = GameObject::Find(name);
    ASSERT_NE(g, nullptr) << name << " is not shown with the main page";
    widgets.push_back(g);
  }
  // The badge's object takes a name of its own when it has a parent; it is the legacy texture.
  GameObject* set = GameObject::Find("MenuSet");
  ASSERT_NE(set, nullptr);
  auto* badge = set->GetComponentInChildren<GuiTexture>();
  ASSERT_NE(badge, nullptr) << "the more-games badge is not shown with the main page";
  ASSERT_NE(badge->GetComponent<Moregamesanim>(), nullptr);
  widgets.push_back(badge->gameObject());
  Menu_Veltrano* menu = Menu_Veltrano::instance.Get();
  ASSERT_NE(menu, nullptr);
  auto shown = [&] {
    int n = 0;
    for (GameObject* g : widgets) n += g->activeInHierarchy() ? 1 : 0;
    return n;
  };
  struct Case {
    const char* page;
    void (Menu_Veltrano::*open)();
  } cases[] = {{"settings", &Menu_Veltrano::OpenSettings}, {"level selection", &Menu_Veltrano::OpenLevelSelection}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    (menu->*c.open)();
    Frames(2);
    EXPECT_EQ(shown(), 0);
    menu->Open(0);
    Frames(2);
    EXPECT_EQ(shown(), static_cast<int>(widgets.size()));
  }
  menu->OpenWorldSelection(false);
  Frames(2);
  EXPECT_EQ(shown(), 0) << "world selection";
}

}  // namespace
}  // namespace hubtest

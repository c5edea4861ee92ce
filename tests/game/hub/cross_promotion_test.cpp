// The cross-promotion widgets: the banner shows one app of the served more-games list and opens
// its link once per click however often it was enabled; the icon pulses and its sparks lap it;
// the more-games texture cycles its four frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/open_url.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/selectable.h"
#include "game/hub/AdManager.h"
#include "game/hub/Internaladvertisement.h"
#include "game/hub/Moregamesanim.h"
#include "game/hub/type3Script.h"
#include "support/runtime_test.h"

namespace {
using namespace eng;

std::shared_ptr<Sprite> MakeSprite() {
  auto tex = std::make_shared<Texture2D>(4, 4);
  return Sprite::Create(tex, Rect(0, 0, 4, 4));
}

class CrossPromotionTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    // The hub's values without its start-up: its object stays inactive.
    GameObject* hubObject = GameObject::Create("Hub");
    hubObject->SetActive(false);
    hub = hubObject->AddComponent<AdManager>();
    AdManager::instance = Handle<AdManager>(hub);
  }
  void TearDown() override {
    AdManager::instance = nullptr;
    SetUrlLauncherForTests(nullptr);
    testsupport::RuntimeTest::TearDown();
  }

  // Served lists of `apps` links; `images` of them arrived (the rest null).
  void Serve(int on, int apps, int images) {
    hub->IsMoreGamesOn = on;
    hub->MgLinkToList.clear();
    hub->MgImgList.clear();
    sprites.clear();
    for (int i = 0; i < apps; ++i) {
      hub->MgLinkToList.push_back("https://store.example.invalid/app" + std::to_string(i));
      sprites.push_back(i < images ? MakeSprite() : nullptr);
    }
    hub->MgImgList = sprites;
  }

  // A banner as the scene makes it: button, image, component, then activation.
  Internaladvertisement* MakeBanner(Internaladvertisement::Games game) {
    GameObject* g = GameObject::Create("Banner");
    g->SetActive(false);
    button = g->AddComponent<Button>();
    image = g->AddComponent<Image>();
    sceneSprite = MakeSprite();
    image->sprite = sceneSprite;
    auto* banner = g->AddComponent<Internaladvertisement>();
    banner->Gameimage = Handle<Image>(image);
    banner->Advertisementgames = game;
    g->SetActive(true);
    return banner;
  }

  // Drawn and clickable: a banner waiting for its image is neither.
  bool Shown(const Internaladvertisement* banner) const {
    return banner->gameObject()->activeInHierarchy() && image->enabled() && button->interactable;
  }

  AdManager* hub = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;
  std::shared_ptr<Sprite> sceneSprite;
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<std::string> opened;
};

TEST_F(CrossPromotionTest, DefaultLinksAreStorePagesOfFiveApps) {
  const auto links = Internaladvertisement::DefaultLinks();
  ASSERT_EQ(links.size(), 5u);
  for (const auto& l : links) {
    EXPECT_EQ(l.rfind(Application::storeBaseUrl(), 0), 0u) << l;
    EXPECT_GT(l.size(), Application::storeBaseUrl().size()) << l;
    EXPECT_TRUE(CheckOpenUrl(l).allowed) << l;
  }
}

TEST_F(CrossPromotionTest, BannerSetUpTable) {
  using G = Internaladvertisement::Games;
  struct Case {
    const char* what;
    int on, apps, images;
    G game;
    bool shown;
    int index;  // the app shown and opened
  } cases[] = {
      {"more games off", 0, 3, 3, G::Game1, false, 0},       {"empty lists", 1, 0, 0, G::Game1, false, 0},
      {"Game5 with three apps", 1, 3, 3, G::Game5, true, 0}, {"Game2 of three", 1, 3, 3, G::Game2, true, 1},
      {"image not arrived", 1, 3, 1, G::Game2, false, 1},    {"six apps, Game5", 1, 6, 6, G::Game5, true, 4},
      {"six apps, Game1", 1, 6, 6, G::Game1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve(c.on, c.apps, c.images);
    opened.clear();
    LogCapture log;
    Internaladvertisement* banner = MakeBanner(c.game);
    EXPECT_EQ(Shown(banner), c.shown);
    ASSERT_EQ(banner->Gamenavigationlinks.size(), 5u);
    if (!c.shown) continue;
    EXPECT_EQ(banner->Gameindexvalue, c.index);
    EXPECT_EQ(image->sprite, sprites[c.index]);
    for (int i = 0; i < 5 && i < c.apps; ++i) EXPECT_EQ(banner->Gamenavigationlinks[i], hub->MgLinkToList[i]);
    button->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{hub->MgLinkToList[c.index]});
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  }
}

TEST_F(CrossPromotionTest, ShortImageListCountsAsNotArrived) {
  Serve(1, 3, 3);
  hub->MgImgList.resize(1);  // only the first image's slot exists
  LogCapture log;
  Internaladvertisement* banner = MakeBanner(Internaladvertisement::Games::Game3);
  EXPECT_FALSE(Shown(banner));
  EXPECT_EQ(log.Count(LogLevel::Error, "------ MoreGame Image not loaded yet"), 1);
}

TEST_F(CrossPromotionTest, ImageArrivingByTheSecondEnabling) {
  Serve(1, 2, 0);
  LogCapture log;
  Internaladvertisement* banner = MakeBanner(Internaladvertisement::Games::Game2);
  EXPECT_FALSE(Shown(banner));
  EXPECT_EQ(log.Count(LogLevel::Error, "------ MoreGame Image not loaded yet"), 1);
  EXPECT_EQ(image->sprite, sceneSprite);
  hub->MgImgList[1] = MakeSprite();
  banner->gameObject()->SetActive(false);
  banner->gameObject()->SetActive(true);
  EXPECT_TRUE(Shown(banner));
  EXPECT_EQ(image->sprite, hub->MgImgList[1]);
  button->onClick.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{hub->MgLinkToList[1]});
}

// A banner whose image is still on its way when its page opens waits on the page, neither drawn
// nor clickable, and shows itself on the first frame after the image arrived; it opens its link
// once per click from then on. One error line says it waited, not one per frame.
TEST_F(CrossPromotionTest, BannerWaitingOnItsPageShowsWhenTheImageArrives) {
  Serve(1, 3, 1);
  LogCapture log;
  Internaladvertisement* banner = MakeBanner(Internaladvertisement::Games::Game3);
  Frames(5);
  EXPECT_FALSE(Shown(banner));
  EXPECT_EQ(image->sprite, sceneSprite);
  button->Press();
  banner->Advertisementgamesbuttonclicked();
  EXPECT_TRUE(opened.empty()) << "a banner without its image opened a link";
  hub->MgImgList[2] = MakeSprite();
  Frames(1);
  EXPECT_TRUE(Shown(banner));
  EXPECT_EQ(image->sprite, hub->MgImgList[2]);
  button->Press();
  EXPECT_EQ(opened, std::vector<std::string>{hub->MgLinkToList[2]});
  Frames(3);
  button->Press();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error, "------ MoreGame Image not loaded yet"), 1);
}

TEST_F(CrossPromotionTest, ThreeEnablingsThenOneUrlPerClick) {
  Serve(1, 3, 3);
  Internaladvertisement* banner = MakeBanner(Internaladvertisement::Games::Game2);
  for (int i = 0; i < 2; ++i) {
    banner->gameObject()->SetActive(false);
    banner->gameObject()->SetActive(true);
  }
  button->onClick.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{hub->MgLinkToList[1]});
  button->onClick.Invoke();
  EXPECT_EQ(opened.size(), 2u);
}

// The icon and its sparks from a component at (2, 3): over two laps (6 s at sparkMoveSpeed 1) the
// icon pulses between 0.7 and 1 each second, the sparks keep to the rectangle around it in
// opposite directions, and spark 1 comes back to its left side every 3 s.
TEST_F(CrossPromotionTest, SparksAndIconOverALap) {
  GameObject* root = GameObject::Create("MoreGamesIcon");
  root->SetActive(false);
  root->transform()->SetPosition(Vector3(2, 3, 0));
  GameObject* icon = GameObject::Create("MGIcon");
  GameObject* s1 = GameObject::Create("Spark1");
  GameObject* s2 = GameObject::Create("Spark2");
  for (GameObject* g : {icon, s1, s2}) g->transform()->SetParent(root->transform(), false);
  s1->transform()->SetPosition(Vector3(2, 3.35f, 0));
  s2->transform()->SetPosition(Vector3(2, 3.35f, 0));
  auto* t3 = root->AddComponent<type3Script>();
  t3->MGIcon = icon;
  t3->type3Spark1 = s1;
  t3->type3Spark2 = s2;
  LogCapture log;
  root->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(t3->posX, 2);
  EXPECT_FLOAT_EQ(t3->posY, 2.1f);
  EXPECT_TRUE(log.Contains("pos::2::2.1"));
  const float left = 2 - 1.18f, right = 2 + 1.13f, low = 2.1f + 0.48f, high = 2.1f + 1.25f;
  const float start = Time::time();
  float minScale = 1, maxScale = 0;
  std::vector<float> scaleLows, leftArrivals;  // times the icon is smallest, spark 1 reaches left
  bool atLeft = false;
  float prevScale = 1;
  bool shrinking = true;
  while (Time::time() < start + 6.05f) {
    Frames(1);
    const float t = Time::time() - start;
    const float scale = icon->transform()->localScale().x;
    EXPECT_FLOAT_EQ(icon->transform()->localScale().y, scale);
    minScale = std::min(minScale, scale);
    maxScale = std::max(maxScale, scale);
    if (shrinking && scale > prevScale) scaleLows.push_back(t);
    shrinking = scale < prevScale || (shrinking && scale == prevScale);
    prevScale = scale;
    const Vector3 p1 = s1->transform()->position(), p2 = s2->transform()->position();
    for (const Vector3& p : {p1, p2}) {
      ASSERT_GE(p.x, left - 1e-3f) << t;
      ASSERT_LE(p.x, right + 1e-3f) << t;
      ASSERT_LE(p.y, high + 1e-3f) << t;
      ASSERT_GE(p.y, std::min(low, 3.35f) - 1e-3f) << t;
    }
    // Opposite directions: once they have left the middle, the sparks' x moves mirror each other
    // between the two sides, and they share their height.
    if (t > 1.05f) {
      EXPECT_NEAR(p1.x + p2.x, left + right, 1e-3f) << t;
    }
    EXPECT_NEAR(p1.y, p2.y, 1e-4f) << t;
    // The next step's move takes over on the frame its delayed call runs, which may leave a move
    // a frame's travel (0.02) short of its target.
    const bool nowLeft = std::abs(p1.x - left) < 0.025f && std::abs(p1.y - high) < 0.025f;
    if (nowLeft && !atLeft) leftArrivals.push_back(t);
    atLeft = nowLeft;
  }
  EXPECT_NEAR(minScale, 0.7f, 0.01f);
  EXPECT_NEAR(maxScale, 1.0f, 0.01f);
  ASSERT_GE(scaleLows.size(), 5u);
  for (size_t i = 1; i < scaleLows.size(); ++i) EXPECT_NEAR(scaleLows[i] - scaleLows[i - 1], 1.0f, 0.05f);
  ASSERT_EQ(leftArrivals.size(), 2u);
  EXPECT_NEAR(leftArrivals[0], 1.0f, 0.05f);
  EXPECT_NEAR(leftArrivals[1] - leftArrivals[0], 3.0f, 0.1f);
}

TEST_F(CrossPromotionTest, MoreGamesTextureCyclesItsFrames) {
  UseProjectAssets();
  GameObject* g = GameObject::Create("MoreGamesTex");
  g->SetActive(false);
  auto* gui = g->AddComponent<GuiTexture>();
  auto first = std::make_shared<Texture2D>(2, 2);
  gui->texture = first;
  auto* anim = g->AddComponent<Moregamesanim>();
  g->SetActive(true);
  Frames(1);
  ASSERT_TRUE(anim->M1 && anim->M2 && anim->M3 && anim->M4);
  EXPECT_NE(anim->M1, anim->M2);
  const float start = Time::time();
  // Frame shown at sampled times (speed 0.5): the scene's until 0.5 s, then M1..M4 and round.
  struct Stop {
    float t;
    std::shared_ptr<Texture2D> frame;
  } stops[] = {{0.25f, first},    {0.75f, anim->M1}, {1.25f, anim->M2}, {1.75f, anim->M3},
               {2.25f, anim->M4}, {2.75f, anim->M1}, {4.75f, anim->M1}};
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.t);
    RunUntil(start + s.t);
    EXPECT_EQ(gui->texture, s.frame);
  }
}

}  // namespace

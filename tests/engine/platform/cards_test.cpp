// The card layer: a card shown above the game takes every click, tap and key; canvases, 3D
// colliders and Update see no input while it shows, nor the rest of a press made on it; its
// buttons are clicked where they are drawn, and cards draw after every canvas.
#include "engine/platform/cards.h"

#include <gtest/gtest.h>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "platform_test_support.h"

namespace cardstest {

// What the game saw: counts of canvas clicks, collider presses and input read in Update.
struct Seen {
  int canvasClicks = 0, colliderDowns = 0, updateMouseDowns = 0, updateKeyDowns = 0, updateHeldFrames = 0;
  int updateTouches = 0;
  float lastMouseX = 0;
};
Seen g_seen;

class GameInputRecorder : public eng::MonoBehaviour {
  ENG_COMPONENT(GameInputRecorder)
 public:
  void OnMouseDown() override { ++g_seen.colliderDowns; }
  void Update() override {
    if (eng::Input::GetMouseButtonDown(0)) ++g_seen.updateMouseDowns;
    if (eng::Input::GetKeyDown(eng::KeyCode::Space)) ++g_seen.updateKeyDowns;
    if (eng::Input::GetMouseButton(0) || eng::Input::GetKey(eng::KeyCode::Space)) ++g_seen.updateHeldFrames;
    g_seen.updateTouches += eng::Input::touchCount();
    g_seen.lastMouseX = eng::Input::mousePosition().x;
  }
};
ENG_CLASS(GameInputRecorder, eng::MonoBehaviour)
ENG_END()

}  // namespace cardstest

namespace {
using namespace eng;
using cardstest::g_seen;

// A card with one button that records what reached it.
class TestCard : public Card {
 public:
  CardView View(double) override {
    CardView v;
    v.title = "Test card";
    v.lines = {"line one"};
    v.buttons = {"OK", "Cancel"};
    return v;
  }
  void OnButton(const std::string& label) override {
    buttons.push_back(label);
    if (closeOnButton) Cards::Close(this);
  }
  void OnPress() override {
    ++presses;
    if (closeOnPress) Cards::Close(this);
  }
  void OnKey() override { ++keys; }
  std::vector<std::string> buttons;
  int presses = 0, keys = 0;
  bool closeOnPress = false, closeOnButton = false;
};

class CardsTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    g_seen = {};
    Ui::SetScreenSize(kW, kH);
    // A full-screen canvas button, and a box right behind the screen centre.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 30000;
    GameObject* b = GameObject::Create("Button");
    b->transform()->SetParent(canvas->transform(), false);
    auto* r = b->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = Vector2(0, 0);
    r->sizeDelta = Vector2(kW, kH);
    r->SetAnchoredPosition(Vector2(kW / 2.0f, kH / 2.0f));
    b->AddComponent<Image>();
    b->AddComponent<Button>()->onClick.AddListener([] { ++g_seen.canvasClicks; });
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<cardstest::GameInputRecorder>();
    Frames(1);
  }
  static void Click(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, true);
    Frames(1);
    Input::SimulateMouseButton(0, false);
    Frames(1);
  }
  static void Key() {
    Input::SimulateKey(KeyCode::Space, true);
    Frames(1);
    Input::SimulateKey(KeyCode::Space, false);
    Frames(1);
  }
  static void Tap(Vector2 at) {
    Input::SimulateTouch(3, at, TouchPhase::Began);
    Frames(1);
    Input::SimulateTouch(3, at, TouchPhase::Ended);
    Frames(1);
  }
  const Vector2 centre_{kW / 2.0f, kH / 2.0f};
};

TEST_F(CardsTest, WithoutACardTheGameGetsTheInput) {
  Click(centre_);
  Key();
  EXPECT_EQ(g_seen.canvasClicks, 1);
  EXPECT_EQ(g_seen.colliderDowns, 1);
  EXPECT_EQ(g_seen.updateMouseDowns, 1);
  EXPECT_EQ(g_seen.updateKeyDowns, 1);
}

TEST_F(CardsTest, ACardSwallowsClicksTapsAndKeys) {
  auto card = std::make_shared<TestCard>();
  ASSERT_TRUE(Cards::Show(card));
  Click(centre_);
  Tap(centre_);
  Key();
  EXPECT_EQ(card->presses, 2);
  EXPECT_EQ(card->keys, 1);
  EXPECT_TRUE(card->buttons.empty());
  EXPECT_EQ(g_seen.canvasClicks, 0);
  EXPECT_EQ(g_seen.colliderDowns, 0);
  EXPECT_EQ(g_seen.updateMouseDowns, 0);
  EXPECT_EQ(g_seen.updateKeyDowns, 0);
  EXPECT_EQ(g_seen.updateHeldFrames, 0);
  EXPECT_EQ(g_seen.updateTouches, 0);
  EXPECT_EQ(g_seen.lastMouseX, -1);  // the pointer reads off-screen to the game

  // Gone: the game hears again, and the pointer is where it was.
  Cards::Close(card.get());
  Frames(1);
  EXPECT_EQ(g_seen.lastMouseX, centre_.x);
  Click(centre_);
  EXPECT_EQ(g_seen.canvasClicks, 1);
  EXPECT_EQ(g_seen.colliderDowns, 1);
}

TEST_F(CardsTest, ButtonsAreClickedWhereTheyAreDrawn) {
  auto card = std::make_shared<TestCard>();
  Cards::Show(card);
  Frames(1);
  auto ok = Cards::ButtonRect("OK"), cancel = Cards::ButtonRect("Cancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_FALSE(Cards::ButtonRect("Close"));
  EXPECT_FALSE(ok->Overlaps(*cancel));
  EXPECT_TRUE(Rect(0, 0, kW, kH).Contains(ok->center()));
  Click(ok->center());
  Click(cancel->center());
  // Pressed on one button and released on another: no click.
  Input::SimulateMousePosition(ok->center());
  Input::SimulateMouseButton(0, true);
  Frames(1);
  Input::SimulateMousePosition(cancel->center());
  Input::SimulateMouseButton(0, false);
  Frames(1);
  Tap(ok->center());
  EXPECT_EQ(card->buttons, (std::vector<std::string>{"OK", "Cancel", "OK"}));
  EXPECT_EQ(card->presses, 0);
  EXPECT_TRUE(Cards::PressButton("Cancel"));
  EXPECT_FALSE(Cards::PressButton("Nope"));
  EXPECT_EQ(card->buttons.back(), "Cancel");
  EXPECT_EQ(g_seen.canvasClicks + g_seen.colliderDowns + g_seen.updateMouseDowns, 0);
}

TEST_F(CardsTest, APressThatClosedTheCardIsSwallowedUntilReleased) {
  auto card = std::make_shared<TestCard>();
  card->closeOnPress = true;
  Cards::Show(card);
  Input::SimulateMousePosition(centre_);
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_FALSE(Cards::AnyShown());
  Frames(3);  // held, with the card gone
  Input::SimulateMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(g_seen.updateHeldFrames, 0);
  EXPECT_EQ(g_seen.canvasClicks, 0);
  EXPECT_EQ(g_seen.colliderDowns, 0);
  // The next press is the game's.
  Click(centre_);
  EXPECT_EQ(g_seen.canvasClicks, 1);
  EXPECT_EQ(g_seen.updateMouseDowns, 1);
}

TEST_F(CardsTest, ACardShownDuringAHeldPressSwallowsItsEnd) {
  Input::SimulateMousePosition(centre_);
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_EQ(g_seen.colliderDowns, 1);
  Cards::Show(std::make_shared<TestCard>());
  Input::SimulateMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(g_seen.canvasClicks, 0);  // the release never reached the canvas
}

TEST_F(CardsTest, TheTopCardIsDrawnAfterEveryCanvas) {
  auto below = std::make_shared<TestCard>();
  struct Other : TestCard {
    CardView View(double) override {
      CardView v;
      v.title = "On top";
      v.buttons = {"Close"};
      return v;
    }
  };
  auto top = std::make_shared<Other>();
  Cards::Show(below);
  Cards::Show(top);
  Frames(1);
  auto draws = platformtest::CapturedDraws();
  std::vector<const Draw2DCommand*> sorted;
  for (auto& c : draws) sorted.push_back(&c);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](auto* a, auto* b) { return a->layer != b->layer ? a->layer < b->layer : a->order < b->order; });
  ASSERT_FALSE(sorted.empty());
  // The canvas button draws, then the top card's backdrop covering the screen, then its parts.
  size_t backdrop = 0;
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i]->layer == DrawLayer::Overlay) {
      backdrop = i;
      break;
    }
  ASSERT_GT(backdrop, 0u);
  EXPECT_EQ(sorted[backdrop]->rect, Rect(0, 0, kW, kH));
  for (size_t i = 0; i < backdrop; ++i) EXPECT_NE(sorted[i]->layer, DrawLayer::Overlay);
  EXPECT_EQ(OverlayTexts(), (std::vector<std::string>{"On top", "Close"}));  // only the top card
  Cards::Close(top.get());
  EXPECT_EQ(Cards::Top(), below.get());
}

}  // namespace

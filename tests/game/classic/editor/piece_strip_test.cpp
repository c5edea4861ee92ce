/*
 * Checks the strip of pieces that TestInventory builds under an object named "InventoryDisplay"
 * and scrolls by moving that object. The fixture creates the display first, then the strip, and
 * runs a frame so that the strip is built. Tests send pointer events and read the display's x,
 * where 500 px of drag make one unit, or count the logged clicks.
 */
#include "editor_test_support.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/TestInventory.h"

namespace editortest {
namespace {

class PieceStripTest : public EditorTest {
 protected:
  TestInventory* MakeStrip() {
    display_ = GameObject::Create("InventoryDisplay");
    auto* strip = GameObject::Create("Strip")->AddComponent<TestInventory>();
    Frames(1);
    return strip;
  }
  float X() const { return display_->transform()->position().x; }
  // Belongs to the scene, not the fixture. Each MakeStrip call replaces it, so a test that builds
  // twice has to destroy the old one first.
  GameObject* display_ = nullptr;
};

TEST_F(PieceStripTest, BuildsTwentyItemsAtEightyPercentHeight) {
  TestInventory* strip = MakeStrip();
  ASSERT_EQ(strip->Items.size(), 20u);
  EXPECT_FLOAT_EQ(strip->itemWidth, 192);
  for (int j : {0, 12, 19}) {
    GameObject* item = strip->Items[static_cast<size_t>(j)].Get();
    EXPECT_EQ(item->name, "Item_" + std::to_string(j));
    EXPECT_EQ(item->transform()->parent(), display_->transform());
    auto* gui = item->GetComponent<GuiTexture>();
    EXPECT_EQ(gui->pixelInset, Rect(192.0f * j, 0, 192, 192));
    ASSERT_NE(gui->texture, nullptr) << TestInventory::kPieceNames[j];
    // The items share one position and are set apart by their pixel insets alone.
    EXPECT_EQ(item->transform()->position(), Vector3(0, 0.8f, 0));
  }
  EXPECT_EQ(strip->imageName[13], "Inventory/BigCone");
}

TEST_F(PieceStripTest, WithoutTheDisplayOneLineAndNoStrip) {
  eng::LogCapture log;
  auto* strip = GameObject::Create("Strip")->AddComponent<TestInventory>();
  Frames(1);
  // Dragging without a display has to be harmless and must not log the error again.
  MouseDown({600, 600});
  MouseTo({500, 600});
  MouseUp({500, 600});
  EXPECT_TRUE(strip->Items.empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "InventoryDisplay"), 1);
}

TEST_F(PieceStripTest, ScrollStaysWithinMinusTwoAndZero) {
  MakeStrip();
  MouseDown({1200, 600});
  // Steps left from 1200 to 100 px, then jumps back to 1200 at the thirteenth move, so the drag
  // pushes both ways.
  for (int i = 0; i < 20; ++i) MouseTo({1200.0f - 100 * (i % 12), 600});
  MouseUp({100, 600});
  // Leaves time for the coasting after the release, which must respect the limit too.
  Frames(60);
  EXPECT_GE(X(), -2);
  MouseDown({100, 600});
  MouseTo({1200, 600});
  // 1100 px to the right are 2.2 units, more than the whole range, so the strip has to stop at
  // exactly 0.
  EXPECT_EQ(X(), 0);
  MouseUp({1200, 600});
  Frames(5);
  EXPECT_EQ(X(), 0);
  // Far to the left: 3000 px is 6 units.
  MouseDown({1250, 600});
  MouseTo({1250, 600});
  for (int i = 0; i < 3; ++i) {
    MouseTo({250, 600});
    MouseUp({250, 600});
    MouseDown({1250, 600});
  }
  MouseUp({1250, 600});
  EXPECT_EQ(X(), -2);
}

TEST_F(PieceStripTest, CoastsByElevenPercentLessEachFrame) {
  MakeStrip();
  display_->transform()->SetPosition({-1, 0, 0});
  MouseDown({600, 600});
  MouseTo({550, 600});  // -50 px: -0.1 per frame
  const float held = X();
  EXPECT_NEAR(held, -1.1f, 1e-5);
  MouseUp({550, 600});
  // The release frame already coasts: 0.1 * 0.89 = 0.089 takes x from -1.1 to -1.189, and the next
  // frame adds 0.0792.
  EXPECT_NEAR(X(), held - 0.1f * 0.89f, 1e-5);
  Frames(1);
  EXPECT_NEAR(X(), held - 0.1f * 0.89f - 0.1f * 0.89f * 0.89f, 1e-5);
}

TEST_F(PieceStripTest, ALongStillPressReportsOncePerPress) {
  MakeStrip();
  eng::LogCapture log;
  // Item 1 spans 192..384 px from the left at 80 % height.
  MouseDown({250, 620});
  Frames(12);
  MouseUp({250, 620});
  EXPECT_EQ(log.Count("clicked obj: "), 1);
  EXPECT_EQ(log.Count("clicked obj: BoxSmallThin"), 1);
  // A press that keeps moving reports nothing.
  log.Clear();
  MouseDown({250, 620});
  // Moving 3 px on each frame never lets the pointer rest.
  for (int i = 1; i <= 10; ++i) MouseTo({250.0f + 3 * i, 620});
  MouseUp({280, 620});
  EXPECT_EQ(log.Count("clicked obj: "), 0);
}

TEST_F(PieceStripTest, TheTutorialHoldsTheStripUntilStepTwelve) {
  struct Case {
    int count;
    bool follows;
  };
  for (const Case& c : {Case{0, false}, Case{12, true}}) {
    SCOPED_TRACE(c.count);
    MakeStrip();
    display_->transform()->SetPosition({-1, 0, 0});
    TutorialCheck::inTutorialMoode = true;
    TutorialCheck::HelpCount = c.count;
    eng::LogCapture log;
    MouseDown({600, 620});
    MouseTo({500, 620});
    // The pointer rests after its move, long enough for a click to be reported once the tutorial
    // permits it.
    Frames(10);
    EXPECT_EQ(X() != -1, c.follows);
    EXPECT_EQ(log.Count("clicked obj: "), c.follows ? 1 : 0);
    MouseUp({500, 620});
    // Removed so that the next row's strip can't find this display by its name.
    Object::Destroy(display_);
    Frames(1);
  }
}

}  // namespace
}  // namespace editortest

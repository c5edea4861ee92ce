// Canvas scale, RectTransform layout, and the RectTransform/Transform pairing.
#include <functional>

#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::CanvasScaler;
using eng::Rect;
using eng::RectTransform;
using eng::Vector2;
using eng::Vector3;

// The width ratio is w / refW and the height ratio h / refH; match blends them, from 0 for width
// alone to 1 for height alone. The expected scale is screen pixels per canvas unit.
struct ScalerRow {
  float w, h, refW, refH, match;
  CanvasScaler::ScreenMatchMode mode;
  CanvasScaler::ScaleMode scaleMode;
  float expected;
};

// The blend works on powers: with ratios 1920 / 800 = 2.4 and 1080 / 600 = 1.8 and match 0.25, the
// scale is 2.4^0.75 × 1.8^0.25, about 2.2335. For the same sizes Expand takes the smaller ratio,
// 1.8, and Shrink the larger, 2.4.
TEST(CanvasScalerTest, ScaleForScreenAndReference) {
  using M = CanvasScaler::ScreenMatchMode;
  using S = CanvasScaler::ScaleMode;
  const ScalerRow rows[] = {
      {1280, 720, 1280, 720, 0, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 1.0f},
      {1920, 1080, 1280, 720, 0, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 1.5f},
      {1280, 1024, 1280, 720, 1, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 1.4222222f},
      // Halfway between width ×2 and height ×1 is the geometric mean.
      {2560, 720, 1280, 720, 0.5f, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 1.4142136f},
      {800, 600, 1600, 600, 0.5f, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 0.7071068f},
      {1920, 1080, 800, 600, 0.25f, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 2.2334517f},
      {1920, 1080, 800, 600, 0, M::Expand, S::ScaleWithScreenSize, 1.8f},
      {1920, 1080, 800, 600, 0, M::Shrink, S::ScaleWithScreenSize, 2.4f},
      {1920, 1080, 800, 600, 0, M::MatchWidthOrHeight, S::ConstantPixelSize, 2.0f},
      // A degenerate reference falls back to 1.
      {1920, 1080, 0, 600, 0, M::MatchWidthOrHeight, S::ScaleWithScreenSize, 1.0f},
  };
  for (const ScalerRow& r : rows) {
    CanvasScaler s;
    s.uiScaleMode = r.scaleMode;
    s.referenceResolution = Vector2(r.refW, r.refH);
    s.matchWidthOrHeight = r.match;
    s.screenMatchMode = r.mode;
    // Set in every row though only the ConstantPixelSize row expects it: a factor leaking into the
    // other mode would double the scale there.
    s.scaleFactor = 2;
    EXPECT_NEAR(s.ComputeScale(r.w, r.h), r.expected, 1e-5f)
        << r.w << "x" << r.h << " ref " << r.refW << "x" << r.refH << " m " << r.match;
  }
}

// One scaler asked again after each change answers what a fresh scaler with the same settings
// answers: it keeps its last scale only while the screen and every setting stay.
TEST(CanvasScalerTest, AScalerAskedAgainFollowsEveryChange) {
  using M = CanvasScaler::ScreenMatchMode;
  using S = CanvasScaler::ScaleMode;
  // Lives through the whole table, so a scale remembered from one row can be stale in the next.
  CanvasScaler kept;
  kept.matchWidthOrHeight = 0.5f;
  float w = 1920, h = 1080;
  // Copies the current settings into a scaler that has computed nothing yet, so its answer cannot
  // come from an earlier call. A setting that affects the scale has to be copied here, or the two
  // scalers would be compared on different inputs.
  auto fresh = [&] {
    CanvasScaler s;
    s.uiScaleMode = kept.uiScaleMode;
    s.referenceResolution = kept.referenceResolution;
    s.screenMatchMode = kept.screenMatchMode;
    s.matchWidthOrHeight = kept.matchWidthOrHeight;
    s.scaleFactor = kept.scaleFactor;
    return s.ComputeScale(w, h);
  };
  // The changes pile up, so the order of the rows matters. After both reference rows the ratios
  // are 1280 / 640 = 2 and 1440 / 480 = 3: match 0 gives 2, then Shrink gives 3. The scale mode
  // row has to come between that 3 and the final factor of 3, or the scale would go from 3 to 3.
  struct Row {
    const char* what;
    std::function<void()> change;
  } rows[] = {
      {"first", [] {}},
      {"screen width", [&] { w = 1280; }},
      {"screen height", [&] { h = 1440; }},
      {"reference width", [&] { kept.referenceResolution.x = 640; }},
      {"reference height", [&] { kept.referenceResolution.y = 480; }},
      {"match", [&] { kept.matchWidthOrHeight = 0; }},
      {"match mode", [&] { kept.screenMatchMode = M::Shrink; }},
      {"scale mode", [&] { kept.uiScaleMode = S::ConstantPixelSize; }},
      {"scale factor", [&] { kept.scaleFactor = 3; }},
  };
  // Starts at a value no row produces, so the first row passes the difference check too.
  float last = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.change();
    const float want = fresh();
    // Exact equality holds because both scalers do the same arithmetic on the same inputs.
    EXPECT_EQ(kept.ComputeScale(w, h), want);
    // Without this, a row that left the scale alone would pass even if the kept scaler returned
    // its old answer.
    EXPECT_NE(want, last) << "the row changes the scale";
    last = want;
  }
}

// Anchors are fractions of the parent's rect, the pivot a fraction of the element's own. sizeDelta
// is added to the span between the anchors: with equal anchors it is the size itself, while -40 on
// a full stretch of 800 leaves 760.
struct LayoutRow {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  int screenW, screenH;  // the canvas matches an 800 × 600 reference by width
  Rect expected;         // screen pixels from the bottom-left
};

class RectLayoutTest : public UiTest {};

// The corner row at scale 2, traced: the canvas is 800 × 600 units, so the pivot lies at (800 -
// 10, 600 - 20) = (790, 580). Pivot (1, 1) puts the bottom-left at (690, 530), and doubling gives
// the rect (1380, 1060, 200, 100).
TEST_F(RectLayoutTest, AnchorsPivotAndScaleGiveTheScreenRect) {
  const LayoutRow rows[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 800, 600, {350, 275, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 800, 600, {690, 530, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 800, 600, {20, 10, 760, 580}},
      {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, 800, 600, {30, 40, 10, 10}},
      {"off-centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.25f, 0.75f},
       {0, 0},
       {100, 100},
       800,
       600,
       {375, 225, 100, 100}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, 800, 600, {0, 520, 800, 80}},
      {"top-right corner at scale 2",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       1600,
       1200,
       {1380, 1060, 200, 100}},
      {"top bar on a taller screen", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, 800, 800, {0, 720, 800, 80}},
  };
  for (const LayoutRow& r : rows) {
    eng::Ui::SetScreenSize(r.screenW, r.screenH);
    eng::Canvas* canvas = NewCanvas(std::string("Canvas ") + r.what);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // Width alone decides the scale, so 800 × 800 stays at 1 with a canvas 800 units tall, and the
    // 80-high top bar starts at 720.
    scaler->referenceResolution = Vector2(800, 600);
    eng::GameObject* g = eng::GameObject::Create("Element");
    g->transform()->SetParent(canvas->transform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = r.anchorMin;
    rt->anchorMax = r.anchorMax;
    rt->pivot = r.pivot;
    rt->sizeDelta = r.sizeDelta;
    rt->SetAnchoredPosition(r.anchoredPosition);
    Frames(1);
    EXPECT_TRUE(SameRect(rt->worldRect(), r.expected)) << r.what;
    // Removed at once, so the next row's canvas is laid out alone.
    eng::Object::DestroyImmediate(canvas->gameObject());
  }
}

// Without a scaler, units are pixels. The panel stretches over 800 × 600 less 200 each way, which
// leaves 600 × 400 with a margin of 100; the child spans anchors 0 to 0.5 of that, 300 wide.
TEST_F(RectLayoutTest, NestedAnchorsFollowTheParentRect) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::GameObject* panel = eng::GameObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = Vector2(0, 0);
  prt->anchorMax = Vector2(1, 1);
  prt->sizeDelta = Vector2(-200, -200);
  eng::GameObject* left = eng::GameObject::Create("LeftHalf");
  left->transform()->SetParent(panel->transform(), false);
  auto* lrt = left->AddComponent<RectTransform>();
  lrt->anchorMin = Vector2(0, 0);
  lrt->anchorMax = Vector2(0.5f, 1);
  lrt->sizeDelta = Vector2(0, 0);
  // With no extra size and no offset the child lies exactly on its anchors, whatever its pivot.
  lrt->SetAnchoredPosition(Vector2(0, 0));
  Frames(1);
  EXPECT_TRUE(SameRect(prt->worldRect(), Rect(100, 100, 600, 400)));
  EXPECT_TRUE(SameRect(lrt->worldRect(), Rect(100, 100, 300, 400)));
  // A smaller screen shrinks both; the child keeps its share.
  eng::Ui::SetScreenSize(600, 600);
  Frames(1);
  EXPECT_TRUE(SameRect(lrt->worldRect(), Rect(100, 100, 200, 400)));
}

TEST_F(RectLayoutTest, TransformMovesAndAnchoredPositionStayInStep) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::Image* img = NewElement(canvas->gameObject()->name, canvas, Vector2(400, 300), Vector2(100, 50));
  RectTransform* rt = img->rectTransform();
  rt->anchorMin = rt->anchorMax = Vector2(1, 1);  // now pinned to the top-right corner
  rt->SetAnchoredPosition(Vector2(-60, -40));
  Frames(1);
  // The corner is (800, 600), so the centre is (740, 560) and the bottom-left (690, 535).
  EXPECT_TRUE(SameRect(rt->worldRect(), Rect(690, 535, 100, 50)));

  // A move through the Transform (as a local "x" tween makes) is the element's new place.
  Vector3 lp = img->transform()->localPosition();
  img->transform()->SetLocalPosition(Vector3(lp.x - 100, lp.y, lp.z));
  Frames(2);
  // The move of -100 is taken into the anchored position, -60 - 100, and not overwritten by the
  // next layout.
  EXPECT_NEAR(rt->anchoredPosition().x, -160, 1e-3f);
  EXPECT_TRUE(SameRect(rt->worldRect(), Rect(590, 535, 100, 50)));

  // A new screen size keeps the anchored position: the element stays at the same corner offset.
  eng::Ui::SetScreenSize(1000, 700);
  Frames(1);
  EXPECT_TRUE(SameRect(rt->worldRect(), Rect(790, 635, 100, 50)));
  // The centre is 1000 - 160 = 840, and the Transform has to report it as well as the rect.
  EXPECT_NEAR(img->transform()->position().x, 840, 1e-3f);
}

TEST_F(RectLayoutTest, AScalerAddedOrRemovedChangesTheCanvasScaleInTheNextFrame) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::Image* image = NewElement("Image", canvas, Vector2(100, 100), Vector2(20, 20));
  Frames(1);
  EXPECT_TRUE(SameRect(image->rectTransform()->worldRect(), Rect(90, 90, 20, 20)));
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(canvas->effectiveScale(), 2.0f);
  // Both place and size scale: the centre goes from 100 to 200 and the side from 20 to 40, so the
  // edge is at 180.
  EXPECT_TRUE(SameRect(image->rectTransform()->worldRect(), Rect(180, 180, 40, 40)));
  eng::Object::Destroy(scaler);
  Frames(1);
  EXPECT_FLOAT_EQ(canvas->effectiveScale(), 1.0f);
  EXPECT_TRUE(SameRect(image->rectTransform()->worldRect(), Rect(90, 90, 20, 20)));
}

// An image that held on to its first RectTransform would point at a destroyed component here.
// Identity, hit test and drawn quad are checked separately, since each could use an outdated rect
// on its own.
TEST_F(RectLayoutTest, AGraphicWhoseRectTransformIsReplacedHitsAndDrawsByTheNewOne) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::Image* image = NewElement("Image", canvas, Vector2(100, 100), Vector2(20, 20));
  Frames(1);
  // Hit once before the swap, so that the old rect has already been used.
  EXPECT_TRUE(image->Raycast(Vector2(100, 100)));
  eng::GameObject* g = image->gameObject();
  eng::Object::DestroyImmediate(g->GetComponent<RectTransform>());
  // Another object's rect transform first, so that the new one is not built where the old one was.
  eng::GameObject::Create("Other")->AddComponent<RectTransform>();
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = Vector2(0, 0);
  rt->sizeDelta = Vector2(20, 20);
  rt->SetAnchoredPosition(Vector2(300, 300));
  Frames(1);
  EXPECT_EQ(image->rectTransform(), rt);
  EXPECT_FALSE(image->Raycast(Vector2(100, 100)));
  EXPECT_TRUE(image->Raycast(Vector2(300, 300)));
  // Keeps the last canvas quad; the image is the one graphic in this scene.
  const eng::Draw2DCommand* quad = nullptr;
  for (const eng::Draw2DCommand& c : CapturedDraws())
    if (c.layer == eng::DrawLayer::Canvas && c.kind == eng::Draw2DCommand::Kind::Quad) quad = &c;
  ASSERT_NE(quad, nullptr);
  EXPECT_TRUE(SameRect(quad->rect, Rect(290, 290, 20, 20)));
}

}  // namespace
}  // namespace uitest

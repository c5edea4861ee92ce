/*
 * Checks the horizontal carousel and the vertical strip of palette images by their set-up values,
 * the quads they draw and the taps they report. A palette is built on an inactive object so that
 * its fields are in place before its components start, then one frame is run. Tests set the swipe
 * control's value or send pointer events, run a frame, and read the draw list back through Quads.
 * Positions are relative to the palette's origin at the screen centre, (640, 360), with y growing
 * downwards.
 */
#include <algorithm>
#include <vector>

#include "editor_test_support.h"
#include "engine/core/resources.h"
#include "engine/render/draw2d.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/ImageDisplayXYHorizontal.h"
#include "game/classic/editor/ImageDisplayXYVertical.h"

namespace editortest {
namespace {

// The screen is 1280 x 720 and the palette image "Inventory/BoxBiglThin" 128 x 128.
class PaletteTest : public EditorTest {
 protected:
  // A null image pointer keeps the palette's own array, whereas a pointer to an empty vector
  // replaces it with an empty one. The control has to be added before the palette is activated,
  // since the tests rely on the two being linked after the first frame.
  template <class P>
  P* MakePalette(bool expand = false, const std::vector<std::shared_ptr<Texture2D>>* images = nullptr) {
    GameObject* g = GameObject::Create("Palette");
    g->SetActive(false);
    auto* swipe = g->AddComponent<SwipeControlXY>();
    // Turns off the control's own delayed set-up, so that the values checked are those given by
    // the palette.
    swipe->skipAutoSetup = true;
    auto* p = g->AddComponent<P>();
    p->expandInputArea = expand;
    if (images) p->img = *images;
    g->SetActive(true);
    Frames(1);
    return p;
  }
  // The tests compare textures by pointer, which relies on repeated loads of one name giving the
  // same object.
  static std::shared_ptr<Texture2D> Tex(const char* name) {
    return Resources::Load<Texture2D>(std::string("Inventory/") + name);
  }
  // Expected rows leave the texture null, as only position, width and alpha are compared with
  // them.
  struct Quad {
    float x, y, w, a;
    Texture2D* tex;
  };
  // The palette's textured quads of the last frame, in the palette's space (before its matrix).
  static std::vector<Quad> Quads(const std::shared_ptr<Texture2D>& only = nullptr) {
    std::vector<Quad> out;
    for (const Draw2DCommand& c : Draw2D::Commands()) {
      if (c.layer != DrawLayer::ImmediateGui || !c.texture) continue;
      if (only && c.texture != only) continue;
      // Back to the top-left GUI rect.
      out.push_back({c.rect.x, H() - c.rect.y - c.rect.height, c.rect.width, c.color.a, c.texture.get()});
    }
    return out;
  }
};

TEST_F(PaletteTest, SetUpTableForBothKinds) {
  struct Row {
    const char* what;
    bool vertical, expand;
    Rect imgRect;
    Vector2 px, max;
    Rect area;
    Vector2 dot;
  };
  // The last index is 30 - 1 = 29 for the carousel and 20 - 4 = 16 for the strip. Widening
  // stretches the carousel's touch area to the full 1280 px width, and the strip's to the full 720
  // px height with half its 426 px width.
  const Row rows[] = {
      {"horizontal", false, false, {-64, -64, 128, 128}, {128, 0}, {29, 0}, {-64, -64, 128, 128}, {0, 78}},
      {"horizontal wide", false, true, {-64, -64, 128, 128}, {128, 0}, {29, 0}, {-640, -64, 1280, 128}, {0, 78}},
      {"vertical", true, false, {-32, -64, 426, 256}, {128, 128}, {0, 16}, {-32, -64, 426, 256}, {408, 64}},
      {"vertical tall", true, true, {-32, -64, 426, 256}, {128, 128}, {0, 16}, {-32, -360, 213, 720}, {408, 64}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ImageDisplayXY* p = r.vertical ? static_cast<ImageDisplayXY*>(MakePalette<ImageDisplayXYVertical>(r.expand))
                                   : MakePalette<ImageDisplayXYHorizontal>(r.expand);
    SwipeControlXY* s = p->swipeCtrl.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(p->img.size(), r.vertical ? 20u : 30u);
    const auto box = Tex("BoxBiglThin");
    const size_t filled = static_cast<size_t>(std::count(p->img.begin(), p->img.end(), box));
    // The strip fills ten of its twenty slots with the default image, the carousel its full
    // thirty.
    EXPECT_EQ(filled, r.vertical ? 10u : 30u);
    EXPECT_EQ(p->imgRect, r.imgRect);
    EXPECT_EQ(s->pxDistBetweenValues, r.px);
    EXPECT_EQ(s->maxValue, r.max);
    EXPECT_EQ(s->activeArea, r.area);
    EXPECT_EQ(p->dotRelativeCenterPos, r.dot);
    EXPECT_EQ(s->leftEdgeRectForClickSwitch, Rect(r.imgRect.x, r.imgRect.y, r.imgRect.width / 2, r.imgRect.height));
    EXPECT_EQ(p->matrixPosition, Vector3(640, 360, 0));
    // Destroyed and given a frame to go, so that two palettes never run side by side.
    Object::Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(PaletteTest, CarouselFadesBetweenNeighbours) {
  struct Row {
    float s;
    std::vector<Quad> expected;  // x, y, width, alpha in the palette's space
  };
  // At 2.3, image 2 is shifted left by 0.3 * 128 to -102.4 with alpha 0.7, and image 3 starts 128
  // px further right at 25.6 with alpha 0.3. Past either end a single image remains, fading by the
  // overshoot: 0.1 beyond gives 0.9.
  const std::vector<Row> rows = {
      {2.3f, {{-102.4f, -64, 128, 0.7f, nullptr}, {25.6f, -64, 128, 0.3f, nullptr}}},
      {2.5f, {{-128, -64, 128, 0.5f, nullptr}, {0, -64, 128, 0.5f, nullptr}}},
      {-0.1f, {{-51.2f, -64, 128, 0.9f, nullptr}}},
      {29.12f, {{-79.36f, -64, 128, 0.88f, nullptr}}},
  };
  auto* p = MakePalette<ImageDisplayXYHorizontal>();
  // With the control off, the value written below is drawn as it is, neither eased nor dragged
  // first.
  p->swipeCtrl->controlEnabled = false;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.s);
    p->swipeCtrl->smoothValue.x = r.s;
    Frames(1);
    const std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), r.expected.size());
    for (size_t i = 0; i < q.size(); ++i) {
      EXPECT_NEAR(q[i].x, r.expected[i].x, 1e-3);
      EXPECT_NEAR(q[i].w, r.expected[i].w, 1e-3);
      EXPECT_NEAR(q[i].a, r.expected[i].a, 1e-4);
    }
  }
}

TEST_F(PaletteTest, StripTapsReportTheirImageOnlyWhenThePointerStoodStill) {
  GameObject* label = GameObject::Create("Report");
  auto* text = label->AddComponent<GuiText>();
  auto* p = MakePalette<ImageDisplayXYVertical>(true);
  p->displayAll = true;
  p->tex = text;
  // Setting both values alike leaves no gap to ease, so the strip stays in place during the taps.
  p->swipeCtrl->smoothValue = p->swipeCtrl->currentValue = Vector2(0, 1);
  Frames(1);
  // Image i spans y = 170.67 i - 256 to + 128 at x 0 to 213, in the palette's space.
  const std::vector<Quad> q = Quads(Tex("BoxBiglThin"));
  ASSERT_EQ(q.size(), 10u);
  EXPECT_NEAR(q[2].y, 170.667f * 2 - 256, 1e-2);
  EXPECT_NEAR(q[2].w, 213, 1e-3);
  eng::LogCapture log;
  struct Tap {
    float move;
    bool reported;
  };
  for (const Tap& t : {Tap{1, false}, Tap{0, true}}) {
    SCOPED_TRACE(t.move);
    text->text = "";
    // The point is (100, 150) from the screen centre, inside image 2, which spans y 85.3 to 213.3.
    MouseDown(Px(740, 510));
    MouseTo(Px(740 + t.move, 510));
    MouseUp(Px(740 + t.move, 510));
    EXPECT_EQ(text->text, t.reported ? "Clicked On Button2" : "");
    EXPECT_EQ(log.Count("Clicked On Button2"), t.reported ? 1 : 0);
  }
}

TEST_F(PaletteTest, PageDotsWithNoneOneOrTwoImages) {
  const auto other = Tex("bomb");
  const auto current = Tex("circle");
  struct Row {
    std::vector<std::shared_ptr<Texture2D>> dots;
    size_t others, currents;
  };
  // Without images no dots are drawn, one image serves for the thirty dots, and a second one
  // replaces the first at the current position.
  const std::vector<Row> rows = {{{}, 0, 0}, {{other}, 30, 0}, {{other, current}, 29, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dots.size());
    GameObject* g = GameObject::Create("Palette");
    g->SetActive(false);
    g->AddComponent<SwipeControlXY>()->skipAutoSetup = true;
    auto* p = g->AddComponent<ImageDisplayXYHorizontal>();
    p->dot = r.dots;
    g->SetActive(true);
    p->swipeCtrl->controlEnabled = false;
    // Between two images the nearer one is current: 3.4 marks dot 3.
    p->swipeCtrl->smoothValue.x = 3.4f;
    Frames(1);
    EXPECT_EQ(Quads(other).size(), r.others);
    EXPECT_EQ(Quads(current).size(), r.currents);
    if (r.currents == 1) {
      // Dot 3 of 30, 128 px each, centred under the image: x = -15 * 128 + 3 * 128.
      EXPECT_NEAR(Quads(current)[0].x, -1536, 1e-3);
    }
    Object::Destroy(g);
    Frames(1);
  }
}

TEST_F(PaletteTest, FewShortOrMissingImages) {
  // Three images: the vertical maximum would be -1.
  std::vector<std::shared_ptr<Texture2D>> three(3);
  eng::LogCapture log;
  auto* p = MakePalette<ImageDisplayXYVertical>(false, &three);
  // Three images give 3 - 4 = -1, which is raised to 0 so that the range is never negative.
  EXPECT_EQ(p->swipeCtrl->maxValue, Vector2(0, 0));
  // The array is shorter than the ten slots to fill: its own are filled, once logged.
  EXPECT_EQ(std::count(p->img.begin(), p->img.end(), Tex("BoxBiglThin")), 3);
  EXPECT_EQ(log.Count("only its own slots are filled"), 1);
  EXPECT_TRUE(p->drawing());

  // No image 0: one line, nothing drawn, frames go on.
  std::vector<std::shared_ptr<Texture2D>> none;
  log.Clear();
  auto* empty = MakePalette<ImageDisplayXYVertical>(false, &none);
  empty->totalTextures = 0;
  // Several frames are run to show that the message comes once and not with each frame.
  Frames(5);
  EXPECT_FALSE(empty->drawing());
  EXPECT_EQ(log.Count("has no image 0"), 1);
}

}  // namespace
}  // namespace editortest

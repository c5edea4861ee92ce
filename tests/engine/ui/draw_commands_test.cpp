// The Draw2D commands the UI layers emit: rects, colours, layers and order.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/gui.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::Color;
using eng::Draw2DCommand;
using eng::DrawLayer;
using eng::Rect;
using eng::Vector2;

class BoxProbe : public eng::MonoBehaviour {
  ENG_COMPONENT(BoxProbe)
 public:
  void OnGUI() override {
    // Gui::color is static, shared state, so the tint is set before the Box call it has to affect.
    // Half alpha here and a half-transparent black skin give the alpha of 0.25 expected in the
    // test below.
    eng::Gui::color = Color(1, 1, 1, 0.5f);
    eng::Gui::Box(Rect(10, 20, 100, 50), "");
  }
};

}  // namespace

// Registration stands outside the unnamed namespace, which is closed above and reopened below for
// it. The class name still resolves, because members of an unnamed namespace are visible in the
// scope around it.
ENG_CLASS(BoxProbe, eng::MonoBehaviour)
ENG_END()

namespace {

class DrawCommandsTest : public UiTest {
 protected:
  // Returns pointers into the captured list rather than copies, so a result describes the frame
  // just drawn. Call it again after running more frames instead of keeping the old vector.
  static std::vector<const Draw2DCommand*> Quads(DrawLayer layer) {
    std::vector<const Draw2DCommand*> out;
    for (const Draw2DCommand& c : CapturedDraws())
      if (c.layer == layer && c.kind == Draw2DCommand::Kind::Quad) out.push_back(&c);
    return out;
  }
  // The sprite's rect covers its whole texture, which is why an uncut image is expected to have
  // the uv rect (0, 0, 1, 1).
  static std::shared_ptr<eng::Sprite> NewSprite(int w, int h) {
    return eng::Sprite::Create(std::make_shared<eng::Texture2D>(w, h),
                               Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  }
};

// Puts one quad on each of three layers and checks that they end up in the same pixel space, with
// the origin at the bottom left, and carry the right colour and order.
TEST_F(DrawCommandsTest, CanvasImageLegacyTextureAndGuiBox) {
  eng::Canvas* canvas = NewCanvas("Canvas", 3);
  // The group's alpha multiplies the image's own: 0.5 × 1 gives the 0.5 expected in the Canvas
  // row, while red, green and blue pass through unchanged.
  canvas->gameObject()->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  // The position is the centre of the element, so a 100 × 50 image at (400, 300) starts at (350,
  // 275).
  eng::Image* img = NewElement<eng::Image>("Image", canvas, Vector2(400, 300), Vector2(100, 50));
  img->sprite = NewSprite(8, 8);
  img->color = Color(1, 0.5f, 0.25f, 1);

  eng::GameObject* legacy = eng::GameObject::Create("Legacy");
  // A legacy texture is placed by screen fractions: half of 800 × 600 is (400, 300), and the
  // inset's (-50, -25) moves the corner to (350, 275). The z of 2 comes out as the command's
  // order.
  legacy->transform()->SetPosition(eng::Vector3(0.5f, 0.5f, 2));
  // With x and y scale at zero, the size comes from pixelInset alone.
  legacy->transform()->SetLocalScale(eng::Vector3(0, 0, 1));
  auto* tex = legacy->AddComponent<eng::GuiTexture>();
  tex->texture = std::make_shared<eng::Texture2D>(4, 4);
  tex->pixelInset = Rect(-50, -25, 100, 50);
  // Fades reach legacy textures through their colour target.
  static_cast<eng::ColorTarget*>(tex)->SetTargetColor(Color(1, 1, 1, 0.5f));

  eng::GameObject::Create("Gui")->AddComponent<BoxProbe>();
  Frames(1);

  struct Row {
    DrawLayer layer;
    Rect rect;
    Color color;
    // The canvas's sorting order for the Canvas row, the transform's z for the legacy row.
    float order;
  } rows[] = {
      {DrawLayer::Canvas, {350, 275, 100, 50}, {1, 0.5f, 0.25f, 0.5f}, 3},
      {DrawLayer::LegacyGui, {350, 275, 100, 50}, {1, 1, 1, 0.5f}, 2},
      // The box's top-left rect (10, 20, 100, 50) on a 600-pixel-high screen, skin colour × tint.
      {DrawLayer::ImmediateGui, {10, 530, 100, 50}, {0, 0, 0, 0.25f}, 0},
  };
  for (const Row& r : rows) {
    auto quads = Quads(r.layer);
    // Must be an ASSERT, since the checks after it read quads[0].
    ASSERT_EQ(quads.size(), 1u) << static_cast<int>(r.layer);
    EXPECT_TRUE(SameRect(quads[0]->rect, r.rect)) << static_cast<int>(r.layer);
    EXPECT_EQ(quads[0]->color, r.color) << static_cast<int>(r.layer);
    EXPECT_EQ(quads[0]->order, r.order) << static_cast<int>(r.layer);
  }
  EXPECT_EQ(Quads(DrawLayer::Canvas)[0]->texture, img->sprite->texture);
}

// Linear fills cut the rect and the uv by the same share, so the picture is cropped and not
// squeezed, and report a fill of 1. A radial fill keeps the full quad and passes the amount on in
// the fill field.
TEST_F(DrawCommandsTest, ImageSpriteFillAndAspect) {
  struct Row {
    const char* what;
    eng::Image::Type type;
    eng::Image::FillMethod method;
    // For a horizontal fill 0 keeps the left part and 1 the right; for a vertical fill 0 keeps the
    // bottom.
    int origin;
    // The "simple" row sets 0.5 and still expects the full rect: the amount counts only for the
    // Filled type.
    float amount;
    bool preserveAspect;
    Rect rect;
    Rect uv;
    float fill;
  } rows[] = {
      {"simple",
       eng::Image::Type::Simple,
       eng::Image::FillMethod::Horizontal,
       0,
       0.5f,
       false,
       {350, 250, 100, 100},
       {0, 0, 1, 1},
       1},
      {"left half",
       eng::Image::Type::Filled,
       eng::Image::FillMethod::Horizontal,
       0,
       0.5f,
       false,
       {350, 250, 50, 100},
       {0, 0, 0.5f, 1},
       1},
      {"right half",
       eng::Image::Type::Filled,
       eng::Image::FillMethod::Horizontal,
       1,
       0.5f,
       false,
       {400, 250, 50, 100},
       {0.5f, 0, 0.5f, 1},
       1},
      {"bottom quarter",
       eng::Image::Type::Filled,
       eng::Image::FillMethod::Vertical,
       0,
       0.25f,
       false,
       {350, 250, 100, 25},
       {0, 0, 1, 0.25f},
       1},
      {"radial",
       eng::Image::Type::Filled,
       eng::Image::FillMethod::Radial360,
       0,
       0.25f,
       false,
       {350, 250, 100, 100},
       {0, 0, 1, 1},
       0.25f},
      {"wide sprite kept wide",
       eng::Image::Type::Simple,
       eng::Image::FillMethod::Horizontal,
       0,
       1,
       true,
       {350, 275, 100, 50},
       {0, 0, 1, 1},
       1},
  };
  for (const Row& r : rows) {
    eng::Canvas* canvas = NewCanvas("Canvas");
    eng::Image* img = NewElement<eng::Image>("Image", canvas, Vector2(400, 300), Vector2(100, 100));
    // This sprite is square on purpose. If it were used instead of the 16 × 8 override, the aspect
    // row would give 100 × 100 rather than 100 × 50 centred at y 275.
    img->sprite = NewSprite(4, 4);
    // The override wins over the sprite while it is set.
    img->overrideSprite = NewSprite(16, 8);
    img->type = r.type;
    img->fillMethod = r.method;
    img->fillOrigin = r.origin;
    img->fillAmount = r.amount;
    img->preserveAspect = r.preserveAspect;
    Frames(1);
    auto quads = Quads(DrawLayer::Canvas);
    ASSERT_EQ(quads.size(), 1u) << r.what;
    EXPECT_TRUE(SameRect(quads[0]->rect, r.rect)) << r.what;
    EXPECT_TRUE(SameRect(quads[0]->uv, r.uv)) << r.what;
    EXPECT_EQ(quads[0]->fill, r.fill) << r.what;
    EXPECT_EQ(quads[0]->texture, img->overrideSprite->texture) << r.what;
    // Without this the previous row's image would be drawn too, and the check for a single quad
    // would fail.
    eng::Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(DrawCommandsTest, MaskClipsAndToggleHidesItsGraphic) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::Image* view = NewElement<eng::Image>("View", canvas, Vector2(400, 300), Vector2(200, 100));
  view->gameObject()->AddComponent<eng::Mask>()->showMaskGraphic = false;
  eng::Image* item = NewElement<eng::Image>("Item", view, Vector2(100, 100), Vector2(300, 300));
  eng::Image* check = NewElement<eng::Image>("Check", canvas, Vector2(100, 100), Vector2(20, 20));
  eng::Toggle* toggle = check->gameObject()->AddComponent<eng::Toggle>();
  // The toggle's graphic is the image on its own object, so switching it off hides the only thing
  // that object draws.
  toggle->graphic = eng::Handle<eng::Graphic>(check);
  toggle->SetIsOn(false);
  Frames(1);
  auto quads = Quads(DrawLayer::Canvas);
  ASSERT_EQ(quads.size(), 1u) << "the hidden mask graphic and the unticked check are not drawn";
  // The item is larger than the mask, yet its rect stays uncut. The mask travels separately as the
  // clip rect, here the view's 200 × 100 area starting at (300, 250).
  EXPECT_EQ(quads[0]->rect, item->rectTransform()->worldRect());
  ASSERT_TRUE(quads[0]->hasClip);
  EXPECT_TRUE(SameRect(quads[0]->clip, Rect(300, 250, 200, 100)));
  toggle->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(Quads(DrawLayer::Canvas).size(), 2u);
}

TEST_F(DrawCommandsTest, CanvasTextLinesScaleWithTheCanvas) {
  eng::Ui::SetScreenSize(1600, 1200);
  eng::Canvas* canvas = NewCanvas("Canvas");
  auto* scaler = canvas->gameObject()->AddComponent<eng::CanvasScaler>();
  // 1600 × 1200 over a reference of 800 × 600 gives a scale of 2, which doubles the font size and
  // the text's rect below.
  scaler->referenceResolution = Vector2(800, 600);
  eng::Text* text = NewElement<eng::Text>("Text", canvas, Vector2(400, 300), Vector2(300, 200));
  text->text = "Level\nComplete";
  text->fontSize = 20;
  text->alignment = eng::TextAnchor::MiddleCenter;
  Frames(1);
  std::vector<const Draw2DCommand*> lines;
  for (const Draw2DCommand& c : CapturedDraws())
    if (c.layer == DrawLayer::Canvas && c.kind == Draw2DCommand::Kind::Text) lines.push_back(&c);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->text, "Level");
  EXPECT_EQ(lines[1]->text, "Complete");
  EXPECT_EQ(lines[0]->fontSize, 40) << "canvas units are 2 pixels here";
  EXPECT_GT(lines[0]->rect.y, lines[1]->rect.y) << "the first line is on top";
  Rect box(500, 400, 600, 400);  // the text's rect in pixels
  for (const Draw2DCommand* l : lines) {
    EXPECT_GE(l->rect.y, box.y);
    EXPECT_LE(l->rect.yMax(), box.yMax());
    // The vertical part of MiddleCenter is already worked into each line's rect, so the command
    // keeps only the horizontal centring.
    EXPECT_EQ(l->alignment, eng::TextAnchor::UpperCenter);
  }
  // Centred vertically: equal room above and below the pair of lines.
  EXPECT_NEAR(box.yMax() - lines[0]->rect.yMax(), lines[1]->rect.y - box.y, 1.0f);
}

// Rows build on each other: the text object is shared and keeps earlier changes, so "width" still
// runs at the font size 30 set one row before. Reordering rows changes what they should expect.
TEST_F(DrawCommandsTest, ATextLaysItselfOutAgainWhenItsTextSizeWidthOrSpacingChanges) {
  eng::Canvas* canvas = NewCanvas("Canvas");
  eng::Text* text = NewElement<eng::Text>("Text", canvas, Vector2(400, 300), Vector2(400, 300));
  text->fontSize = 20;
  text->text = "GO GO GO";
  // Holds copies, because the line positions from before the spacing change are compared after
  // another frame has been drawn.
  struct Line {
    std::string text;
    int size;
    float y;
  };
  auto lines = [] {
    std::vector<Line> out;
    for (const Draw2DCommand& c : CapturedDraws())
      if (c.layer == DrawLayer::Canvas && c.kind == Draw2DCommand::Kind::Text)
        out.push_back({c.text, c.fontSize, c.rect.y});
    return out;
  };
  // Each row changes one input after a drawn frame; the next frame must show the new layout.
  struct Row {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> want;
    int size;
  } rows[] = {
      {"first frame", [] {}, {"GO GO GO"}, 20},
      {"nothing changed", [] {}, {"GO GO GO"}, 20},
      {"text", [&] { text->text = "READY\nGO"; }, {"READY", "GO"}, 20},
      {"font size", [&] { text->fontSize = 30; }, {"READY", "GO"}, 30},
      {"width",
       [&] {
         text->text = "GO GO GO";
         text->rectTransform()->sizeDelta = Vector2(1, 300);  // narrower than a word: a word a line
       },
       {"GO", "GO", "GO"},
       30},
  };
  for (const Row& r : rows) {
    r.change();
    Frames(1);
    std::vector<Line> got = lines();
    std::vector<std::string> texts;
    for (const Line& l : got) {
      texts.push_back(l.text);
      EXPECT_EQ(l.size, r.size) << r.what;
    }
    EXPECT_EQ(texts, r.want) << r.what;
  }
  // Line spacing moves the lines apart.
  std::vector<Line> before = lines();
  ASSERT_EQ(before.size(), 3u);
  text->lineSpacing = 1.5f;
  Frames(1);
  std::vector<Line> after = lines();
  ASSERT_EQ(after.size(), 3u);
  // Compares the distance between the first two lines, not their positions, since the block as a
  // whole may shift when its height changes.
  EXPECT_NEAR(after[0].y - after[1].y, 1.5f * (before[0].y - before[1].y), 0.01f);
}

}  // namespace
}  // namespace uitest

// Immediate-mode GUI: button press and release rules, the GUI matrix, per-pass resets.
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/text_layout.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::Gui;
using eng::Rect;
using eng::Vector2;

// Runs the test's GUI code in every pass.
class ImGuiProbe : public eng::MonoBehaviour {
  ENG_COMPONENT(ImGuiProbe)
 public:
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

}  // namespace

ENG_CLASS(ImGuiProbe, eng::MonoBehaviour)
ENG_END()

namespace {

class ImGuiTest : public UiTest {
 protected:
  ImGuiProbe* NewProbe(std::function<void()> draw) {
    auto* p = eng::GameObject::Create("Probe")->AddComponent<ImGuiProbe>();
    p->draw = std::move(draw);
    return p;
  }
};

// The button's rect (100, 100, 200, 50) from the top-left lies at y 450..500 from the bottom.
constexpr Vector2 kInside(200, 475), kOutside(500, 300);

TEST_F(ImGuiTest, ButtonFiresOnceWhenPressAndReleaseLandInside) {
  struct Row {
    const char* what;
    std::vector<std::pair<Vector2, char>> steps;  // 'p' press, 'h' hold, 'r' release
    int fires;
  } rows[] = {
      {"press and release inside", {{kInside, 'p'}, {kInside, 'h'}, {kInside, 'r'}}, 1},
      {"released outside", {{kInside, 'p'}, {kInside, 'h'}, {kOutside, 'r'}}, 0},
      {"pressed outside", {{kOutside, 'p'}, {kInside, 'h'}, {kInside, 'r'}}, 0},
      {"left and came back", {{kInside, 'p'}, {kOutside, 'h'}, {kInside, 'h'}, {kInside, 'r'}}, 1},
  };
  for (const Row& r : rows) {
    int fires = 0;
    ImGuiProbe* probe = NewProbe([&fires] { fires += Gui::Button(Rect(100, 100, 200, 50), "Pause") ? 1 : 0; });
    for (auto& [at, kind] : r.steps) {
      PointerFrame(at, kind == 'p', kind != 'r', kind == 'r');
      if (kind != 'r') {
        EXPECT_EQ(fires, 0) << r.what << ": nothing fires before the release";
      }
    }
    Frames(3);
    EXPECT_EQ(fires, r.fires) << r.what;
    eng::Object::DestroyImmediate(probe->gameObject());
  }
}

// A button drawn under a name is placed where the last pass drew it, so a key binding naming it
// holds its touch there and presses it once per key press; without the name the key does nothing.
TEST_F(ImGuiTest, ANamedButtonIsPressedByItsKeyBinding) {
  ASSERT_TRUE(eng::Input::SetBindings(
      nlohmann::json::parse(R"json({"format": 1, "bindings": [{"control": "PauseButton", "keys": ["P"]}]})json")));
  eng::Input::SetScreenSize(kW, kH);
  int fires = 0;
  bool named = true;
  NewProbe([&] {
    if (named) Gui::SetNextControlName("PauseButton");
    fires += Gui::Button(Rect(100, 100, 200, 50), "Pause") ? 1 : 0;
  });
  Frames(1);
  auto at = eng::Input::LocateControl("PauseButton");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, kInside);
  eng::Input::SimulateKey(eng::KeyCode::P, true);
  Frames(1);
  EXPECT_EQ(fires, 1);
  Frames(3);
  EXPECT_EQ(fires, 1) << "held, it pressed once";
  eng::Input::SimulateKey(eng::KeyCode::P, false);
  Frames(2);
  eng::Input::SimulateKey(eng::KeyCode::P, true);
  Frames(1);
  EXPECT_EQ(fires, 2);
  eng::Input::SimulateKey(eng::KeyCode::P, false);
  Frames(2);
  named = false;
  Frames(2);
  EXPECT_FALSE(eng::Input::LocateControl("PauseButton").has_value());
  eng::Input::SimulateKey(eng::KeyCode::P, true);
  Frames(2);
  EXPECT_EQ(fires, 2) << "an unnamed button is not the binding's";
  eng::Input::SimulateKey(eng::KeyCode::P, false);
}

TEST_F(ImGuiTest, TapWithinOneFrameFires) {
  int fires = 0;
  NewProbe([&fires] { fires += Gui::Button(Rect(100, 100, 200, 50), "Go") ? 1 : 0; });
  PointerFrame(kInside, true, false, true);
  Frames(1);
  EXPECT_EQ(fires, 1);
}

TEST_F(ImGuiTest, FirstButtonUnderThePressTakesIt) {
  int first = 0, second = 0;
  NewProbe([&] {
    first += Gui::Button(Rect(100, 100, 200, 50), "A") ? 1 : 0;
    second += Gui::Button(Rect(150, 100, 200, 50), "B") ? 1 : 0;
  });
  Tap(Vector2(250, 475));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ImGuiTest, MatrixAppliesToHitsAndResetsEachPass) {
  int fires = 0;
  std::vector<bool> resetSeen;
  NewProbe([&] {
    resetSeen.push_back(Gui::matrix.isIdentity() && Gui::color == eng::Color::white());
    Gui::matrix = eng::Matrix4x4::Scale(eng::Vector3(2, 2, 1));
    Gui::color = eng::Color(1, 0, 0, 0.5f);
    // Drawn at (100, 100)–(300, 150) on screen from the top-left.
    fires += Gui::Button(Rect(50, 50, 100, 25), "Scaled") ? 1 : 0;
  });
  Tap(Vector2(75, 540));  // inside the unscaled rect only
  EXPECT_EQ(fires, 0);
  Tap(Vector2(250, 460));  // inside the scaled rect only
  EXPECT_EQ(fires, 1);
  EXPECT_EQ(resetSeen, std::vector<bool>(resetSeen.size(), true));
  EXPECT_GE(resetSeen.size(), 4u);

  // The drawn background lands where the hits are: (100, 450)–(300, 500) from the bottom-left,
  // tinted by Gui::color (the pointer is gone, so the button shows its normal state).
  Frames(1);
  const eng::Draw2DCommand* bg = nullptr;
  for (const eng::Draw2DCommand& c : CapturedDraws())
    if (c.layer == eng::DrawLayer::ImmediateGui && c.kind == eng::Draw2DCommand::Kind::Quad) bg = &c;
  ASSERT_NE(bg, nullptr);
  ASSERT_TRUE(bg->hasMatrix);
  eng::Vector3 lo = bg->matrix.MultiplyPoint3x4(eng::Vector3(bg->rect.xMin(), bg->rect.yMin(), 0));
  eng::Vector3 hi = bg->matrix.MultiplyPoint3x4(eng::Vector3(bg->rect.xMax(), bg->rect.yMax(), 0));
  EXPECT_TRUE(
      SameRect(Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)),
               Rect(100, 450, 200, 50)));
  EXPECT_EQ(bg->color, Gui::skin.button.normal.backgroundColor * eng::Color(1, 0, 0, 0.5f));
}

TEST_F(ImGuiTest, RepeatButtonHoldsWhilePressedInside) {
  int frames = 0;
  NewProbe([&frames] { frames += Gui::RepeatButton(Rect(100, 100, 200, 50), "Gas") ? 1 : 0; });
  Press(kInside);
  Hold(kInside);
  Hold(kInside);
  Hold(kOutside);
  Release(kOutside);
  Frames(2);
  EXPECT_EQ(frames, 3);
}

// A pass keeps the line layouts of the last one: a label whose text, font, size or wrap width
// changed, or that changed places with another, shows the lines a fresh layout gives, and the
// default font is asked for again once the asset cache was reset.
TEST_F(ImGuiTest, LabelsAreLaidOutAgainWhenTheirTextFontSizeOrWidthChanges) {
  using eng::Font;
  const std::shared_ptr<Font> regular = eng::Resources::Load<Font>("fonts/DejaVuSans");
  const std::shared_ptr<Font> bold = eng::Resources::Load<Font>("fonts/DejaVuSans-Bold");
  ASSERT_TRUE(regular && bold);
  const std::string phrase = "GO GO GO";
  const float fits = std::ceil(eng::TextLayout::MeasureWidth(regular.get(), phrase, 20)) + 1;
  ASSERT_GT(eng::TextLayout::MeasureWidth(bold.get(), phrase, 20), fits) << "the bold phrase must wrap";
  ASSERT_GT(eng::TextLayout::MeasureWidth(regular.get(), phrase, 30), fits);

  struct Label {
    std::string text;
    std::shared_ptr<Font> font;  // null: the default font
    int size = 20;
    float width = 0;
  };
  Label a{"TITLE", nullptr, 20, 300}, b{phrase, regular, 20, fits};
  bool swapped = false;
  auto style = [](const Label& l) {
    eng::GuiStyle s;
    s.font = l.font;
    s.fontSize = l.size;
    s.wordWrap = true;
    return s;
  };
  NewProbe([&] {
    const Label& first = swapped ? b : a;
    const Label& second = swapped ? a : b;
    Gui::Label(Rect(10, 10, first.width, 200), first.text, style(first));
    Gui::Label(Rect(10, 300, second.width, 200), second.text, style(second));
  });
  struct Drawn {
    std::vector<std::string> lines;
    std::vector<const Font*> fonts;
    bool operator==(const Drawn&) const = default;
  };
  auto expected = [&] {
    Drawn d;
    for (const Label* l : swapped ? std::vector<const Label*>{&b, &a} : std::vector<const Label*>{&a, &b}) {
      std::shared_ptr<Font> f = l->font ? l->font : Font::Default();
      eng::TextLayoutResult layout;
      eng::TextLayout::Layout(f.get(), l->text, l->size, l->width, 1, layout);
      for (const std::string& line : layout.lines) {
        d.lines.push_back(line);
        d.fonts.push_back(f.get());
      }
    }
    return d;
  };
  auto drawn = [] {
    Drawn d;
    for (const eng::Draw2DCommand& c : CapturedDraws())
      if (c.layer == eng::DrawLayer::ImmediateGui && c.kind == eng::Draw2DCommand::Kind::Text) {
        d.lines.push_back(c.text);
        d.fonts.push_back(c.font.get());
      }
    return d;
  };
  struct Row {
    const char* what;
    std::function<void()> change;
  } rows[] = {
      {"first pass", [] {}},
      // Each change below is undone by the next row, so that one input at a time differs.
      {"wrap width", [&] { b.width = fits - 2; }},
      {"wrap width back", [&] { b.width = fits; }},
      {"font size", [&] { b.size = 30; }},
      {"font size back", [&] { b.size = 20; }},
      {"font", [&] { b.font = bold; }},
      {"text", [&] { b.text = "READY\nGO"; }},
      {"places swapped", [&] { swapped = true; }},
      {"asset cache reset", [&] { eng::Resources::ClearCache(); }},
  };
  Drawn last;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Font* defaultBefore = Font::Default().get();
    r.change();
    Frames(1);
    const Drawn want = expected();
    EXPECT_EQ(drawn(), want);
    EXPECT_FALSE(want == last && Font::Default().get() == defaultBefore) << "the row changes nothing";
    last = want;
  }
}

}  // namespace
}  // namespace uitest

// Legacy screen textures and texts: placement, hit tests, the hide-by-moving rule.
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/ui/gui_element.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::GuiTexture;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

class LegacyGuiTest : public UiTest {
 protected:
  GuiTexture* NewTexture(const std::string& name, Vector3 position, Vector3 scale, Rect inset,
                         eng::Transform* parent = nullptr) {
    eng::GameObject* g = eng::GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalScale(scale);
    auto* t = g->AddComponent<GuiTexture>();
    t->pixelInset = inset;
    t->texture = std::make_shared<eng::Texture2D>(4, 4);
    return t;
  }
  static int LegacyDraws() {
    int n = 0;
    for (const eng::Draw2DCommand& c : CapturedDraws()) n += c.layer == eng::DrawLayer::LegacyGui;
    return n;
  }
};

TEST_F(LegacyGuiTest, HitTestOverPositionScaleAndInset) {
  struct Row {
    const char* what;
    Vector3 position, scale;
    Rect inset;
    Rect screenRect;
    Vector2 point;
    bool hit;
  } rows[] = {
      {"inset only, min corner",
       {0.5f, 0.5f, 0},
       {0, 0, 1},
       {-50, -25, 100, 50},
       {350, 275, 100, 50},
       {350, 275},
       true},
      {"inset only, max corner",
       {0.5f, 0.5f, 0},
       {0, 0, 1},
       {-50, -25, 100, 50},
       {350, 275, 100, 50},
       {450, 300},
       false},
      {"inset only, inside max",
       {0.5f, 0.5f, 0},
       {0, 0, 1},
       {-50, -25, 100, 50},
       {350, 275, 100, 50},
       {449.9f, 324.9f},
       true},
      {"inset only, left of it",
       {0.5f, 0.5f, 0},
       {0, 0, 1},
       {-50, -25, 100, 50},
       {350, 275, 100, 50},
       {349.9f, 300},
       false},
      {"scale only", {0.5f, 0.5f, 0}, {0.25f, 0.5f, 1}, {0, 0, 0, 0}, {300, 150, 200, 300}, {300, 150}, true},
      {"scale only, top edge",
       {0.5f, 0.5f, 0},
       {0.25f, 0.5f, 1},
       {0, 0, 0, 0},
       {300, 150, 200, 300},
       {400, 450},
       false},
      {"scale and inset", {0, 0, 0}, {0.1f, 0.1f, 1}, {10, 20, -20, -30}, {-30, -10, 60, 30}, {0, 0}, true},
      {"scale and inset, right edge",
       {0, 0, 0},
       {0.1f, 0.1f, 1},
       {10, 20, -20, -30},
       {-30, -10, 60, 30},
       {30, 0},
       false},
      {"negative size", {0.5f, 0.5f, 0}, {0, 0, 1}, {50, 25, -100, -50}, {350, 275, 100, 50}, {400, 300}, true},
      {"moved to x = 10", {10, 0.5f, 0}, {0, 0, 1}, {-50, -25, 100, 50}, {7950, 275, 100, 50}, {400, 300}, false},
  };
  for (const Row& r : rows) {
    GuiTexture* t = NewTexture(r.what, r.position, r.scale, r.inset);
    EXPECT_TRUE(SameRect(t->GetScreenRect(), r.screenRect)) << r.what;
    EXPECT_EQ(t->HitTest(r.point), r.hit) << r.what;
    eng::Object::DestroyImmediate(t->gameObject());
  }
}

TEST_F(LegacyGuiTest, GroupMovedToXTenIsOffScreenAndMissesTaps) {
  eng::GameObject* controls = eng::GameObject::Create("Controls");
  GuiTexture* accel = NewTexture("Accel", {0.9f, 0.1f, 1}, {0, 0, 1}, {-40, -40, 80, 80}, controls->transform());
  GuiTexture* brake = NewTexture("Brake", {0.1f, 0.1f, 1}, {0, 0, 1}, {-40, -40, 80, 80}, controls->transform());
  Vector2 accelTap(720, 60), brakeTap(80, 60);
  Frames(1);
  EXPECT_TRUE(accel->HitTest(accelTap));
  EXPECT_TRUE(brake->HitTest(brakeTap));
  EXPECT_EQ(LegacyDraws(), 2);

  controls->transform()->SetPosition(Vector3(10, 0, 0));
  Frames(1);
  EXPECT_FALSE(accel->HitTest(accelTap));
  EXPECT_FALSE(brake->HitTest(brakeTap));
  EXPECT_GT(accel->GetScreenRect().x, kW) << "the children are carried off the right of the screen";
  EXPECT_EQ(LegacyDraws(), 0) << "nothing is drawn off-screen";

  controls->transform()->SetPosition(Vector3(0, 0, 0));
  Frames(1);
  EXPECT_TRUE(accel->HitTest(accelTap));
}

// A key binding presses a legacy texture at its rect's centre while it is on the screen; a group
// moved off the screen cannot be pressed (its centre is no longer placed).
TEST_F(LegacyGuiTest, BindingsPressTexturesOnTheScreenOnly) {
  ASSERT_TRUE(eng::Input::SetBindings(
      nlohmann::json::parse(R"json({"format": 1, "bindings": [{"control": "Accel", "keys": ["D"]}]})json")));
  eng::GameObject* controls = eng::GameObject::Create("Controls");
  NewTexture("Accel", {0.9f, 0.1f, 1}, {0, 0, 1}, {-40, -40, 80, 80}, controls->transform());
  eng::Input::SetScreenSize(kW, kH);
  Frames(1);
  auto at = eng::Input::LocateControl("Accel");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, Vector2(720, 60));
  controls->transform()->SetPosition(Vector3(10, 0, 0));
  Frames(1);
  EXPECT_FALSE(eng::Input::LocateControl("Accel").has_value());
  eng::Input::SimulateKey(eng::KeyCode::D, true);
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0) << "no touch on a texture off the screen";
  controls->transform()->SetPosition(Vector3(0, 0, 0));
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).position, Vector2(720, 60));
  eng::Input::SimulateKey(eng::KeyCode::D, false);
}

// A disabled texture is hidden: a held binding presses it only once it is enabled again, while a
// finger on it still hits it.
TEST_F(LegacyGuiTest, BindingsPressEnabledTexturesOnly) {
  ASSERT_TRUE(eng::Input::SetBindings(
      nlohmann::json::parse(R"json({"format": 1, "bindings": [{"control": "Accel", "keys": ["D"]}]})json")));
  GuiTexture* accel = NewTexture("Accel", {0.9f, 0.1f, 1}, {0, 0, 1}, {-40, -40, 80, 80});
  eng::Input::SetScreenSize(kW, kH);
  accel->SetEnabled(false);
  eng::Input::SimulateKey(eng::KeyCode::D, true);
  Frames(2);
  EXPECT_FALSE(eng::Input::LocateControl("Accel").has_value());
  EXPECT_EQ(eng::Input::touchCount(), 0) << "no touch on a disabled texture";
  EXPECT_TRUE(accel->HitTest(Vector2(720, 60))) << "the hit test still sees it";
  accel->SetEnabled(true);
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1) << "the held key presses it once it is enabled";
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Began);
  EXPECT_EQ(eng::Input::GetTouch(0).position, Vector2(720, 60));
  accel->SetEnabled(false);
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended) << "disabling it lets the touch go";
  Frames(1);
  EXPECT_EQ(eng::Input::touchCount(), 0);
  eng::Input::SimulateKey(eng::KeyCode::D, false);
}

TEST_F(LegacyGuiTest, HitTestIgnoresEnabledAndAlpha) {
  GuiTexture* t = NewTexture("Hidden", {0.5f, 0.5f, 0}, {0, 0, 1}, {-50, -50, 100, 100});
  t->SetEnabled(false);
  t->color = eng::Color(1, 1, 1, 0);
  Frames(1);
  EXPECT_TRUE(t->HitTest(Vector2(400, 300)));
  EXPECT_EQ(LegacyDraws(), 0);
}

TEST_F(LegacyGuiTest, TextBlockSitsOnItsAnchor) {
  struct Row {
    eng::TextAnchor anchor;
    Vector2 fraction;  // which point of the block lies on the placement point
  } rows[] = {{eng::TextAnchor::LowerLeft, {0, 0}},
              {eng::TextAnchor::UpperRight, {1, 1}},
              {eng::TextAnchor::MiddleCenter, {0.5f, 0.5f}},
              {eng::TextAnchor::UpperLeft, {0, 1}},
              {eng::TextAnchor::LowerCenter, {0.5f, 0}}};
  for (const Row& r : rows) {
    eng::GameObject* g = eng::GameObject::Create("Label");
    g->transform()->SetPosition(Vector3(0.25f, 0.5f, 0));
    auto* text = g->AddComponent<eng::GuiText>();
    text->text = "Cash 1200\nLevel 3";
    text->fontSize = 20;
    text->anchor = r.anchor;
    text->pixelOffset = Vector2(5, -5);
    Rect box = text->GetScreenRect();
    EXPECT_GT(box.width, 0);
    EXPECT_GT(box.height, 20) << "two lines";
    EXPECT_NEAR(box.x + box.width * r.fraction.x, 205, 1e-3f);
    EXPECT_NEAR(box.y + box.height * r.fraction.y, 295, 1e-3f);
    EXPECT_TRUE(text->HitTest(box.center()));
    eng::Object::DestroyImmediate(g);
  }
}

// Textures draw by z, and textures of equal z in hierarchy order: the active scene's roots in
// order, each before its children in sibling order, the kept scene last; whatever order they were
// enabled in. One row nests a texture deeper than the others to reach every form of the order.
TEST_F(LegacyGuiTest, EqualDepthsDrawInHierarchyOrder) {
  for (int depth : {1, 8}) {
    SCOPED_TRACE(depth);
    NewRuntime();
    ASSERT_TRUE(eng::Resources::Init(testsupport::AssetsDir()));
    eng::Ui::SetScreenSize(kW, kH);
    CapturedDraws().clear();
    // Each texture is told apart by its x (pixels / 80 = the id given here).
    auto texture = [&](int id, float z, eng::Transform* parent) {
      GuiTexture* t = NewTexture("T" + std::to_string(id), Vector3(0, 0.5f, z), Vector3(0, 0, 1),
                                 Rect(id * 80.0f, 0, 10, 10), parent);
      return t->transform();
    };
    eng::Transform* kept = texture(7, 1, nullptr);  // enabled first, drawn last of its depth
    eng::DontDestroyOnLoad(kept->gameObject());
    eng::Transform* a = eng::GameObject::Create("A")->transform();
    texture(3, 1, a);
    texture(2, 1, a)->SetSiblingIndex(0);
    eng::Transform* five = texture(5, 1, nullptr);  // a root after A
    texture(6, 0, five);                            // its child, at its depth: after it
    // Enabled again: listed after its child.
    five->GetComponent<GuiTexture>()->SetEnabled(false);
    five->GetComponent<GuiTexture>()->SetEnabled(true);
    eng::Transform* deep = a;
    for (int i = 0; i < depth; ++i) {
      eng::Transform* link = eng::GameObject::Create("Link")->transform();
      link->SetParent(deep, false);
      deep = link;
    }
    texture(4, 1, deep);  // A's third child's subtree, before the next root
    texture(1, 0, a);     // lower z: first of all
    Frames(1);
    std::vector<int> order;
    for (const eng::Draw2DCommand& c : CapturedDraws())
      if (c.layer == eng::DrawLayer::LegacyGui) order.push_back(static_cast<int>(c.rect.x / 80.0f + 0.5f));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  }
}

// The order of the last frame stands only while the enabled textures, their depths and their
// places in the hierarchy stay: after each change a texture's draw order is what a first sort of
// the changed scene gives.
TEST_F(LegacyGuiTest, TheDrawOrderFollowsEveryChangeOfDepthOrPlace) {
  struct Scene {
    eng::Transform *a, *b, *link;
    std::vector<GuiTexture*> t;
  };
  struct Row {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const Row rows[] = {
      {"a depth", [](Scene& s) { s.t[1]->transform()->SetLocalPosition(Vector3(0, 0.5f, 2)); }},
      {"a parent's depth", [](Scene& s) { s.b->SetLocalPosition(Vector3(0, 0, -1)); }},
      {"siblings reordered", [](Scene& s) { s.t[2]->transform()->SetAsFirstSibling(); }},
      {"a deeper ancestor reordered", [](Scene& s) { s.link->SetAsLastSibling(); }},
      {"reparented", [](Scene& s) { s.t[0]->transform()->SetParent(s.b, false); }},
      {"roots reordered", [](Scene& s) { s.b->SetAsFirstSibling(); }},
      {"kept across scenes", [](Scene& s) { eng::DontDestroyOnLoad(s.a->gameObject()); }},
      {"a texture disabled", [](Scene& s) { s.t[0]->SetEnabled(false); }},
      {"a texture disabled and enabled",
       [](Scene& s) {
         s.t[0]->SetEnabled(false);
         s.t[0]->SetEnabled(true);
         s.t[0]->transform()->SetAsLastSibling();
       }},
      {"one texture disabled and another enabled",
       [](Scene& s) {
         s.t[0]->SetEnabled(false);
         s.t[5]->SetEnabled(true);
       }},
      {"a texture destroyed", [](Scene& s) { eng::Object::DestroyImmediate(s.t[2]->gameObject()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<int> seen[2], before;
    for (bool warm : {false, true}) {
      NewRuntime();
      ASSERT_TRUE(eng::Resources::Init(testsupport::AssetsDir()));
      eng::Ui::SetScreenSize(kW, kH);
      CapturedDraws().clear();
      // Told apart by x (pixels / 80 = the index here); all at one depth, so the hierarchy orders.
      Scene s;
      s.a = eng::GameObject::Create("A")->transform();
      s.b = eng::GameObject::Create("B")->transform();
      s.link = eng::GameObject::Create("Link")->transform();
      s.link->SetParent(s.a, false);
      eng::Transform* parents[] = {s.a, s.a, s.a, s.b, s.link, s.b};
      for (int i = 0; i < 6; ++i)
        s.t.push_back(NewTexture("T" + std::to_string(i), Vector3(0, 0.5f, 1), Vector3(0, 0, 1),
                                 Rect(i * 80.0f, 0, 10, 10), parents[i]));
      s.t[5]->SetEnabled(false);
      auto order = [] {
        std::vector<int> o;
        for (const eng::Draw2DCommand& c : CapturedDraws())
          if (c.layer == eng::DrawLayer::LegacyGui) o.push_back(static_cast<int>(c.rect.x / 80.0f + 0.5f));
        return o;
      };
      if (warm) {
        Frames(2);
        before = order();
      }
      row.change(s);
      Frames(1);
      seen[warm] = order();
    }
    EXPECT_NE(seen[0], before) << "the change shows";
    EXPECT_EQ(seen[1], seen[0]);
  }
}

}  // namespace
}  // namespace uitest

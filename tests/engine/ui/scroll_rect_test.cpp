// ScrollRect: dragging, the behaviour past the content's ends, inertia, normalised positions.
#include "engine/ui/scroll_rect.h"

#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::ScrollRect;
using eng::Vector2;

class ScrollRectTest : public UiTest {
 protected:
  // A 200 × 200 viewport at the screen centre over a 600-high list whose top starts at the
  // viewport's top: 400 pixels of it are hidden below.
  ScrollRect* NewList(ScrollRect::MovementType type, bool inertia) {
    eng::Canvas* c = NewCanvas("Canvas");
    eng::Image* view = NewElement<eng::Image>("Scroll", c, Vector2(400, 300), Vector2(200, 200));
    view->gameObject()->AddComponent<eng::RectMask2D>();
    eng::GameObject* content = eng::GameObject::Create("Content");
    content->transform()->SetParent(view->transform(), false);
    auto* crt = content->AddComponent<eng::RectTransform>();
    crt->anchorMin = Vector2(0, 1);
    crt->anchorMax = Vector2(1, 1);
    crt->pivot = Vector2(0.5f, 1);
    crt->sizeDelta = Vector2(0, 600);
    crt->SetAnchoredPosition(Vector2(0, 0));
    auto* s = view->gameObject()->AddComponent<ScrollRect>();
    s->content = eng::Handle<eng::RectTransform>(crt);
    s->horizontal = false;
    s->movementType = type;
    s->inertia = inertia;
    return s;
  }
  float ContentY(ScrollRect* s) { return s->content.Get()->anchoredPosition().y; }
  // Presses at the centre, passes the drag threshold, then moves by `dy` in 30-pixel steps.
  void DragBy(float dy) {
    Vector2 at(400, 300);
    Press(at);
    at.y -= 10;
    Hold(at);  // the drag begins here
    float moved = 0;
    while (std::fabs(moved - dy) > 1e-3f) {
      float step = std::fabs(dy - moved) < 30 ? dy - moved : (dy > 0 ? 30.0f : -30.0f);
      moved += step;
      Hold(Vector2(at.x, at.y + moved));
    }
    last_ = Vector2(at.x, at.y + moved);
  }
  Vector2 last_;
};

TEST_F(ScrollRectTest, DraggedPastItsEndSpringsBackOrStops) {
  using M = ScrollRect::MovementType;
  // Pulling the list down 150 pixels drags it past its top end; pulling it up 100 stays inside.
  // Elastic gives way by 200·(1 − 1/(1 + 150·0.55/200)) ≈ 141.6 of the 150.
  struct Row {
    M type;
    float drag, whileHeld, settled;
  } rows[] = {
      {M::Elastic, -150, -58.41f, 0},
      {M::Clamped, -150, 0, 0},
      {M::Unrestricted, -150, -150, -150},
      {M::Elastic, 100, 100, 100},
  };
  for (const Row& r : rows) {
    ScrollRect* s = NewList(r.type, false);
    Frames(1);
    DragBy(r.drag);
    for (int i = 0; i < 30; ++i) Hold(last_);
    EXPECT_NEAR(ContentY(s), r.whileHeld, 0.05f) << static_cast<int>(r.type) << " drag " << r.drag;
    Release(last_);
    float previous = ContentY(s);
    bool steady = true;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      float y = ContentY(s);
      if (std::fabs(y - r.settled) > std::fabs(previous - r.settled) + 1e-4f) steady = false;
      previous = y;
    }
    EXPECT_TRUE(steady) << "the list only ever moves towards where it settles";
    EXPECT_NEAR(ContentY(s), r.settled, 0.5f) << static_cast<int>(r.type) << " drag " << r.drag;
    eng::Object::DestroyImmediate(s->transform()->root()->gameObject());
  }
}

TEST_F(ScrollRectTest, FlingCoastsAndStopsAtTheClampedEnd) {
  ScrollRect* s = NewList(ScrollRect::MovementType::Clamped, true);
  Frames(1);
  DragBy(300);
  Release(last_);
  float atRelease = ContentY(s);
  EXPECT_GT(s->velocity().y, 0);
  Frames(5);
  EXPECT_GT(ContentY(s), atRelease) << "the list coasts on after the release";
  Frames(300);
  EXPECT_NEAR(ContentY(s), 400, 1e-3f) << "coasting stops at the bottom end";
  EXPECT_EQ(s->velocity().y, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLength) {
  ScrollRect* s = NewList(ScrollRect::MovementType::Elastic, false);
  std::vector<Vector2> reported;
  s->onValueChanged.AddListener([&reported](Vector2 v) { reported.push_back(v); });
  Frames(1);
  EXPECT_NEAR(s->normalizedPosition().y, 1, 1e-4f) << "the top of the list shows";
  s->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(s), 300, 1e-3f);
  Frames(1);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace uitest

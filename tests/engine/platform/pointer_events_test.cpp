// Pointer events on 3D colliders: down, drag, up and up-as-button through the topmost camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "support/runtime_test.h"

namespace pointer_test {

// Shared by all receivers, so the entries show the order of calls across objects and components.
// It outlives a single test and is cleared in SetUp.
std::vector<std::string> g_events;

// Writes the object's name before the event, which tells the tests which of the two boxes was
// called.
class MouseRecorder : public eng::MonoBehaviour {
  ENG_COMPONENT(MouseRecorder)
 public:
  void OnMouseDown() override { g_events.push_back(gameObject()->name + ".down"); }
  void OnMouseDrag() override { g_events.push_back(gameObject()->name + ".drag"); }
  void OnMouseUp() override { g_events.push_back(gameObject()->name + ".up"); }
  void OnMouseUpAsButton() override { g_events.push_back(gameObject()->name + ".button"); }
};
ENG_CLASS(MouseRecorder, eng::MonoBehaviour)
ENG_END()

// Receivers that write their class name, with execution orders on either side of 0.
class NamedMouse : public eng::MonoBehaviour {
 public:
  // The name comes from the registered class of the actual component, so the three subclasses
  // share these handlers and still write different entries.
  void OnMouseDown() override { g_events.push_back(GetClass().name + ".down"); }
  void OnMouseUp() override { g_events.push_back(GetClass().name + ".up"); }
  void OnMouseUpAsButton() override { g_events.push_back(GetClass().name + ".button"); }
};
class MouseLate : public NamedMouse {
  ENG_COMPONENT(MouseLate)
};
class MouseEarly : public NamedMouse {
  ENG_COMPONENT(MouseEarly)
};
class MouseDefault : public NamedMouse {
  ENG_COMPONENT(MouseDefault)
};
// A lower order is called first: -10, then the 0 of a class without ENG_ORDER, then 10. NamedMouse
// has no registration of its own, so eng::MonoBehaviour is given as the base.
ENG_CLASS(MouseLate, eng::MonoBehaviour)
ENG_ORDER(10)
ENG_END()
ENG_CLASS(MouseEarly, eng::MonoBehaviour)
ENG_ORDER(-10)
ENG_END()
ENG_CLASS(MouseDefault, eng::MonoBehaviour)
ENG_END()

}  // namespace pointer_test

namespace {
using namespace eng;
using pointer_test::g_events;

// Each test drives the mouse one frame at a time through Frame and then compares the whole of
// g_events, so an extra call fails as surely as a missing one.
class PointerEventsTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    g_events.clear();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    // Two boxes seen straight on: one at the screen centre, one to its right.
    for (auto [name, x] : {std::pair{"Centre", 0.0f}, std::pair{"Right", 3.0f}}) {
      GameObject* g = GameObject::Create(name);
      g->transform()->SetPosition(Vector3(x, 0, 0));
      g->AddComponent<BoxCollider>();
      g->AddComponent<pointer_test::MouseRecorder>();
    }
    // Takes the new camera and boxes through one frame before a test sends its first input.
    Runtime::Get().Frame();
  }
  // Projects the object's position through the main camera and drops the depth. The object must
  // exist, as the result of Find is used unchecked.
  static Vector2 ScreenOf(const char* name) {
    Vector3 p = Camera::main()->WorldToScreenPoint(GameObject::Find(name)->transform()->position());
    return Vector2(p.x, p.y);
  }
  // The position is set before the button, so a press or release counts at the new place within
  // the same frame. With 0 the button keeps its state, so one pressed earlier stays held.
  static void Frame(Vector2 at, int button) {  // button: 1 down, 0 none, -1 up
    Input::SimulateMousePosition(at);
    if (button != 0) Input::SimulateMouseButton(0, button > 0);
    Runtime::Get().Frame();
  }
};

// Three frames give four events: the press frame sends only down, the held frame drag, and the
// release frame up followed by button, with no further drag.
TEST_F(PointerEventsTest, PressDragAndReleaseOverTheSameObjectIsAButton) {
  Vector2 c = ScreenOf("Centre");
  Frame(c, 1);
  Frame(c, 0);
  Frame(c, -1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"Centre.down", "Centre.drag", "Centre.up", "Centre.button"}));
}

// The box under the pointer at release gets nothing; the pressed one still gets its up, so it can
// end what it began on down.
TEST_F(PointerEventsTest, ReleaseElsewhereGoesToThePressedObjectWithoutAButton) {
  Frame(ScreenOf("Centre"), 1);
  Frame(ScreenOf("Right"), -1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"Centre.down", "Centre.up"}));
}

// The point (5, 5) lies in a corner of the screen, clear of both boxes. Releasing over a box
// afterwards is silent because no object was pressed.
TEST_F(PointerEventsTest, PressOnEmptySpaceSendsNothing) {
  Frame(Vector2(5, 5), 1);
  Frame(ScreenOf("Centre"), -1);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(PointerEventsTest, ReceiversOnOneObjectFollowTheOrderKey) {
  // Added against the order key: the execution order decides, then the order of adding.
  GameObject* g = GameObject::Find("Centre");
  // Removes the fixture's recorder at once, so its "Centre" entries do not mix with the class
  // names expected below.
  Object::DestroyImmediate(g->GetComponent<pointer_test::MouseRecorder>());
  g->AddComponent<pointer_test::MouseLate>();
  g->AddComponent<pointer_test::MouseDefault>();
  g->AddComponent<pointer_test::MouseEarly>();
  // A second MouseLate on the same object: both copies must be called, next to each other.
  g->AddComponent<pointer_test::MouseLate>();
  Vector2 c = ScreenOf("Centre");
  Frame(c, 1);
  Frame(c, -1);
  const std::vector<std::string> order = {"MouseEarly", "MouseDefault", "MouseLate", "MouseLate"};
  std::vector<std::string> expected;
  // The event is the outer loop: all four receivers get one event before the first of them gets
  // the next. That makes 3 x 4 = 12 entries, and the release frame sends all its ups before any
  // button.
  for (const char* event : {".down", ".up", ".button"})
    for (const std::string& who : order) expected.push_back(who + event);
  EXPECT_EQ(g_events, expected);
}

}  // namespace

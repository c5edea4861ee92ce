// Pointer routing of the canvas event system: targets, filters, clicks, drags and touches.
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/slider.h"
#include "ui_test_support.h"

namespace uitest {
namespace {

using eng::Vector2;

// Refuses (or accepts) every pointer hit on its object.
class RayGate : public eng::MonoBehaviour, public eng::ICanvasRaycastFilter {
  ENG_COMPONENT(RayGate)
 public:
  // Refuses by default; a test sets it before sending the tap.
  bool accept = false;
  bool IsRaycastLocationValid(const Vector2&, const eng::Camera*) override { return accept; }
};

// Records the drag events it receives.
class DragRecorder : public eng::MonoBehaviour,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
  ENG_COMPONENT(DragRecorder)
 public:
  // Separate counters let a test tell a drag that only began from one that moved or ended.
  int begins = 0, drags = 0, ends = 0;
  void OnBeginDrag(eng::PointerEventData&) override { ++begins; }
  void OnDrag(eng::PointerEventData&) override { ++drags; }
  void OnEndDrag(eng::PointerEventData&) override { ++ends; }
};

// Counts clicks on a 3D object offered by a target provider.
class ClickCounter : public eng::MonoBehaviour, public eng::IPointerClickHandler {
  ENG_COMPONENT(ClickCounter)
 public:
  int clicks = 0;
  void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
};

// Pretends a 3D object covers the left half of the screen.
class LeftHalfProvider : public eng::PointerTargetProvider {
 public:
  // Must be set before the provider is registered and asked for hits, as Raycast wraps it in a
  // handle without checking it.
  eng::GameObject* target = nullptr;
  void Raycast(const Vector2& p, std::vector<eng::RaycastResult>& out) override {
    // The edge is exclusive: x 399 hits and x 400 does not. A miss adds nothing and leaves the
    // results already in the list alone.
    if (p.x >= 400) return;
    eng::RaycastResult r;
    r.gameObject = eng::Handle<eng::GameObject>(target);
    r.distance = 5;
    out.push_back(r);
  }
};

}  // namespace

// These registrations, like the handler classes after them, stand outside the unnamed namespaces.
ENG_CLASS(ClickCounter, eng::MonoBehaviour)
ENG_END()

ENG_CLASS(RayGate, eng::MonoBehaviour)
ENG_FIELD(accept)
ENG_END()

ENG_CLASS(DragRecorder, eng::MonoBehaviour)
ENG_END()

// Handlers that write their class name, with execution orders on either side of 0.
std::vector<std::string>& HandlerLog() {
  // A function-local static lives until the program ends, so entries outlast a test. Whoever reads
  // the log clears it first.
  static std::vector<std::string> log;
  return log;
}
// Shared base that is not registered itself. GetClass() is asked at run time, so each entry
// carries the name of the concrete class, and the derived classes need no code of their own.
class NamedHandler : public eng::MonoBehaviour, public eng::IPointerDownHandler, public eng::IPointerClickHandler {
 public:
  void OnPointerDown(eng::PointerEventData&) override { HandlerLog().push_back(GetClass().name + ".down"); }
  void OnPointerClick(eng::PointerEventData&) override { HandlerLog().push_back(GetClass().name + ".click"); }
};
class HandlerLate : public NamedHandler {
  ENG_COMPONENT(HandlerLate)
};
class HandlerEarly : public NamedHandler {
  ENG_COMPONENT(HandlerEarly)
};
class HandlerDefault : public NamedHandler {
  ENG_COMPONENT(HandlerDefault)
};
// Names MonoBehaviour as the parent, not NamedHandler, because NamedHandler has no registration to
// refer to.
ENG_CLASS(HandlerLate, eng::MonoBehaviour)
ENG_ORDER(10)
ENG_END()
ENG_CLASS(HandlerEarly, eng::MonoBehaviour)
ENG_ORDER(-10)
ENG_END()
ENG_CLASS(HandlerDefault, eng::MonoBehaviour)
ENG_END()

namespace {

class EventSystemTest : public UiTest {};

struct TopmostRow {
  int overlayOrder;    // sorting order of the second canvas (the first has 0)
  int expectedWinner;  // 0, 1: buttons of the first canvas (1 later in hierarchy); 2: the overlay's
};

// Canvas order decides first, then the hierarchy. With overlay order 1 the overlay wins; with -1
// the first canvas is on top and its later button, Second, wins; with equal orders the canvas
// created later wins.
TEST_F(EventSystemTest, ClickGoesToTheTopmostOfOverlappingButtons) {
  const TopmostRow rows[] = {{1, 2}, {-1, 1}, {0, 2}};
  for (const TopmostRow& r : rows) {
    int clicks[3] = {0, 0, 0};
    eng::Canvas* a = NewCanvas("A", 0);
    eng::Canvas* b = NewCanvas("B", r.overlayOrder);
    NewButton("First", a, Vector2(400, 300), Vector2(400, 100), &clicks[0]);
    NewButton("Second", a, Vector2(450, 300), Vector2(200, 100), &clicks[1]);
    NewButton("Overlay", b, Vector2(350, 300), Vector2(200, 100), &clicks[2]);
    // x 400 lies in all three buttons: First spans 200 to 600, Second 350 to 550 and Overlay 250
    // to 450. The later tap at 220 lies in First alone.
    Tap(Vector2(400, 300));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(clicks[i], i == r.expectedWinner ? 1 : 0) << "overlay order " << r.overlayOrder << ", button " << i;
    // A point that only the first button covers still reaches it.
    Tap(Vector2(220, 300));
    EXPECT_EQ(clicks[0], r.expectedWinner == 0 ? 2 : 1);
    // Both canvases go before the next row, or their buttons would compete with the new ones.
    eng::Object::DestroyImmediate(a->gameObject());
    eng::Object::DestroyImmediate(b->gameObject());
  }
}

// Top and Below share the same rect, so Below's count shows whether Top absorbed the hit or let it
// through. Top itself must get no click in any mode.
TEST_F(EventSystemTest, UnavailableButtonsTakeNoClick) {
  // Inactive objects are not hit at all; disabled and non-interactable ones still cover what is
  // below them.
  enum class Mode { NotInteractable, GroupNotInteractable, ComponentDisabled, ObjectInactive, RaycastTargetOff };
  struct Row {
    Mode mode;
    int belowClicks;
  } rows[] = {{Mode::NotInteractable, 0},
              {Mode::GroupNotInteractable, 0},
              {Mode::ComponentDisabled, 0},
              {Mode::ObjectInactive, 1},
              {Mode::RaycastTargetOff, 1}};
  for (const Row& r : rows) {
    int below = 0, top = 0;
    eng::Canvas* c = NewCanvas("Canvas");
    NewButton("Below", c, Vector2(400, 300), Vector2(200, 100), &below);
    eng::Button* b = NewButton("Top", c, Vector2(400, 300), Vector2(200, 100), &top);
    switch (r.mode) {
      case Mode::NotInteractable:
        b->interactable = false;
        break;
      case Mode::GroupNotInteractable:
        b->gameObject()->AddComponent<eng::CanvasGroup>()->interactable = false;
        break;
      case Mode::ComponentDisabled:
        // Disables only the Button component. Its Image stays enabled and still takes the hit, so
        // Below gets nothing.
        b->SetEnabled(false);
        break;
      case Mode::ObjectInactive:
        b->gameObject()->SetActive(false);
        break;
      case Mode::RaycastTargetOff:
        // Hits are taken by the image, not the button. With its raycastTarget off the button is
        // still interactable but cannot be reached, and the click lands on Below.
        b->GetComponent<eng::Image>()->raycastTarget = false;
        break;
    }
    Tap(Vector2(400, 300));
    EXPECT_EQ(top, 0) << static_cast<int>(r.mode);
    EXPECT_EQ(below, r.belowClicks) << static_cast<int>(r.mode);
    eng::Object::DestroyImmediate(c->gameObject());
  }
}

// A filter on the button's object can veto a hit. Refusal makes the search go on to the next
// button down, and acceptance leaves the normal result, so exactly one of the two counts rises.
TEST_F(EventSystemTest, RefusingRayFilterPassesTheClickBelow) {
  for (bool accept : {false, true}) {
    int below = 0, top = 0;
    eng::Canvas* c = NewCanvas("Canvas");
    NewButton("Below", c, Vector2(400, 300), Vector2(200, 100), &below);
    eng::Button* b = NewButton("Top", c, Vector2(400, 300), Vector2(200, 100), &top);
    b->gameObject()->AddComponent<RayGate>()->accept = accept;
    Tap(Vector2(400, 300));
    EXPECT_EQ(top, accept ? 1 : 0);
    EXPECT_EQ(below, accept ? 0 : 1);
    eng::Object::DestroyImmediate(c->gameObject());
  }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  int clicks = 0, other = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  // The button covers x 150 to 250 and y 250 to 350. Its label covers only 180 to 220 by 290 to
  // 310, so a press at (160, 260) hits the button and a release at (200, 300) hits the label.
  eng::Button* b = NewButton("Button", c, Vector2(200, 300), Vector2(100, 100), &clicks);
  NewButton("Other", c, Vector2(600, 300), Vector2(100, 100), &other);
  // A child graphic of the button hands its hits to the button.
  NewElement<eng::Image>("Label", b, Vector2(50, 50), Vector2(40, 20));
  struct Row {
    // The second row moves about 11.2 pixels, more than the drag distance tested below, and still
    // clicks: this test adds no drag handler, so no drag takes over the press.
    Vector2 press, release;
    int clicks;
  } rows[] = {
      {{200, 300}, {200, 300}, 1},  // in and out on the button
      {{200, 300}, {205, 290}, 1},  // moved a little, still on it
      {{200, 300}, {600, 300}, 0},  // released on another button
      {{200, 300}, {400, 300}, 0},  // released on nothing
      {{600, 300}, {200, 300}, 0},  // pressed elsewhere
      {{160, 260}, {200, 300}, 1},  // released on the button's child label
  };
  for (const Row& r : rows) {
    // The buttons are shared by the rows, so the counters start again from zero for each one.
    clicks = other = 0;
    Press(r.press);
    Hold(r.press);
    EXPECT_EQ(clicks, 0) << "a click fires on release only";
    Release(r.release);
    // Extra frames after the release, so that a late or repeated click would be counted too.
    Frames(2);
    EXPECT_EQ(clicks, r.clicks) << r.press << " -> " << r.release;
    EXPECT_EQ(other, 0);
  }
}

// The button has no drag handler, so the drag goes to the recorder on its parent canvas. Distance
// is measured from the press point, and exactly 10 pixels is enough.
TEST_F(EventSystemTest, DragStartsAfterTenPixelsAndCancelsTheClick) {
  int clicks = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  eng::Button* b = NewButton("Button", c, Vector2(400, 300), Vector2(300, 300), &clicks);
  // A drag handler above the button, as a scroll view holds its buttons.
  auto* rec = c->gameObject()->AddComponent<DragRecorder>();
  (void)b;
  Press(Vector2(400, 300));
  Hold(Vector2(409, 300));
  EXPECT_EQ(rec->begins, 0) << "9 pixels is below the threshold";
  Hold(Vector2(410, 300));
  EXPECT_EQ(rec->begins, 1);
  // The frame that starts the drag also delivers the first drag event.
  EXPECT_EQ(rec->drags, 1);
  Hold(Vector2(410, 300));
  EXPECT_EQ(rec->drags, 1) << "no drag event without movement";
  Hold(Vector2(420, 300));
  // Releases back at the press point, on the button. So the missing click comes from the drag and
  // not from leaving the button, and drags staying at 2 shows that the release frame sends no drag
  // event of its own.
  Release(Vector2(400, 300));
  EXPECT_EQ(rec->drags, 2);
  EXPECT_EQ(rec->ends, 1);
  EXPECT_EQ(clicks, 0) << "a drag ends the press of the button under it";
}

TEST_F(EventSystemTest, TouchesPressTheirOwnButtons) {
  int left = 0, right = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  NewButton("Left", c, Vector2(200, 300), Vector2(100, 100), &left);
  NewButton("Right", c, Vector2(600, 300), Vector2(100, 100), &right);
  // Builds one finger's state for one frame. The release frame has held false, and the press frame
  // has both pressed and held set.
  auto touch = [](int id, Vector2 at, bool pressed, bool released) {
    eng::PointerState p;
    p.id = id;
    p.position = at;
    p.pressed = pressed;
    p.held = !released;
    p.released = released;
    return p;
  };
  // Each call is one frame listing the pointers present in it. Both fingers go down together, and
  // each keeps its own press under its id.
  MultiFrame({touch(0, {200, 300}, true, false), touch(1, {600, 300}, true, false)});
  MultiFrame({touch(0, {200, 300}, false, false), touch(1, {600, 300}, false, true)});
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  // The first finger's press survives the second finger's release.
  MultiFrame({touch(0, {200, 300}, false, true)});
  EXPECT_EQ(left, 1);
  // While a finger is down the mouse pointer is not served on its own (it is the same finger).
  eng::PointerState mouse;
  // The mouse is put over Right while the finger presses Left, so a mouse served on its own would
  // raise Right's count to 2.
  mouse.position = Vector2(600, 300);
  mouse.pressed = mouse.held = true;
  MultiFrame({mouse, touch(0, {200, 300}, true, false)});
  mouse.pressed = false;
  mouse.held = false;
  mouse.released = true;
  MultiFrame({mouse, touch(0, {200, 300}, false, true)});
  EXPECT_EQ(left, 2);
  EXPECT_EQ(right, 1);
}

// RaycastAll lists hits from the topmost down: B on the canvas of order 5 comes before A on order
// 0. Ghost is drawn but does not take part in hits.
TEST_F(EventSystemTest, PointerOverAndRaycastAll) {
  eng::Canvas* low = NewCanvas("Low", 0);
  eng::Canvas* high = NewCanvas("High", 5);
  eng::Image* a = NewElement<eng::Image>("A", low, Vector2(400, 300), Vector2(200, 200));
  eng::Image* b = NewElement<eng::Image>("B", high, Vector2(400, 300), Vector2(100, 100));
  eng::Image* ghost = NewElement<eng::Image>("Ghost", high, Vector2(100, 100), Vector2(50, 50));
  ghost->raycastTarget = false;
  std::vector<eng::RaycastResult> hits = eng::EventSystem::RaycastAll(Vector2(400, 300));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].get(), b->gameObject());
  EXPECT_EQ(hits[1].get(), a->gameObject());
  EXPECT_EQ(hits[0].sortingOrder, 5);
  Hold(Vector2(100, 100));
  EXPECT_FALSE(eng::EventSystem::IsPointerOverGameObject());
  // x 320 lies in A (300 to 500) but outside B (350 to 450), so the entered object must be A
  // although B's canvas is higher.
  Hold(Vector2(320, 300));
  EXPECT_TRUE(eng::EventSystem::IsPointerOverGameObject());
  // Asserted before the next check dereferences the returned pointer.
  ASSERT_NE(eng::EventSystem::GetPointerEventData(eng::PointerState::kPrimaryPointerId), nullptr);
  EXPECT_EQ(eng::EventSystem::GetPointerEventData(eng::PointerState::kPrimaryPointerId)->pointerEnter.Get(),
            a->gameObject());
}

// Gives each state its own colour, so a wrong choice cannot pass by chance. The tint is compared
// exactly after a single frame.
TEST_F(EventSystemTest, ButtonTintFollowsHoverPressAndInteractable) {
  eng::Canvas* c = NewCanvas("Canvas");
  eng::Button* b = NewButton("Button", c, Vector2(400, 300), Vector2(100, 100), nullptr);
  eng::Graphic* g = b->GetComponent<eng::Image>();
  b->colors.highlightedColor = eng::Color(0.9f, 0.9f, 0.9f, 1);
  b->colors.pressedColor = eng::Color(0.5f, 0.5f, 0.5f, 1);
  b->colors.disabledColor = eng::Color(0.2f, 0.2f, 0.2f, 0.4f);
  Hold(Vector2(700, 500));
  EXPECT_EQ(g->canvasTint(), b->colors.normalColor);
  // All three flags are false: the pointer hovers without a press, which must give the highlight
  // and not the pressed colour.
  PointerFrame(Vector2(400, 300), false, false, false);
  EXPECT_EQ(g->canvasTint(), b->colors.highlightedColor);
  Press(Vector2(400, 300));
  EXPECT_EQ(g->canvasTint(), b->colors.pressedColor);
  Release(Vector2(400, 300));
  // The pointer was last over the button, so the disabled colour has to win over the highlight.
  b->interactable = false;
  Frames(1);
  EXPECT_EQ(g->canvasTint(), b->colors.disabledColor);
}

TEST_F(EventSystemTest, EventTriggerEntriesReceiveTheirTypes) {
  eng::Canvas* c = NewCanvas("Canvas");
  eng::Image* img = NewElement<eng::Image>("Pad", c, Vector2(400, 300), Vector2(200, 200));
  auto* trigger = img->gameObject()->AddComponent<eng::EventTrigger>();
  std::vector<std::string> seen;
  // Listed in the order in which the events are expected, so the array reads like the final
  // comparison.
  const std::pair<eng::EventTriggerType, const char*> types[] = {
      {eng::EventTriggerType::PointerEnter, "enter"}, {eng::EventTriggerType::PointerDown, "down"},
      {eng::EventTriggerType::BeginDrag, "begin"},    {eng::EventTriggerType::PointerUp, "up"},
      {eng::EventTriggerType::EndDrag, "end"},        {eng::EventTriggerType::PointerExit, "exit"}};
  // The listener copies the name through an init capture, since C++17 does not allow a lambda to
  // capture a structured binding directly. The log is captured by reference and outlives the
  // frames that use it.
  for (auto& [type, name] : types)
    trigger->Entry(type).callback.AddListener([&seen, n = name](const eng::PointerEventData&) { seen.push_back(n); });
  eng::PointerState p;
  p.id = 3;  // a finger: it enters on press and leaves on release
  p.position = Vector2(400, 300);
  p.pressed = p.held = true;
  MultiFrame({p});
  p.pressed = false;
  // Moves 30 pixels, well past the drag distance, so this frame begins the drag.
  p.position = Vector2(430, 300);
  MultiFrame({p});
  p.held = false;
  // One release frame sends three events in a fixed order: up, then end of drag, then exit.
  p.released = true;
  MultiFrame({p});
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "up", "end", "exit"}));
}

// Provider hits are added after canvas hits. At x 100 the list holds both, button first, so the
// button gets the click; at x 300 only the tile is there, and x 600 is past the provider's edge at
// 400.
TEST_F(EventSystemTest, ProviderTargetsSitBelowTheCanvas) {
  int button = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  NewButton("Button", c, Vector2(100, 300), Vector2(100, 100), &button);
  auto* tile = eng::GameObject::Create("Level_3")->AddComponent<ClickCounter>();
  LeftHalfProvider provider;
  provider.target = tile->gameObject();
  eng::EventSystem::AddTargetProvider(&provider);
  Tap(Vector2(100, 300));  // the button covers the tile here
  Tap(Vector2(300, 300));
  Tap(Vector2(600, 300));  // beyond the tile
  EXPECT_EQ(button, 1);
  EXPECT_EQ(tile->clicks, 1);
  std::vector<eng::RaycastResult> hits = eng::EventSystem::RaycastAll(Vector2(100, 300));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_TRUE(hits[0].fromCanvas);
  EXPECT_FALSE(hits.back().fromCanvas);
  EXPECT_EQ(hits.back().get(), tile->gameObject());
  eng::EventSystem::RemoveTargetProvider(&provider);
}

TEST_F(EventSystemTest, EngineInputDrivesTheDefaultSource) {
  // A null source selects the default one, which reads the simulated engine input instead of
  // pointer states fed in by the test.
  eng::PointerInput::SetSource(nullptr);
  int clicks = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  NewButton("Button", c, Vector2(400, 300), Vector2(100, 100), &clicks);
  eng::Input::SimulateMousePosition(Vector2(400, 300));
  eng::Input::SimulateMouseButton(0, true);
  // The press needs a frame of its own. Going down and up between two frames would leave the event
  // system no press to see.
  Frames(1);
  eng::Input::SimulateMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BoundKeysPressUiControlsAtTheirCentre) {
  eng::PointerInput::SetSource(nullptr);
  int clicks = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  NewButton("PauseButton", c, Vector2(700, 500), Vector2(60, 60), &clicks);
  eng::GameObject* legacy = eng::GameObject::Create("Accel");
  // 0.9 and 0.1 of an 800 × 600 screen give (720, 60). The inset is symmetric around that point,
  // so it is also the centre LocateControl must return.
  legacy->transform()->SetPosition(eng::Vector3(0.9f, 0.1f, 0));
  legacy->transform()->SetLocalScale(eng::Vector3(0, 0, 1));
  legacy->AddComponent<eng::GuiTexture>()->pixelInset = eng::Rect(-40, -20, 80, 40);
  legacy->GetComponent<eng::GuiTexture>()->SetEnabled(false);
  // A frame is run after each change of the enabled flag before the control is looked up.
  Frames(1);
  EXPECT_FALSE(eng::Input::LocateControl("Accel").has_value()) << "a disabled legacy texture is hidden";
  legacy->GetComponent<eng::GuiTexture>()->SetEnabled(true);
  Frames(1);
  std::optional<Vector2> at = eng::Input::LocateControl("Accel");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, Vector2(720, 60));
  // Controls are found by the name of their object. Press and release again take one frame each,
  // as a click needs both on the same button.
  eng::Input::SimulateControl("PauseButton", true);
  Frames(1);
  eng::Input::SimulateControl("PauseButton", false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneToggleOn) {
  eng::Canvas* c = NewCanvas("Canvas");
  auto* group = c->gameObject()->AddComponent<eng::ToggleGroup>();
  std::vector<eng::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    eng::Image* img = NewElement<eng::Image>("Option", c, Vector2(100 + 200.0f * i, 300), Vector2(100, 100));
    auto* t = img->gameObject()->AddComponent<eng::Toggle>();
    // The starting state is set before the toggle joins the group, so the group's rule plays no
    // part in the setup.
    t->SetIsOn(i == 0);
    t->group = eng::Handle<eng::ToggleGroup>(group);
    toggles.push_back(t);
  }
  std::vector<std::string> changes;
  // Listeners are added after the setup, so the log holds only changes caused by taps.
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
  auto states = [&] { return std::vector<bool>{toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; };
  // Option i is centred at x 100 + 200i, so x 500 is the third toggle.
  Tap(Vector2(500, 300));
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  Tap(Vector2(500, 300));  // the one on stays on
  EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));
  group->allowSwitchOff = true;
  Tap(Vector2(500, 300));
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));
  // The first tap gives "0-" and then "2+": the old toggle reports off before the new one reports
  // on. The second tap changes nothing and logs nothing, and the third, with allowSwitchOff set,
  // gives "2-".
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+", "2-"}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAlongItsTrack) {
  eng::Canvas* c = NewCanvas("Canvas");
  // The track runs from x 200 to 600, and the value range is 8. Pressing at 300 gives 100 / 400 ×
  // 8 = 2, and moving to 303 gives 2.06.
  eng::Image* track = NewElement<eng::Image>("Slider", c, Vector2(400, 300), Vector2(400, 40));
  eng::GameObject* area = eng::GameObject::Create("Handle Area");
  area->transform()->SetParent(track->transform(), false);
  auto* areaRect = area->AddComponent<eng::RectTransform>();
  // Anchors from (0, 0) to (1, 1) with a zero sizeDelta stretch the area over the whole track, so
  // the handle's travel equals the track's width.
  areaRect->anchorMin = Vector2(0, 0);
  areaRect->anchorMax = Vector2(1, 1);
  areaRect->sizeDelta = Vector2(0, 0);
  eng::Image* handle =
      NewElement<eng::Image>("Handle", area->GetComponent<eng::RectTransform>(), Vector2(0, 0), Vector2(20, 0));
  auto* slider = track->gameObject()->AddComponent<eng::Slider>();
  slider->handleRect = eng::Handle<eng::RectTransform>(handle->rectTransform());
  slider->minValue = 0;
  slider->maxValue = 8;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
  Press(Vector2(300, 300));  // a quarter along the track
  EXPECT_NEAR(slider->value(), 2, 1e-4f);
  Hold(Vector2(303, 300));  // dragging starts at once, without the threshold
  EXPECT_NEAR(slider->value(), 2.06f, 1e-4f);
  // From here values are rounded: x 560 is 360 / 400 × 8 = 7.2, which becomes 7.
  slider->wholeNumbers = true;
  Hold(Vector2(560, 300));
  Release(Vector2(560, 300));
  EXPECT_EQ(slider->value(), 7);
  // The handle follows the rounded value and not the pointer: 200 + 400 × 7 / 8 = 550, although
  // the pointer is at 560.
  EXPECT_NEAR(handle->rectTransform()->worldRect().center().x, 550, 1e-3f) << "the handle sits at 7/8";
  // The three reports are 2, 2.06 and 7. Releasing at an unchanged position does not report again.
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(EventSystemTest, MaskedContentIsNotHitOutsideItsViewport) {
  int clicks = 0;
  eng::Canvas* c = NewCanvas("Canvas");
  // Covers x 300 to 500 and y 200 to 400. Child positions count from its lower left corner, so the
  // item is centred at (400, 425) and reaches from y 300 to 550.
  eng::Image* view = NewElement<eng::Image>("Viewport", c, Vector2(400, 300), Vector2(200, 200));
  view->gameObject()->AddComponent<eng::RectMask2D>();
  // The content button reaches 150 pixels past the viewport's top edge.
  NewButton("Item", view, Vector2(100, 225), Vector2(200, 250), &clicks);
  // y 380 lies in both the item and the viewport. y 450 is still inside the item but past the
  // viewport, so the mask must reject it.
  Tap(Vector2(400, 380));
  EXPECT_EQ(clicks, 1);
  Tap(Vector2(400, 450));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HandlersOnOneObjectFollowTheOrderKey) {
  // Added against the order key: the execution order decides, then the order of adding.
  HandlerLog().clear();
  eng::Canvas* c = NewCanvas("Canvas");
  // The handlers have no graphic of their own; the image on the same object is what the tap hits.
  eng::GameObject* g = NewElement<eng::Image>("Target", c, Vector2(400, 300), Vector2(100, 100))->gameObject();
  g->AddComponent<HandlerLate>();
  g->AddComponent<HandlerDefault>();
  g->AddComponent<HandlerEarly>();
  // A second component of the same class is allowed and gets the events as well, hence two
  // HandlerLate entries per event.
  g->AddComponent<HandlerLate>();
  Tap(Vector2(400, 300));
  const std::vector<std::string> order = {"HandlerEarly", "HandlerDefault", "HandlerLate", "HandlerLate"};
  std::vector<std::string> expected;
  // The loop over events is the outer one: the down event reaches the four handlers on the press,
  // before any of them gets the click on release.
  for (const char* event : {".down", ".click"})
    for (const std::string& who : order) expected.push_back(who + event);
  EXPECT_EQ(HandlerLog(), expected);
}

}  // namespace
}  // namespace uitest

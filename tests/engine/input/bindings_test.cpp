// Key and gamepad bindings hold a touch on a named control, at the position the locators give,
// recomputed every frame; the shipped bindings press the ride controls.
#include "engine/core/log.h"
#include "input_test_support.h"

using namespace eng;
using inputtest::InputTest;
using nlohmann::json;

namespace {

// Presses controls through bound keys, pad buttons and the stick, then checks the one touch that
// results after a frame has run. The tests place objects at known world positions, and the test
// locator turns these into pixels, so the position of a touch tells which object it holds. Input
// is simulated first and seen only after Frames, so each check follows a frame. Prepare installs a
// small set of bindings and creates the control; the tests of the shipped bindings skip it and use
// what the runtime loaded.
class BindingsTest : public InputTest {
 protected:
  void Prepare() {
    // The locator turns the control's world position (30, 40) into pixel (300, 400), the place the
    // tests expect the touch at.
    UseTestLocator();
    ASSERT_TRUE(Input::SetBindings(json::parse(R"json({"format": 1, "bindings": [
        {"control": "ForwardInput", "camera": "UICamera(Controls)", "keys": ["RightArrow", "D"],
         "gamepad": ["A", "LeftStickRight"]},
        {"control": "Nowhere", "keys": ["M"]}]})json")));
    control = GameObject::Create("ForwardInput");
    control->transform()->SetPosition(Vector3(30, 40, 0));
  }
  ::testing::AssertionResult OneTouch(int fingerId, TouchPhase phase, Vector2 at) {
    // The count comes first because GetTouch with no touch to return logs an error and hands back
    // a default touch, which would hide the real reason for the failure.
    if (Input::touchCount() != 1) return ::testing::AssertionFailure() << Input::touchCount() << " touches";
    Touch t = Input::GetTouch(0);
    // Positions are compared exactly. That works because the tests use small whole numbers, which
    // stay exact as floats when multiplied by ten.
    if (t.fingerId != fingerId || t.phase != phase || t.position.x != at.x || t.position.y != at.y)
      return ::testing::AssertionFailure() << "touch " << t.fingerId << " phase " << static_cast<int>(t.phase) << " at "
                                           << t.position.x << "," << t.position.y;
    return ::testing::AssertionSuccess();
  }
  // Set by Prepare. A test that calls NewRuntime has to call Prepare again before it uses this
  // pointer.
  GameObject* control = nullptr;
};

TEST_F(BindingsTest, ABoundInputHoldsATouchAtItsControl) {
  struct Row {
    const char* what;
    std::function<void()> press, release;
  };
  // The stick row releases at 0.3, not at 0: a stick that is off centre but under the threshold
  // must count as let go. The last row presses the control by its name, without a device, and must
  // give the same finger id and ask for the same camera.
  const Row rows[] = {
      {"arrow key", [] { Input::SimulateKey(KeyCode::RightArrow, true); },
       [] { Input::SimulateKey(KeyCode::RightArrow, false); }},
      {"letter key", [] { Input::SimulateKey(KeyCode::D, true); }, [] { Input::SimulateKey(KeyCode::D, false); }},
      {"gamepad button", [] { Input::SimulateGamepadButton(GamepadButton::A, true); },
       [] { Input::SimulateGamepadButton(GamepadButton::A, false); }},
      {"stick past the threshold", [] { Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.8f); },
       [] { Input::SimulateGamepadAxis(GamepadAxis::LeftX, 0.3f); }},
      {"control by name", [] { Input::SimulateControl("ForwardInput", true); },
       [] { Input::SimulateControl("ForwardInput", false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NewRuntime(1.0 / 60.0);
    // The list belongs to the fixture, not to the runtime, so names from the row before would
    // otherwise still be in it.
    askedCameras.clear();
    Prepare();
    row.press();
    Frames(1);
    EXPECT_TRUE(OneTouch(10, TouchPhase::Began, Vector2(300, 400)));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "synthetic touches leave the pointer alone";
    EXPECT_EQ(Input::mousePosition().x, 0.0f);
    Frames(1);
    EXPECT_TRUE(OneTouch(10, TouchPhase::Stationary, Vector2(300, 400)));
    // The object moves while the input stays held. Pixel x goes from 300 to 500, hence Moved and a
    // delta of 200.
    control->transform()->SetPosition(Vector3(50, 40, 0));
    Frames(1);
    EXPECT_TRUE(OneTouch(10, TouchPhase::Moved, Vector2(500, 400))) << "recomputed every frame";
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 200.0f);
    row.release();
    Frames(1);
    // The end of a touch is reported for one frame, at the last position, and the touch is gone in
    // the frame after.
    EXPECT_TRUE(OneTouch(10, TouchPhase::Ended, Vector2(500, 400)));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(askedCameras.empty());
    for (auto& c : askedCameras) EXPECT_EQ(c, "UICamera(Controls)");
  }
}

TEST_F(BindingsTest, MissingOrInactiveControlsGetNoTouch) {
  Prepare();
  Input::SimulateKey(KeyCode::M, true);  // bound to a control that does not exist
  // Two frames, so that a touch that came a frame late would be noticed too.
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);

  control->SetActive(false);
  Input::SimulateKey(KeyCode::RightArrow, true);
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0) << "an inactive control";
  control->SetActive(true);
  Frames(1);
  EXPECT_TRUE(OneTouch(10, TouchPhase::Began, Vector2(300, 400))) << "held keys press a control that appears";
  control->SetActive(false);
  Frames(1);
  // The touch ends where it last was, although its control can no longer be pressed.
  EXPECT_TRUE(OneTouch(10, TouchPhase::Ended, Vector2(300, 400))) << "and let go of one that goes";
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);

  // A key pressed and released between two frames still presses once.
  control->SetActive(true);
  // The arrow is let go before the next frame runs, so the reactivated control gets no touch from
  // it and the tap of D below starts from nothing.
  Input::SimulateKey(KeyCode::RightArrow, false);
  Frames(1);
  Input::SimulateKey(KeyCode::D, true);
  Input::SimulateKey(KeyCode::D, false);
  Frames(1);
  // The key is already up when this frame runs. The tap still gives a full touch, spread over two
  // frames: Began now, Ended in the next.
  EXPECT_TRUE(OneTouch(10, TouchPhase::Began, Vector2(300, 400)));
  Frames(1);
  EXPECT_TRUE(OneTouch(10, TouchPhase::Ended, Vector2(300, 400)));
}

// A held binding keeps pressing the object it found only while that object is still the one the
// name finds: each row changes something that hands the name to a second object, which the
// touch then follows in the next frame.
TEST_F(BindingsTest, AHeldBindingFollowsItsNameToAnotherObject) {
  struct Row {
    const char* what;
    bool kept;               // both objects start in the kept scene
    // "Waiting" keeps the second object from being found before the rename. In the other rows both
    // objects share the name from the start, and the first one is found until the change.
    const char* secondName;  // until the change
    std::function<void(GameObject* first, GameObject* second)> change;
  };
  const Row rows[] = {
      {"renamed", false, "Waiting",
       [](GameObject* first, GameObject* second) {
         first->name = "Renamed";
         second->name = "ForwardInput";
       }},
      {"deactivated", false, "ForwardInput", [](GameObject* first, GameObject*) { first->SetActive(false); }},
      {"marked for destruction", false, "ForwardInput", [](GameObject* first, GameObject*) { Object::Destroy(first); }},
      {"destroyed", false, "ForwardInput", [](GameObject* first, GameObject*) { Object::DestroyImmediate(first); }},
      {"another scene made active", false, "ForwardInput",
       [](GameObject*, GameObject* second) {
         // Moving the second object to an inactive scene must not change what the name finds, so a
         // frame is run and checked first. Only SetActiveScene then hands the name over. The
         // ASSERT leaves just this lambda, not the whole test.
         Scene* other = rt().CreateScene("Other", "", -1);
         rt().RemoveRoot(second);
         rt().AddRoot(second, other);
         Frames(1);
         ASSERT_EQ(Input::GetTouch(0).position.x, 300.0f) << "the active scene still comes first";
         rt().SetActiveScene(other);
       }},
      {"a scene added before the kept one", true, "ForwardInput",
       [](GameObject*, GameObject* second) {
         // The first object stays in the kept scene, which is searched last, so a second object in
         // any scene before it is found sooner.
         Scene* other = rt().CreateScene("Other", "", -1);
         rt().RemoveRoot(second);
         rt().AddRoot(second, other);
       }},
      {"a scene switch that keeps the active scene", true, "ForwardInput",
       [](GameObject*, GameObject* second) {
         // The active scene is the same before and after, so a change of active scene can't be
         // what tells the binding to look again. The second object, now in that scene, comes
         // before the kept one.
         rt().UnloadNonPersistent(rt().activeScene());
         rt().RemoveRoot(second);
         rt().AddRoot(second, rt().activeScene());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NewRuntime(1.0 / 60.0);
    Prepare();
    GameObject* second = GameObject::Create(row.secondName);
    second->transform()->SetPosition(Vector3(70, 40, 0));
    if (row.kept) {
      // Both in the kept scene, which comes last, the first object first.
      DontDestroyOnLoad(control);
      DontDestroyOnLoad(second);
    }
    Input::SimulateKey(KeyCode::RightArrow, true);
    Frames(1);
    ASSERT_TRUE(OneTouch(10, TouchPhase::Began, Vector2(300, 400)));
    // Takes the touch past Began, so the change meets a binding that is already holding its
    // object.
    Frames(1);
    row.change(control, second);
    Frames(1);
    // It is the same finger moving from 300 to 700, not an Ended on the first object and a Began
    // on the second.
    EXPECT_TRUE(OneTouch(10, TouchPhase::Moved, Vector2(700, 400)));
  }
}

TEST_F(BindingsTest, BadBindingsAreRefusedAndTheOldOnesKept) {
  Prepare();
  // Unknown key, unknown pad input, no control, no input for the control, another format, a stick
  // threshold of 3, and an entry that isn't known.
  const char* bad[] = {
      R"({"bindings": [{"control": "X", "keys": ["NoSuchKey"]}]})",
      R"({"bindings": [{"control": "X", "gamepad": ["Trigger"]}]})",
      R"({"bindings": [{"keys": ["A"]}]})",
      R"({"bindings": [{"control": "X"}]})",
      R"({"format": 2, "bindings": []})",
      R"({"bindings": [], "stickThreshold": 3})",
      R"({"bindings": [], "extra": true})",
  };
  for (const char* doc : bad) {
    SCOPED_TRACE(doc);
    LogCapture log;
    EXPECT_FALSE(Input::SetBindings(json::parse(doc)));
    EXPECT_GE(log.Count(LogLevel::Error, ""), 1);
  }
  // After seven refusals the bindings from Prepare must still work, so a refused document may not
  // clear or partly replace them.
  Input::SimulateKey(KeyCode::RightArrow, true);
  Frames(1);
  EXPECT_TRUE(OneTouch(10, TouchPhase::Began, Vector2(300, 400)));
}

TEST_F(BindingsTest, ShippedBindingsPressTheRideControls) {
  UseTestLocator();  // the runtime read assets/config/bindings.json
  const char* controls[] = {"ForwardInput", "BackwardInput", "LeftLean", "RightLean", "PauseButton"};
  // The controls stand at x = 1 to 5, so the touch's pixel x names the control: 30 is index 2,
  // LeftLean.
  for (int i = 0; i < 5; ++i) GameObject::Create(controls[i])->transform()->SetPosition(Vector3(i + 1.0f, 0, 0));
  struct Row {
    const char* input;
    const char* control;
  };
  const Row rows[] = {
      {"RightArrow", "ForwardInput"},
      {"D", "ForwardInput"},
      {"LeftArrow", "BackwardInput"},
      {"A", "BackwardInput"},
      {"UpArrow", "LeftLean"},
      {"W", "LeftLean"},
      {"DownArrow", "RightLean"},
      {"S", "RightLean"},
      {"P", "PauseButton"},
      {"pad A", "ForwardInput"},
      {"pad B", "BackwardInput"},
      {"pad LeftShoulder", "LeftLean"},
      {"pad RightShoulder", "RightLean"},
      {"pad Start", "PauseButton"},
      {"pad DPadRight", "ForwardInput"},
  };
  // The rows share one runtime, so each must leave no touch behind for the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    std::string in = row.input;
    auto set = [&](bool down) {
      // Tests for the prefix "pad "; the rest is a gamepad button name, so "pad LeftShoulder"
      // looks up "LeftShoulder". The lookup results are dereferenced directly, so the table may
      // hold only names that the lookups know.
      if (in.rfind("pad ", 0) == 0)
        Input::SimulateGamepadButton(*GamepadButtonFromName(in.substr(4)), down);
      else
        Input::SimulateKey(*KeyCodeFromName(in), down);
    };
    // Makes sure the last camera name read below was asked for during this row.
    askedCameras.clear();
    set(true);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    GameObject* hit = nullptr;
    for (int i = 0; i < 5; ++i)
      if (Input::GetTouch(0).position.x == (i + 1) * 10.0f) hit = GameObject::Find(controls[i]);
    // Stays null when the touch is at none of the five positions.
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, row.control);
    // The camera is checked for the ride controls only; the pause button is left out.
    if (std::string(row.control) != "PauseButton") {
      EXPECT_EQ(askedCameras.back(), "UICamera(Controls)");
    }
    set(false);
    // One frame reports Ended, the second shows that the touch has gone.
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
  }
  // The pad's Back button is the back key.
  Input::SimulateGamepadButton(GamepadButton::Back, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// The classic levels' touch buttons and pause-page textures have keys of their own; the ride
// keys press the classic buttons too (a scene holds one set or the other).
TEST_F(BindingsTest, ShippedBindingsPressTheClassicControls) {
  UseTestLocator();
  const char* controls[] = {"Accel", "Brake", "Left", "Right", "Pausecontinue", "Pausereplay", "Pausehome"};
  // Must equal the number of names above, since both loops index the array with it.
  constexpr int kControls = 7;
  // Same scheme as for the ride controls: "Pausereplay" is index 5 and so gives pixel x 60.
  for (int i = 0; i < kControls; ++i)
    GameObject::Create(controls[i])->transform()->SetPosition(Vector3(i + 1.0f, 0, 0));
  struct Row {
    const char* input;
    const char* control;
  };
  const Row rows[] = {
      {"RightArrow", "Accel"},
      {"D", "Accel"},
      {"LeftArrow", "Brake"},
      {"A", "Brake"},
      {"UpArrow", "Left"},
      {"W", "Left"},
      {"DownArrow", "Right"},
      {"S", "Right"},
      {"Return", "Pausecontinue"},
      {"Backspace", "Pausereplay"},
      {"Home", "Pausehome"},
      {"pad A", "Accel"},
      {"pad B", "Brake"},
      {"pad LeftShoulder", "Left"},
      {"pad RightShoulder", "Right"},
      {"pad Y", "Pausecontinue"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    std::string in = row.input;
    auto set = [&](bool down) {
      if (in.rfind("pad ", 0) == 0)
        Input::SimulateGamepadButton(*GamepadButtonFromName(in.substr(4)), down);
      else
        Input::SimulateKey(*KeyCodeFromName(in), down);
    };
    set(true);
    Frames(1);
    // Only the classic controls exist here. A key that is also bound to a ride control must still
    // give exactly one touch, as a binding whose control is missing gives none.
    ASSERT_EQ(Input::touchCount(), 1);
    GameObject* hit = nullptr;
    for (int i = 0; i < kControls; ++i)
      if (Input::GetTouch(0).position.x == (i + 1) * 10.0f) hit = GameObject::Find(controls[i]);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, row.control);
    set(false);
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

}  // namespace

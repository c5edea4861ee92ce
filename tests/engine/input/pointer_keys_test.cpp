// The pointer, touches, keys by name, and the virtual buttons and axes of config/input.json.
#include "engine/core/log.h"
#include "input_test_support.h"

using namespace eng;
using inputtest::InputTest;

namespace {

// Feeds simulated mouse, touch, key, stick and scroll input and reads it back through Input after
// a frame. Input given between two frames becomes visible in the next one; edges and deltas last
// for that frame, while held states stay until the release. Lookups by name or index that find
// nothing log an error and return a neutral value.
class PointerKeysTest : public InputTest {};

TEST_F(PointerKeysTest, LeftMouseButtonIsTouchZero) {
  Input::SimulateMousePosition(Vector2(100, 50));
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position.x, 100.0f);

  // From x 100 to 120 with the button held: the touch moves by 20, and the down edge of the frame
  // before is gone.
  Input::SimulateMousePosition(Vector2(120, 50));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 20.0f);

  Input::SimulateMouseButton(0, false);
  Input::SimulateMouseButton(1, true);  // other buttons are no touch
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Releasing the left button ends its touch, and the press of button 1 in the same frame neither
  // keeps it alive nor adds another.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(1));
}

// With the setting on, finger 3 also moves the pointer and works the left button. With it off, the
// pointer stays at 0 and the button up. The touch itself is reported either way.
TEST_F(PointerKeysTest, AFingerDrivesThePointerUnlessTurnedOff) {
  for (bool simulate : {true, false}) {
    SCOPED_TRACE(simulate ? "simulateMouseWithTouches" : "without");
    NewRuntime(1.0 / 60.0);
    Input::SetSimulateMouseWithTouches(simulate);
    Input::SimulateTouch(3, Vector2(200, 100), TouchPhase::Began);
    Frames(1);
    // The left button normally makes touch 0. When a finger is what presses it, that must not
    // happen, or one finger would count twice.
    ASSERT_EQ(Input::touchCount(), 1) << "the pointer it drives adds no touch";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetMouseButtonDown(0), simulate);
    EXPECT_EQ(Input::mousePosition().x, simulate ? 200.0f : 0.0f);
    Input::SimulateTouch(3, Vector2(210, 100), TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Input::mousePosition().x, simulate ? 210.0f : 0.0f);
    EXPECT_EQ(Input::GetMouseButton(0), simulate);
    Input::SimulateTouch(3, Vector2(210, 100), TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::GetMouseButtonUp(0), simulate);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  }
}

// A touch has one phase per frame, so a quick tap takes two frames, Began and then Ended. A key
// can report down and up in the same frame, while GetKey is already false.
TEST_F(PointerKeysTest, PressAndReleaseWithinOneFrameAreBothSeen) {
  Input::SimulateTouch(0, Vector2(10, 10), TouchPhase::Began);
  Input::SimulateTouch(0, Vector2(10, 10), TouchPhase::Ended);
  Input::SimulateKey(KeyCode::Return, true);
  Input::SimulateKey(KeyCode::Return, false);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  EXPECT_TRUE(Input::anyKeyDown());
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerKeysTest, TouchesAreOrderedCountTapsAndHonourMultiTouch) {
  Input::SimulateTouch(5, Vector2(500, 10), TouchPhase::Began);
  Input::SimulateTouch(2, Vector2(200, 10), TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // Finger 5 came down first, but the list is ordered by finger id and not by arrival.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
  Input::SimulateTouch(5, Vector2(500, 10), TouchPhase::Canceled);
  Input::SimulateTouch(2, Vector2(200, 10), TouchPhase::Ended);
  // The first frame reports the two ends and the second clears them, so the taps below start with
  // no touch.
  Frames(2);

  // Quick taps at one spot count up; a tap elsewhere starts again.
  std::vector<int> counts;
  // The second and third taps land within about 5 pixels of the one before and count on to 2 and
  // 3. The last is hundreds of pixels away and starts again at 1.
  for (Vector2 at : {Vector2(50, 50), Vector2(55, 50), Vector2(52, 48), Vector2(400, 300)}) {
    Input::SimulateTouch(1, at, TouchPhase::Began);
    Input::SimulateTouch(1, at, TouchPhase::Ended);
    Frames(1);
    counts.push_back(Input::GetTouch(0).tapCount);
    // Lets the tap's Ended frame pass before the same finger comes down again.
    Frames(1);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));

  Input::SetMultiTouchEnabled(false);
  Input::SimulateTouch(1, Vector2(1, 1), TouchPhase::Began);
  Input::SimulateTouch(2, Vector2(2, 2), TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // With multi-touch off, the finger that came first keeps the only place.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  LogCapture log;
  // A bad index gives a default touch. Its finger id 0 is also the id of a real touch, so only
  // touchCount tells whether an index is valid.
  Touch none = Input::GetTouch(7);
  EXPECT_EQ(none.fingerId, 0);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(PointerKeysTest, KeyNames) {
  // Several spellings may lead to one key, such as "1" and "Alpha1", while "[1]" is the keypad's.
  // "None" is not accepted as a key.
  const std::pair<const char*, std::optional<KeyCode>> rows[] = {
      {"space", KeyCode::Space},
      {"Space", KeyCode::Space},
      {"RightArrow", KeyCode::RightArrow},
      {"right", KeyCode::RightArrow},
      {"1", KeyCode::Alpha1},
      {"Alpha1", KeyCode::Alpha1},
      {"[1]", KeyCode::Keypad1},
      {"left ctrl", KeyCode::LeftControl},
      {"right ctrl", KeyCode::RightControl},
      {"back", KeyCode::Escape},
      {"escape", KeyCode::Escape},
      {"enter", KeyCode::Return},
      {"f12", KeyCode::F12},
      {"x", KeyCode::X},
      {"v", KeyCode::V},
      {"None", std::nullopt},
      {"", std::nullopt},
      {"hyper", std::nullopt},
  };
  for (auto& [name, key] : rows) EXPECT_EQ(KeyCodeFromName(name), key) << name;
  // Every key's own name reads back as that key.
  for (int k = 1; k < kKeyCodeCount; ++k) {
    auto code = static_cast<KeyCode>(k);
    // This holds only if no two keys share a name, so a new key code needs a name of its own that
    // the lookup knows.
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(code)), code) << KeyCodeName(code);
  }
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    auto button = static_cast<GamepadButton>(b);
    EXPECT_EQ(GamepadButtonFromName(GamepadButtonName(button)), button);
  }

  Input::SimulateKey(KeyCode::RightControl, true);
  Frames(1);
  // The string forms take the short name and the enum name alike.
  EXPECT_TRUE(Input::GetKey("right ctrl"));
  EXPECT_TRUE(Input::GetKeyDown("RightControl"));
  EXPECT_FALSE(Input::GetKeyUp("right ctrl"));
  LogCapture log;
  // An unknown name reads as not pressed, and the log names it.
  EXPECT_FALSE(Input::GetKey("hyper"));
  EXPECT_TRUE(log.Contains("hyper"));
}

// Through the shipped assets/config/input.json.
TEST_F(PointerKeysTest, VirtualButtonsAndAxes) {
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Drag Button"));
  EXPECT_TRUE(Input::GetButtonDown("Drag Button"));
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Drag Button"));
  EXPECT_FALSE(Input::GetButtonDown("Drag Button"));
  Input::SimulateMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonUp("Drag Button"));
  EXPECT_FALSE(Input::GetButton("Drag Button"));

  struct Row {
    const char* what;
    std::vector<KeyCode> keys;
    float stickX, stickY;
    float horizontal, vertical, horizontalRaw;
  };
  // Keys give full deflection at once and opposite keys cancel. A stick value passes through as it
  // is, but the raw axis turns -0.7 into -1, and 0.1 falls in the dead zone. Key and stick are not
  // added: left arrow with the stick at 0.3 gives -1, not -0.7.
  const Row rows[] = {
      {"D", {KeyCode::D}, 0, 0, 1, 0, 1},
      {"left arrow", {KeyCode::LeftArrow}, 0, 0, -1, 0, -1},
      {"A and D cancel", {KeyCode::A, KeyCode::D}, 0, 0, 0, 0, 0},
      {"W", {KeyCode::W}, 0, 0, 0, 1, 0},
      {"stick", {}, -0.7f, 0.6f, -0.7f, 0.6f, -1},
      {"stick in the dead zone", {}, 0.1f, -0.1f, 0, 0, 0},
      {"a key outweighs a weaker stick", {KeyCode::LeftArrow}, 0.3f, 0, -1, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Drops the keys held by the row before.
    NewRuntime(1.0 / 60.0);
    for (KeyCode k : row.keys) Input::SimulateKey(k, true);
    Input::SimulateGamepadAxis(GamepadAxis::LeftX, row.stickX);
    Input::SimulateGamepadAxis(GamepadAxis::LeftY, row.stickY);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), row.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), row.vertical);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), row.horizontalRaw);
  }

  Input::SimulateMousePosition(Vector2(40, 0));
  Input::SimulateScroll(Vector2(0, 2));
  Frames(1);
  // The pointer went from 0 to 40 and the axis reads a tenth of that, 4. The wheel is scaled the
  // same way, 2 to 0.2, while mouseScrollDelta stays unscaled.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mouseScrollDelta().y, 2.0f);
  // Nothing moved in this frame, so the movement values fall back to 0 instead of repeating.
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);

  LogCapture log;
  EXPECT_FALSE(Input::GetButton("Warp"));
  EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
  EXPECT_TRUE(log.Contains("Warp"));
  EXPECT_TRUE(log.Contains("Sideways"));
}

}  // namespace

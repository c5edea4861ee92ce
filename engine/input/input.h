#pragma once
// Input as game code reads it: touches, the pointer, keys, virtual buttons and axes. Positions are
// screen pixels from the bottom-left corner. Events gathered between frames take effect at the
// input poll (frame step 3); an edge (a Down or Up, a Began or Ended) is true for that whole frame,
// every fixed step of it included, and false in the next.
//
// On the desktop the left mouse button is also touch 0, a real finger touch drives the pointer,
// and keys or gamepad controls bound in assets/config/bindings.json hold a touch on a named
// on-screen control. A scripted timeline (--input FILE) replaces device input.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.h"
#include "engine/input/key_code.h"

namespace eng {

class GameObject;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;       // 0..9 fingers and the mouse; 10 + n the touch held by binding n
  Vector2 position;       // pixels from the bottom-left corner
  Vector2 deltaPosition;  // pixels moved since the previous frame (0 when it began)
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // quick taps at the same spot count up
};

// Finds where a control object is on the screen, in pixels from the bottom-left corner, as seen
// through the camera object named `cameraName` ("" for whichever camera renders it; a copy named
// "<name>(Clone)" counts as that camera). Answers nullopt when it cannot place the control.
using ControlLocator = std::function<std::optional<Vector2>(GameObject* control, const std::string& cameraName)>;

class Input {
 public:
  // Touches held by key and gamepad bindings have finger ids from here on (binding n: base + n).
  static constexpr int kBindingFingerIdBase = 10;

  // Touches of this frame, ordered by fingerId.
  static int touchCount();
  static Touch GetTouch(int index);  // a default touch (logged) for a bad index
  static const std::vector<Touch>& touches();
  static bool multiTouchEnabled();
  // Off: fingers after the first are ignored (bindings still hold their touches).
  static void SetMultiTouchEnabled(bool on);
  static bool simulateMouseWithTouches();
  // Off: fingers no longer move or press the pointer.
  static void SetSimulateMouseWithTouches(bool on);

  // Pointer. Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();     // pixels from the bottom-left corner
  static Vector2 mouseScrollDelta();  // wheel steps this frame; y > 0 is away from the user
  // The left button, the pointer and the touches of this frame in one look: what the calls above
  // (button 0) and touches() answer.
  struct PointerFrame {
    Vector2 position, scrollDelta;
    bool held = false, down = false, up = false;
    const std::vector<Touch>* touches = nullptr;
  };
  static PointerFrame pointerFrame();

  // Keys. Escape is also the back key.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By name (see KeyCodeFromName); an unknown name logs and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();      // a key or mouse button is held
  static bool anyKeyDown();  // a key or mouse button went down this frame

  // Gamepads (all connected pads act as one).
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  static float GetGamepadAxis(GamepadAxis axis);

  // Virtual buttons and axes of assets/config/input.json. Unknown names log and read false or 0.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // -1..1 for key and stick axes (mouse-delta axes are not bounded).
  static float GetAxis(std::string_view name);
  // The same with digital values: -1, 0 or 1.
  static float GetAxisRaw(std::string_view name);

  // Screen size in pixels used to place proportions and window coordinates. Until this is called
  // the runtime's screen size applies.
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();

  // Control locators, tried in the order added until one answers. Locators live for the process
  // (the render and UI layers add theirs once) and must not add or remove locators while called.
  // Returns an id for RemoveControlLocator.
  static int AddControlLocator(ControlLocator locator);
  static void RemoveControlLocator(int id);
  // Where a control is now, through the locators; nullopt when it is missing, inactive or unplaced.
  static std::optional<Vector2> LocateControl(std::string_view controlName, const std::string& cameraName = "");
  // Locators of controls that are not objects (an immediate-mode button given a name), asked when
  // no object carries the name. Same lifetime rules as AddControlLocator.
  using NamedControlLocator = std::function<std::optional<Vector2>(std::string_view controlName)>;
  static int AddNamedControlLocator(NamedControlLocator locator);

  // Key bindings (the document format of assets/config/bindings.json). Replaces the loaded ones;
  // false (logged, bindings unchanged) for a bad document.
  static bool SetBindings(const nlohmann::json& document);
  // Virtual buttons and axes (the format of assets/config/input.json); false (logged) when bad.
  static bool SetInputConfig(const nlohmann::json& document);

  // Scripted input. The timeline replaces device input from the next poll on; its frames and
  // times count from that poll. A bad timeline logs and leaves a timeline with no events (no
  // input at all). ClearTimeline returns to device input.
  static bool LoadTimeline(const std::string& path);
  static bool SetTimeline(const nlohmann::json& timeline);
  static void ClearTimeline();
  static bool timelineActive();

  // Test helpers: events queued like device input (they work with or without a timeline) and
  // applied at the next poll.
  static void SimulateKey(KeyCode key, bool down);
  static void SimulateMouseButton(int button, bool down);
  static void SimulateMousePosition(Vector2 pixels);
  static void SimulateScroll(Vector2 steps);
  // A finger (id 0..9) at a point in pixels. Began at a held id counts as a move; a move or end of
  // an unknown id is ignored.
  static void SimulateTouch(int fingerId, Vector2 pixels, TouchPhase phase);
  // Presses or releases a control by name as a binding would (its touch, at its position).
  static void SimulateControl(std::string_view controlName, bool pressed);
  static void SimulateGamepadButton(GamepadButton button, bool down);
  static void SimulateGamepadAxis(GamepadAxis axis, float value);
};

}  // namespace eng

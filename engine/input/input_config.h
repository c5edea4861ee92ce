#pragma once
// The two input configuration documents: key bindings that press on-screen controls
// (assets/config/bindings.json) and virtual buttons and axes (assets/config/input.json). Their
// formats are described in docs/input-timeline.md.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"

namespace eng::input_detail {

// One way of holding a binding: a key, a gamepad button, or a stick or trigger pushed past the
// threshold in one direction.
struct BindingInput {
  enum class Type { Key, PadButton, PadAxisPositive, PadAxisNegative };
  Type type = Type::Key;
  int code = 0;
};

struct Binding {
  std::string control;  // object name of the on-screen control
  std::string camera;   // object name of the camera that shows it ("" for any)
  std::vector<BindingInput> inputs;
};

struct BindingSet {
  float stickThreshold = 0.5f;  // how far a stick or trigger must go to count as held
  std::vector<Binding> bindings;
  // Gamepad buttons that act as keys (the Back button as the back key, Escape).
  std::vector<std::pair<GamepadButton, KeyCode>> padKeys;
};

struct VirtualButton {
  std::string name;
  std::vector<KeyCode> keys;
  std::vector<int> mouseButtons;
  std::vector<GamepadButton> padButtons;
};

struct VirtualAxis {
  std::string name;
  std::vector<KeyCode> positive, negative;
  std::optional<GamepadAxis> padAxis;
  bool invert = false;
  float deadZone = 0.2f;
  // Mouse movement axes: pixels moved this frame times `scale` ("x" or "y"; "" for none).
  std::string mouseDelta;
  std::string scroll;  // wheel axes ("x" or "y")
  float scale = 1.0f;
};

struct InputConfig {
  std::vector<VirtualButton> buttons;
  std::vector<VirtualAxis> axes;
};

// Each returns false and fills `errors` (one line per problem) for a bad document.
bool ParseBindings(const nlohmann::json& doc, BindingSet& out, std::vector<std::string>& errors);
bool ParseInputConfig(const nlohmann::json& doc, InputConfig& out, std::vector<std::string>& errors);

}  // namespace eng::input_detail

#pragma once
// Where the UI layers read pointers from. The default reads the engine's input; tests and tools
// install their own source so the UI never depends on a device.
#include <functional>
#include <vector>

#include "engine/core/vector.h"

namespace eng {

struct PointerState {
  // The primary pointer (mouse) is kPrimaryPointerId; touches use their finger id (>= 0).
  static constexpr int kPrimaryPointerId = -1;
  int id = kPrimaryPointerId;
  Vector2 position;       // pixels from the bottom-left corner of the screen
  Vector2 scrollDelta;    // wheel movement this frame (primary pointer only)
  bool held = false;      // the button or finger is down now
  bool pressed = false;   // went down this frame
  bool released = false;  // went up (or was cancelled) this frame
};

// Fills `out` with this frame's pointers: the primary pointer (when there is one) and every touch.
using PointerSource = std::function<void(std::vector<PointerState>& out)>;

class PointerInput {
 public:
  // Replaces the source for the current runtime; an empty function restores the default.
  static void SetSource(PointerSource source);
  // This frame's pointers from the current source (empty without a runtime).
  static void Read(std::vector<PointerState>& out);
  // The engine-input source used when none is set.
  static void ReadDefault(std::vector<PointerState>& out);
};

}  // namespace eng

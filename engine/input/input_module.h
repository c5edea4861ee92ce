#pragma once
// The input layer of a runtime: gathers device, simulated and scripted events between frames and
// turns them into this frame's state at the input poll (frame step 3).
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_config.h"

namespace eng::input_detail {

struct InputEvent {
  enum class Kind { Key, MouseButton, MouseMove, Scroll, Touch, DeviceFinger, Control, PadButton, PadAxis, ReleaseAll };
  Kind kind = Kind::Key;
  int code = 0;  // key, mouse button, gamepad button or axis
  bool down = false;
  Vector2 position;  // pixels from the bottom-left corner (scroll: the steps)
  float value = 0;
  int fingerId = 0;
  int64_t deviceFinger = 0;
  TouchPhase phase = TouchPhase::Began;
  std::string name;  // control
};

struct TimelineEntry {
  bool byFrame = true;
  double at = 0;              // frame number or seconds of game time, counted from the set-up
  bool proportional = false;  // position given in proportions of the screen
  InputEvent event;
};

// Parses a timeline document; false with `errors` filled when anything in it is wrong.
bool ParseTimeline(const nlohmann::json& doc, std::vector<TimelineEntry>& out, std::vector<std::string>& errors);

// What the loaded scenes were when a lookup was made: a load, switch, drop or change of the
// active scene changes it.
struct SceneStamp {
  uint64_t switches = 0;
  const void* active = nullptr;
  size_t count = 0;
  bool operator==(const SceneStamp&) const = default;
};

// The control object a held binding found, kept from frame to frame (see docs/engine.md, Input).
struct ControlLookup {
  Handle<GameObject> object;
  SceneStamp scenes;  // when it was found
};

// Input::LocateControl for a binding: the object in `lookup` is used again while it lives, stays
// active, keeps the name and no scene was loaded, switched or made active since; otherwise the
// name is looked up again (and the answer kept).
std::optional<Vector2> LocateBoundControl(std::string_view controlName, const std::string& cameraName,
                                          const SceneStamp& scenes, ControlLookup& lookup);

class InputModule : public EngineModule {
 public:
  InputModule();
  ~InputModule() override = default;
  static InputModule* Current();

  void OnStep(FrameStep step) override;
  void OnSceneSwitched() override { ++sceneSwitches_; }

  // Device events are dropped while a timeline runs; others always queue.
  void QueueDevice(InputEvent e);
  void Queue(InputEvent e) { queue_.push_back(std::move(e)); }

  bool SetBindings(const nlohmann::json& doc, const std::string& what);
  bool SetInputConfig(const nlohmann::json& doc, const std::string& what);
  bool SetTimeline(const nlohmann::json& doc, const std::string& what);
  void ClearTimeline() { timeline_.reset(); }
  bool timelineActive() const { return timeline_.has_value(); }

  void SetScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }
  int screenWidth() const;
  int screenHeight() const;

  // State of this frame.
  std::bitset<kKeyCodeCount> keyHeld, keyDown, keyUp;
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mousePosition, scrollDelta;
  Vector2 mouseDelta;  // pointer movement since the previous frame, pixels
  std::bitset<kGamepadButtonCount> padHeld, padDown, padUp;
  std::array<float, kGamepadAxisCount> padAxis{};
  std::vector<Touch> touches;
  bool multiTouchEnabled = true;
  bool simulateMouseWithTouches = true;
  const InputConfig& config() const { return config_; }
  const BindingSet& bindings() const { return bindings_; }

 private:
  enum class Source { Finger, Mouse, Binding };
  struct Contact {
    int id = 0;
    Source source = Source::Finger;
    Vector2 pos, prev;
    bool began = false, ended = false, canceled = false, releasePending = false;
    int tapCount = 1;
  };
  struct TapMemory {
    double time = -1e9;
    Vector2 pos;
    int count = 0;
  };
  struct Timeline {
    std::vector<TimelineEntry> entries;
    std::vector<bool> fired;
    int64_t frameAtSet = 0;
    double timeAtSet = 0;
  };

  void LoadConfigFiles();
  void BeginFrame();
  void FireTimeline();
  void Apply(const InputEvent& e);
  void ApplyKey(int code, bool down);
  void ApplyMouseButton(int button, bool down);
  void ApplyFinger(int id, Vector2 pos, TouchPhase phase);
  void ApplyPadButton(int code, bool down);
  void ReleaseAll();
  void UpdateBindings();
  void BuildTouches();
  Contact* FindContact(int id);
  Contact& AddContact(int id, Source source, Vector2 pos);
  void Release(Contact& c, bool canceled);
  int FreeFingerId() const;
  bool BindingInputHeld(const BindingInput& in) const {
    switch (in.type) {
      case BindingInput::Type::Key:
        // A key pressed and released within one frame still presses the control once.
        return keyHeld[in.code] || keyDown[in.code];
      case BindingInput::Type::PadButton:
        return padHeld[in.code] || padDown[in.code];
      case BindingInput::Type::PadAxisPositive:
        return padAxis[in.code] >= bindings_.stickThreshold;
      case BindingInput::Type::PadAxisNegative:
        return padAxis[in.code] <= -bindings_.stickThreshold;
    }
    return false;
  }
  SceneStamp Scenes() const;

  std::vector<InputEvent> queue_;
  std::vector<Contact> contacts_;
  std::map<int, TapMemory> taps_;
  int mouseContact_ = -1;   // fingerId of the touch the left mouse button holds
  int pointerFinger_ = -1;  // fingerId of the finger that drives the pointer
  std::map<int64_t, int> deviceFingers_;
  std::vector<bool> controlHolds_;      // per binding: pressed by a timeline or a test
  std::vector<ControlLookup> lookups_;  // per binding: the control object last found
  uint64_t sceneSwitches_ = 0;
  BindingSet bindings_;
  InputConfig config_;
  std::optional<Timeline> timeline_;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace eng::input_detail

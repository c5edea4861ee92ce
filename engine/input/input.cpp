/*
 * Answers game code's questions about input by reading the state held in the current InputModule,
 * and passes changes and simulated events on to it. No input state is kept here: when there is no
 * current module, reads fall back to neutral values and changes are dropped. Simulated input is
 * packed into InputEvent records and queued on the module, so a query made straight afterwards
 * does not see it until the module has applied it. The control locator lists are the exception to
 * this pattern, because they are static to the process and do not belong to a module. Control
 * lookups find a GameObject by name and then ask those locators for a screen position.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/input/input_module.h"

namespace eng {
namespace {
using input_detail::InputEvent;
using input_detail::InputModule;
using Kind = InputEvent::Kind;

// Null when no module is current, so callers test the result before using it.
InputModule* M() { return InputModule::Current(); }

struct LocatorEntry {
  int id;
  ControlLocator fn;
};
// Locators are registered by layers, possibly from static initialisers, so they outlive runtimes.
std::vector<LocatorEntry>& Locators() {
  // A function-local static is built on first use, so a static initialiser in another source file
  // can register a locator before this file's own statics would have been set up.
  static std::vector<LocatorEntry> list;
  return list;
}
std::vector<Input::NamedControlLocator>& NamedLocators() {
  static std::vector<Input::NamedControlLocator> list;
  return list;
}

// Guards the indexing of the key state by code. Code 0 is rejected along with negatives, and
// kKeyCodeCount itself is already out of range.
bool ValidKey(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }
bool ValidButton(int b) { return b >= 0 && b < 3; }

// Shared by the string overloads of GetKey, GetKeyDown and GetKeyUp. `what` only names the caller
// in the log, and `read` runs only for a name that resolved, so an unknown name reads false.
template <class F>
bool ByKeyName(std::string_view name, const char* what, F&& read) {
  auto k = KeyCodeFromName(name);
  if (!k) {
    Log::Warning(std::string("Input.") + what + ": unknown key name \"" + std::string(name) + "\"");
    return false;
  }
  return read(*k);
}

// Null means either no module, which is silent, or an unknown name, which is logged on every call.
// The pointer leads into the module's configuration, so use it at once and do not store it across
// a configuration change.
const input_detail::VirtualButton* FindButton(std::string_view name) {
  InputModule* m = M();
  if (!m) return nullptr;
  for (auto& b : m->config().buttons)
    if (b.name == name) return &b;
  Log::Warning("Input.GetButton: no input button named \"" + std::string(name) + "\" in config/input.json");
  return nullptr;
}

// Tests the button's keys, then its mouse buttons, then its pad buttons, and stops at the first
// source that satisfies `pred`. Sources are not merged: with two keys bound, pressing the second
// while the first is held still makes GetButtonDown true, and releasing one while the other stays
// held makes GetButtonUp true.
template <class Pred>
bool AnyOfButton(std::string_view name, Pred&& pred) {
  const input_detail::VirtualButton* b = FindButton(name);
  if (!b) return false;
  // Not null here, since FindButton returns a button only when a module exists.
  InputModule* m = M();
  for (KeyCode k : b->keys)
    if (pred(m->keyHeld, m->keyDown, m->keyUp, static_cast<int>(k))) return true;
  for (int mb : b->mouseButtons) {
    // The mouse state is copied into slot 0 of small bitsets so that the same predicate, which
    // takes three sets and an index, also works for mouse buttons.
    std::bitset<3> h, d, u;
    h[0] = m->mouseHeld[mb];
    d[0] = m->mouseDown[mb];
    u[0] = m->mouseUp[mb];
    if (pred(h, d, u, 0)) return true;
  }
  for (GamepadButton g : b->padButtons)
    if (pred(m->padHeld, m->padDown, m->padUp, static_cast<int>(g))) return true;
  return false;
}

// Uses the first axis entry with this name. With `raw` the result is just the sign, so a stick at
// 0.3 beyond its dead zone gives 1.
float AxisValue(std::string_view name, bool raw) {
  InputModule* m = M();
  if (!m) return 0;
  for (auto& a : m->config().axes) {
    if (a.name != name) continue;
    // An axis with a mouse or scroll source returns from this branch, so keys and a pad axis on
    // the same entry are not read. The value is scaled but not clamped: a mouse delta of 12 with
    // scale 0.1 gives 1.2, or 1 when raw. Any source string other than "x" selects y.
    if (!a.mouseDelta.empty() || !a.scroll.empty()) {
      float v = 0;
      if (!a.mouseDelta.empty()) v += a.mouseDelta == "x" ? m->mouseDelta.x : m->mouseDelta.y;
      if (!a.scroll.empty()) v += a.scroll == "x" ? m->scrollDelta.x : m->scrollDelta.y;
      v *= a.scale;
      return raw ? (v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f) : v;
    }
    // The positive keys must be handled first, because they assign 1 while the negative keys
    // subtract. One of each held gives 1 - 1 = 0.
    float digital = 0;
    for (KeyCode k : a.positive)
      if (m->keyHeld[static_cast<int>(k)]) digital = 1;
    for (KeyCode k : a.negative)
      if (m->keyHeld[static_cast<int>(k)]) digital -= 1;
    float analog = 0;
    if (a.padAxis) {
      analog = m->padAxis[static_cast<int>(*a.padAxis)] * (a.invert ? -1.0f : 1.0f);
      // Values inside the dead zone become 0 and the rest pass through without rescaling: with a
      // dead zone of 0.25, 0.2 gives 0 and 0.5 stays 0.5.
      if (std::fabs(analog) < a.deadZone) analog = 0;
    }
    // The larger magnitude wins and a tie goes to the keys. A held key (1) beats a stick at 0.6,
    // while opposing keys (0) let the stick's 0.6 through.
    float v = std::fabs(analog) > std::fabs(digital) ? analog : digital;
    if (raw) return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
  }
  Log::Warning("Input.GetAxis: no input axis named \"" + std::string(name) + "\" in config/input.json");
  return 0;
}

// Common exit of the Simulate calls. Without a module the event is dropped, not saved for a later
// one.
void Queue(InputEvent e) {
  if (InputModule* m = M()) m->Queue(std::move(e));
}
}  // namespace

int Input::touchCount() {
  InputModule* m = M();
  return m ? static_cast<int>(m->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputModule* m = M();
  // The index is checked before any access. This path also covers a missing module, for which
  // touchCount() reports 0 in the message.
  if (!m || index < 0 || index >= static_cast<int>(m->touches.size())) {
    Log::Warning("Input.GetTouch: index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
                 " touches)");
    return Touch{};
  }
  return m->touches[index];
}

const std::vector<Touch>& Input::touches() {
  // A lasting empty list, so that a reference can be returned even without a module.
  static const std::vector<Touch> none;
  InputModule* m = M();
  return m ? m->touches : none;
}

bool Input::multiTouchEnabled() {
  InputModule* m = M();
  // Reads true without a module.
  return !m || m->multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool on) {
  if (InputModule* m = M()) m->multiTouchEnabled = on;
}
bool Input::simulateMouseWithTouches() {
  InputModule* m = M();
  return !m || m->simulateMouseWithTouches;
}
void Input::SetSimulateMouseWithTouches(bool on) {
  if (InputModule* m = M()) m->simulateMouseWithTouches = on;
}

bool Input::GetMouseButton(int b) {
  InputModule* m = M();
  return m && ValidButton(b) && m->mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
  InputModule* m = M();
  return m && ValidButton(b) && m->mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
  InputModule* m = M();
  return m && ValidButton(b) && m->mouseUp[b];
}
Vector2 Input::mousePosition() {
  InputModule* m = M();
  return m ? m->mousePosition : Vector2();
}
Vector2 Input::mouseScrollDelta() {
  InputModule* m = M();
  return m ? m->scrollDelta : Vector2();
}

Input::PointerFrame Input::pointerFrame() {
  PointerFrame f;
  InputModule* m = M();
  if (!m) {
    // Keeps `touches` non-null without a module, so callers can dereference it unconditionally. In
    // both cases the frame borrows the list and does not copy it.
    f.touches = &touches();
    return f;
  }
  f.position = m->mousePosition;
  f.scrollDelta = m->scrollDelta;
  f.held = m->mouseHeld[0];
  f.down = m->mouseDown[0];
  f.up = m->mouseUp[0];
  f.touches = &m->touches;
  return f;
}

bool Input::GetKey(KeyCode k) {
  InputModule* m = M();
  return m && ValidKey(k) && m->keyHeld[static_cast<int>(k)];
}
bool Input::GetKeyDown(KeyCode k) {
  InputModule* m = M();
  return m && ValidKey(k) && m->keyDown[static_cast<int>(k)];
}
bool Input::GetKeyUp(KeyCode k) {
  InputModule* m = M();
  return m && ValidKey(k) && m->keyUp[static_cast<int>(k)];
}
bool Input::GetKey(std::string_view name) {
  // Inside the lambda the argument is a KeyCode, so the call picks the KeyCode overload and does
  // not recurse into this one.
  return ByKeyName(name, "GetKey", [](KeyCode k) { return GetKey(k); });
}
bool Input::GetKeyDown(std::string_view name) {
  return ByKeyName(name, "GetKeyDown", [](KeyCode k) { return GetKeyDown(k); });
}
bool Input::GetKeyUp(std::string_view name) {
  return ByKeyName(name, "GetKeyUp", [](KeyCode k) { return GetKeyUp(k); });
}

bool Input::anyKey() {
  InputModule* m = M();
  // Covers keys and the three mouse buttons; gamepad buttons do not count.
  return m && (m->keyHeld.any() || m->mouseHeld[0] || m->mouseHeld[1] || m->mouseHeld[2]);
}
bool Input::anyKeyDown() {
  InputModule* m = M();
  return m && (m->keyDown.any() || m->mouseDown[0] || m->mouseDown[1] || m->mouseDown[2]);
}

bool Input::GetGamepadButton(GamepadButton b) {
  InputModule* m = M();
  int i = static_cast<int>(b);
  return m && i >= 0 && i < kGamepadButtonCount && m->padHeld[i];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
  InputModule* m = M();
  int i = static_cast<int>(b);
  return m && i >= 0 && i < kGamepadButtonCount && m->padDown[i];
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
  InputModule* m = M();
  int i = static_cast<int>(b);
  return m && i >= 0 && i < kGamepadButtonCount && m->padUp[i];
}
float Input::GetGamepadAxis(GamepadAxis a) {
  InputModule* m = M();
  int i = static_cast<int>(a);
  return m && i >= 0 && i < kGamepadAxisCount ? m->padAxis[i] : 0.0f;
}

bool Input::GetButton(std::string_view name) {
  return AnyOfButton(name, [](auto& h, auto&, auto&, int i) { return h[i]; });
}
bool Input::GetButtonDown(std::string_view name) {
  return AnyOfButton(name, [](auto&, auto& d, auto&, int i) { return d[i]; });
}
bool Input::GetButtonUp(std::string_view name) {
  return AnyOfButton(name, [](auto&, auto&, auto& u, int i) { return u[i]; });
}
float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

void Input::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warning("Input.SetScreenSize: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  if (InputModule* m = M()) m->SetScreenSize(width, height);
}
int Input::screenWidth() {
  InputModule* m = M();
  return m ? m->screenWidth() : 0;
}
int Input::screenHeight() {
  InputModule* m = M();
  return m ? m->screenHeight() : 0;
}

int Input::AddControlLocator(ControlLocator locator) {
  // Ids start at 1 so that 0 can mean an empty locator was refused. They only count up, so the id
  // of a removed locator is not handed out again.
  static int nextId = 1;
  if (!locator) return 0;
  Locators().push_back({nextId, std::move(locator)});
  return nextId++;
}

int Input::AddNamedControlLocator(NamedControlLocator locator) {
  if (!locator) return 0;
  NamedLocators().push_back(std::move(locator));
  return static_cast<int>(NamedLocators().size());
}

void Input::RemoveControlLocator(int id) {
  // An id that matches nothing, including 0, leaves the list as it was.
  std::erase_if(Locators(), [&](const LocatorEntry& e) { return e.id == id; });
}

namespace {
// Takes the first answer in registration order. Named locators are asked only when there is no
// object; if an object exists but no locator can place it, the result is nullopt without trying
// them.
std::optional<Vector2> LocateFound(GameObject* control, std::string_view controlName, const std::string& cameraName) {
  if (!control) {
    for (const auto& fn : NamedLocators())
      if (auto p = fn(controlName)) return p;
    return std::nullopt;
  }
  // Runs every frame for each held binding, so the list is walked in place (locators must not add
  // or remove locators).
  for (const LocatorEntry& e : Locators())
    if (auto p = e.fn(control, cameraName)) return p;
  return std::nullopt;
}
}  // namespace

std::optional<Vector2> Input::LocateControl(std::string_view controlName, const std::string& cameraName) {
  if (!Runtime::Exists() || controlName.empty()) return std::nullopt;
  return LocateFound(GameObject::Find(controlName), controlName, cameraName);
}

namespace input_detail {
// Does the work of LocateControl but remembers the object found in `lookup`, which the caller
// keeps between calls, to save a search by name each time.
std::optional<Vector2> LocateBoundControl(std::string_view controlName, const std::string& cameraName,
                                          const SceneStamp& scenes, ControlLookup& lookup) {
  if (!Runtime::Exists() || controlName.empty()) return std::nullopt;
  GameObject* control = lookup.object.Get();
  // A path is looked up every time: the objects along it may change without the last one doing so.
  const bool keep = control && lookup.scenes == scenes && control->activeInHierarchy() &&
                    !control->IsPendingDestroy() && control->name == controlName &&
                    controlName.find('/') == std::string_view::npos;
  if (!keep) {
    control = GameObject::Find(controlName);
    // Stored even when the search found nothing; the null then fails the test above, so the next
    // call searches again.
    lookup.object = Handle<GameObject>(control);
    lookup.scenes = scenes;
  }
  return LocateFound(control, controlName, cameraName);
}
}  // namespace input_detail

bool Input::SetBindings(const nlohmann::json& document) {
  InputModule* m = M();
  return m && m->SetBindings(document, "bindings");
}
bool Input::SetInputConfig(const nlohmann::json& document) {
  InputModule* m = M();
  return m && m->SetInputConfig(document, "input configuration");
}

bool Input::LoadTimeline(const std::string& path) {
  InputModule* m = M();
  if (!m) return false;
  nlohmann::json doc;
  std::string error;
  if (!ReadJsonFile(path, doc, error)) {
    Log::Error("input timeline " + path + ": " + error + "; running without input");
    // An unreadable file still installs an empty timeline in place of the previous one. The result
    // is false whatever this call returns.
    m->SetTimeline(nlohmann::json::array(), path);
    return false;
  }
  return m->SetTimeline(doc, path);
}
bool Input::SetTimeline(const nlohmann::json& timeline) {
  InputModule* m = M();
  return m && m->SetTimeline(timeline, "(set by code)");
}
void Input::ClearTimeline() {
  if (InputModule* m = M()) m->ClearTimeline();
}
bool Input::timelineActive() {
  InputModule* m = M();
  return m && m->timelineActive();
}

void Input::SimulateKey(KeyCode key, bool down) {
  InputEvent e;
  e.kind = Kind::Key;
  e.code = static_cast<int>(key);
  e.down = down;
  Queue(e);
}
void Input::SimulateMouseButton(int button, bool down) {
  InputEvent e;
  e.kind = Kind::MouseButton;
  e.code = button;
  e.down = down;
  Queue(e);
}
void Input::SimulateMousePosition(Vector2 pixels) {
  InputEvent e;
  e.kind = Kind::MouseMove;
  e.position = pixels;
  Queue(e);
}
void Input::SimulateScroll(Vector2 steps) {
  InputEvent e;
  e.kind = Kind::Scroll;
  // For a scroll event `position` carries wheel steps, not a point on the screen.
  e.position = steps;
  Queue(e);
}
void Input::SimulateTouch(int fingerId, Vector2 pixels, TouchPhase phase) {
  // Ids from kBindingFingerIdBase (10) upwards belong to touches held by bindings, so a simulated
  // finger must stay below that to avoid colliding with one.
  if (fingerId < 0 || fingerId > 9) {
    Log::Warning("Input.SimulateTouch: finger ids run 0..9, got " + std::to_string(fingerId));
    return;
  }
  InputEvent e;
  e.kind = Kind::Touch;
  e.fingerId = fingerId;
  e.position = pixels;
  e.phase = phase;
  Queue(e);
}
void Input::SimulateControl(std::string_view controlName, bool pressed) {
  InputEvent e;
  e.kind = Kind::Control;
  // The name is copied into the event because the event waits in a queue and may outlive the
  // caller's string.
  e.name = std::string(controlName);
  e.down = pressed;
  Queue(e);
}
void Input::SimulateGamepadButton(GamepadButton button, bool down) {
  InputEvent e;
  e.kind = Kind::PadButton;
  e.code = static_cast<int>(button);
  e.down = down;
  Queue(e);
}
void Input::SimulateGamepadAxis(GamepadAxis axis, float value) {
  InputEvent e;
  e.kind = Kind::PadAxis;
  e.code = static_cast<int>(axis);
  e.value = value;
  Queue(e);
}

}  // namespace eng

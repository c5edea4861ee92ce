/*
 * Collects input events between frames and turns them into one consistent state at the input poll.
 * The poll first clears last frame's edges, then applies due timeline entries, then the queued
 * events, then lets held bindings press their on-screen controls, and at the end builds the touch
 * list. Fingers, the left mouse button and bindings all become contacts in one shared list, told
 * apart by id range and source. Everything that changes held state goes through the Apply
 * functions, which record a press or release only when the state really changes. A timeline, even
 * an empty one, shuts out device events.
 */
#include "engine/input/input_module.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng::input_detail {

ENG_MODULE(InputModule, 10)

namespace {
constexpr int kMaxFingers = 10;  // finger and mouse touches use ids 0..9; bindings 10 and up
// A binding's touch id is this base plus its index in the binding table, which keeps these ids
// apart from those FreeFingerId gives out.
constexpr int kBindingIdBase = Input::kBindingFingerIdBase;
constexpr double kTapInterval = 0.5;  // seconds between taps that count as one multi-tap
constexpr float kTapRadius = 40.0f;   // pixels

// Gives the document, or nullopt with the reason in `why`.
std::optional<nlohmann::json> ReadConfigFile(const std::string& path, std::string& why) {
  nlohmann::json doc;
  std::string error;
  if (!eng::ReadJsonFile(path, doc, error)) {
    why = error;
    return std::nullopt;
  }
  return doc;
}

void LogErrors(const std::string& what, const std::vector<std::string>& errors) {
  // Caps the output for badly broken documents: 14 errors give ten lines and then "4 more
  // problems".
  const size_t shown = std::min<size_t>(errors.size(), 10);
  for (size_t i = 0; i < shown; ++i) Log::Error(what + ": " + errors[i]);
  if (errors.size() > shown) Log::Error(what + ": " + std::to_string(errors.size() - shown) + " more problems");
}
}  // namespace

InputModule::InputModule() {
  LoadConfigFiles();
  std::string path = Application::Option("input");
  if (!path.empty()) {
    std::string why;
    auto doc = ReadConfigFile(path, why);
    if (!doc) {
      Log::Error("input timeline " + path + ": " + why + "; running without input");
      // An empty timeline is set on purpose of the rule in QueueDevice: while it is there, device
      // events stay out, so the run has no input rather than live input.
      timeline_ = Timeline{};
    } else {
      SetTimeline(*doc, path);
    }
  }
}

// Null while no runtime exists, so callers must check the result.
InputModule* InputModule::Current() { return Runtime::Exists() ? Runtime::Get().GetModule<InputModule>() : nullptr; }

void InputModule::LoadConfigFiles() {
  // The indexed assets folder first, then the runtime's, then the source tree's (tests run from
  // the build folder without indexing assets).
  std::vector<std::string> dirs{Resources::assetsDir(), Runtime::Get().options().assetsDir,
                                std::string(VELTRANO_SOURCE_DIR) + "/assets"};
  // Each file is searched for on its own, so the two may come from different folders. The first
  // folder that has the file decides: if that copy cannot be read or is rejected, the later
  // folders are not tried.
  auto load = [&](const char* file, auto&& apply) {
    for (const std::string& d : dirs) {
      if (d.empty()) continue;
      std::string path = d + "/config/" + file;
      if (!std::filesystem::is_regular_file(path)) continue;
      std::string why;
      auto doc = ReadConfigFile(path, why);
      if (!doc)
        Log::Error(path + ": " + why + "; its settings are not used");
      else
        apply(*doc, path);
      return;
    }
    Log::Warning(std::string("config/") + file + " not found; its settings are not used");
  };
  load("bindings.json", [&](const nlohmann::json& doc, const std::string& p) { SetBindings(doc, p); });
  load("input.json", [&](const nlohmann::json& doc, const std::string& p) { SetInputConfig(doc, p); });
}

// Parses into a local set first, so a rejected document leaves the current bindings and their
// touches working.
bool InputModule::SetBindings(const nlohmann::json& doc, const std::string& what) {
  BindingSet set;
  std::vector<std::string> errors;
  if (!ParseBindings(doc, set, errors)) {
    LogErrors(what, errors);
    return false;
  }
  // Touches held for the old table end with it.
  for (Contact& c : contacts_)
    if (c.source == Source::Binding && !c.ended && !c.releasePending) Release(c, false);
  bindings_ = std::move(set);
  // Both lists run parallel to the binding table and are indexed with it in UpdateBindings, so
  // they must be resized whenever it is. Resetting them also lets go of controls held by Control
  // events, and drops lookups that belonged to other bindings.
  controlHolds_.assign(bindings_.bindings.size(), false);
  lookups_.assign(bindings_.bindings.size(), ControlLookup{});
  return true;
}

bool InputModule::SetInputConfig(const nlohmann::json& doc, const std::string& what) {
  InputConfig cfg;
  std::vector<std::string> errors;
  if (!ParseInputConfig(doc, cfg, errors)) {
    LogErrors(what, errors);
    return false;
  }
  config_ = std::move(cfg);
  return true;
}

// Unlike the two setters above, a rejected document does replace the old state: the timeline
// becomes an empty one and false is returned.
bool InputModule::SetTimeline(const nlohmann::json& doc, const std::string& what) {
  Timeline t;
  std::vector<std::string> errors;
  Runtime& rt = Runtime::Get();
  // Entries count from this moment. A timeline set at frame 100 with an entry at frame 5 fires it
  // at the poll of frame 105.
  t.frameAtSet = rt.t.frameCount;
  t.timeAtSet = rt.t.inFixed ? rt.t.frameTime : rt.t.time;
  bool ok = ParseTimeline(doc, t.entries, errors);
  if (!ok) {
    LogErrors("input timeline " + what, errors);
    Log::Error("input timeline " + what + " is not used; running without input");
    t.entries.clear();
  } else {
    Log::Info("input timeline " + what + ": " + std::to_string(t.entries.size()) + " events");
  }
  t.fired.assign(t.entries.size(), false);
  timeline_ = std::move(t);
  return ok;
}

// A size given through SetScreenSize wins once it is positive; until then the runtime's options
// are used.
int InputModule::screenWidth() const { return screenW_ > 0 ? screenW_ : Runtime::Get().options().screenWidth; }
int InputModule::screenHeight() const { return screenH_ > 0 ? screenH_ : Runtime::Get().options().screenHeight; }

void InputModule::QueueDevice(InputEvent e) {
  // Tests the presence of a timeline, not whether entries are left, so devices stay shut out after
  // the last entry has fired, until ClearTimeline.
  if (timeline_) return;
  queue_.push_back(std::move(e));
}

void InputModule::OnStep(FrameStep step) {
  if (step != FrameStep::InputPoll) return;
  BeginFrame();
  // Taken before any event is applied, so mouseDelta covers the whole poll, including moves by a
  // finger that drives the pointer. Going from x 10 to 30 and back to 25 gives 15.
  const Vector2 lastMouse = mousePosition;
  FireTimeline();
  // Events queued by callbacks below (none today) would wait for the next frame.
  std::vector<InputEvent> events;
  // The swap leaves the member queue empty during the loop, so an event queued meanwhile cannot
  // invalidate the iteration.
  events.swap(queue_);
  for (const InputEvent& e : events) Apply(e);
  events.clear();
  if (queue_.empty()) queue_.swap(events);  // keeps the capacity
  mouseDelta = Vector2(mousePosition.x - lastMouse.x, mousePosition.y - lastMouse.y);
  // Must follow all events, since it reads the key and gamepad state they leave, and precede
  // BuildTouches, which reports the contacts it adds or ends.
  UpdateBindings();
  BuildTouches();
}

void InputModule::BeginFrame() {
  keyDown.reset();
  keyUp.reset();
  mouseDown.fill(false);
  mouseUp.fill(false);
  padDown.reset();
  padUp.reset();
  scrollDelta = Vector2();
  // Contacts that ended were reported in the last poll and go now. This has to run before the loop
  // below, which marks further contacts as ended that still need to be reported once. A tap begun
  // and lifted in frame N is Began in N, Ended in N+1 and gone in N+2.
  std::erase_if(contacts_, [](const Contact& c) { return c.ended; });
  for (Contact& c : contacts_) {
    c.prev = c.pos;
    c.began = false;
    if (c.releasePending) {
      c.releasePending = false;
      c.ended = true;
    }
  }
}

void InputModule::FireTimeline() {
  if (!timeline_) return;
  Runtime& rt = Runtime::Get();
  const int64_t frame = rt.t.frameCount - timeline_->frameAtSet;
  const double time = rt.t.time - timeline_->timeAtSet;
  for (size_t i = 0; i < timeline_->entries.size(); ++i) {
    if (timeline_->fired[i]) continue;
    const TimelineEntry& te = timeline_->entries[i];
    // "At or after" makes an entry fire late rather than be lost when its exact frame or time is
    // skipped, and `fired` keeps it to one time. The small tolerance absorbs rounding in summed
    // frame times: an entry at 0.3 fires when the clock reads 0.2999999.
    bool due = te.byFrame ? static_cast<double>(frame) >= te.at : time >= te.at - 1e-6;
    if (!due) continue;
    timeline_->fired[i] = true;
    InputEvent e = te.event;
    // Scaled when it fires, with the screen size of that moment: 0.5 on a width of 1280 becomes
    // 640.
    if (te.proportional) e.position = Vector2(e.position.x * screenWidth(), e.position.y * screenHeight());
    Apply(e);
  }
}

// Checks codes and finger ids before they are used as indexes into the state arrays; events out of
// range are ignored.
void InputModule::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::Key:
      if (e.code > 0 && e.code < kKeyCodeCount) ApplyKey(e.code, e.down);
      break;
    case K::MouseButton:
      if (e.code >= 0 && e.code < 3) ApplyMouseButton(e.code, e.down);
      break;
    case K::MouseMove:
      mousePosition = e.position;
      if (Contact* c = FindContact(mouseContact_)) c->pos = e.position;
      break;
    case K::Scroll:
      // Added up, not replaced, so several wheel events in one poll all count.
      scrollDelta += e.position;
      break;
    case K::Touch:
      if (e.fingerId >= 0 && e.fingerId < kMaxFingers) ApplyFinger(e.fingerId, e.position, e.phase);
      break;
    case K::DeviceFinger: {
      auto it = deviceFingers_.find(e.deviceFinger);
      // Device finger ids can be any 64-bit number, so each gets a small id for as long as it is
      // down. If all ten are taken the press is dropped, and its later moves find no entry and are
      // ignored too.
      if (e.phase == TouchPhase::Began && it == deviceFingers_.end()) {
        int id = FreeFingerId();
        if (id < 0) break;
        it = deviceFingers_.emplace(e.deviceFinger, id).first;
      }
      if (it == deviceFingers_.end()) break;
      // Copied out first, because erasing the entry invalidates the iterator.
      int id = it->second;
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) deviceFingers_.erase(it);
      ApplyFinger(id, e.position, e.phase);
      break;
    }
    case K::Control: {
      auto& list = bindings_.bindings;
      // Looks for the first binding of this control. If there is none, a press appends one without
      // inputs, held by its flag alone. Appending keeps the indexes, and so the touch ids, of
      // existing bindings. A release of an unknown control does nothing.
      size_t i = 0;
      while (i < list.size() && list[i].control != e.name) ++i;
      if (i == list.size()) {
        if (!e.down) break;
        list.push_back(Binding{e.name, "", {}});
        controlHolds_.resize(list.size(), false);
        lookups_.resize(list.size());
      }
      controlHolds_[i] = e.down;
      break;
    }
    case K::PadButton:
      if (e.code >= 0 && e.code < kGamepadButtonCount) ApplyPadButton(e.code, e.down);
      break;
    case K::PadAxis:
      if (e.code >= 0 && e.code < kGamepadAxisCount) {
        // Triggers range from 0 to 1 and sticks from -1 to 1. The comparison relies on the trigger
        // axes coming after the stick axes in GamepadAxis.
        float lo = e.code >= static_cast<int>(GamepadAxis::LeftTrigger) ? 0.0f : -1.0f;
        // A value unequal to itself is NaN. It is turned into 0 because clamp would let it
        // through.
        padAxis[e.code] = e.value != e.value ? 0.0f : std::clamp(e.value, lo, 1.0f);
      }
      break;
    case K::ReleaseAll:
      ReleaseAll();
      break;
  }
}

// Repeated downs while held set no new edge. A press and release within one poll leave both
// keyDown and keyUp set and keyHeld clear, so neither is lost.
void InputModule::ApplyKey(int code, bool down) {
  if (down && !keyHeld[code]) {
    keyHeld[code] = true;
    keyDown[code] = true;
  } else if (!down && keyHeld[code]) {
    keyHeld[code] = false;
    keyUp[code] = true;
  }
}

void InputModule::ApplyMouseButton(int b, bool down) {
  if (down && !mouseHeld[b]) {
    mouseHeld[b] = true;
    mouseDown[b] = true;
    // The left button also acts as a touch, unless a finger already drives the pointer. With no
    // free id the button still counts as pressed, just without a touch.
    if (b == 0 && pointerFinger_ < 0 && !FindContact(mouseContact_)) {
      int id = FreeFingerId();
      if (id >= 0) {
        AddContact(id, Source::Mouse, mousePosition);
        mouseContact_ = id;
      }
    }
  } else if (!down && mouseHeld[b]) {
    mouseHeld[b] = false;
    mouseUp[b] = true;
    if (b == 0) {
      if (Contact* c = FindContact(mouseContact_)) Release(*c, false);
      // Forgotten at once, even if the contact waits a frame to end. A second click in the same
      // poll then gets a touch of its own, with another id.
      mouseContact_ = -1;
    }
  }
}

void InputModule::ApplyFinger(int id, Vector2 pos, TouchPhase phase) {
  Contact* c = FindContact(id);
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (c && c->source != Source::Finger) return;  // the mouse holds this id
  if (!c) {
    if (phase != TouchPhase::Began) return;
    // With multi-touch off, a new finger is ignored while another is still down, including one
    // whose release is waiting for the next frame.
    if (!multiTouchEnabled && std::any_of(contacts_.begin(), contacts_.end(),
                                          [](const Contact& o) { return o.source == Source::Finger && !o.ended; }))
      return;
    c = &AddContact(id, Source::Finger, pos);
    // The first finger down moves the pointer and holds the left button. When it lifts, fingers
    // already down do not take over; that needs a new press.
    if (simulateMouseWithTouches && pointerFinger_ < 0 && !mouseHeld[0]) {
      pointerFinger_ = id;
      mousePosition = pos;
      mouseHeld[0] = true;
      mouseDown[0] = true;
    }
    return;
  }
  c->pos = pos;
  if (c->releasePending && phase == TouchPhase::Began) c->releasePending = false;  // lifted and put down in one frame
  if (pointerFinger_ == id) mousePosition = pos;
  if (!ends) return;
  Release(*c, phase == TouchPhase::Canceled);
  if (pointerFinger_ == id) {
    pointerFinger_ = -1;
    // A mouse release may have cleared the button already, and then no second release is recorded.
    if (mouseHeld[0]) {
      mouseHeld[0] = false;
      mouseUp[0] = true;
    }
  }
}

void InputModule::ApplyPadButton(int code, bool down) {
  if (down && !padHeld[code]) {
    padHeld[code] = true;
    padDown[code] = true;
  } else if (!down && padHeld[code]) {
    padHeld[code] = false;
    padUp[code] = true;
  }
  // Runs even when the button state did not change; ApplyKey filters out the repeats.
  for (auto& [button, key] : bindings_.padKeys)
    if (static_cast<int>(button) == code) ApplyKey(static_cast<int>(key), down);
}

// Lets go through the normal paths, so releases show up as edges this frame. Finger touches are
// canceled, while the mouse touch ends normally. Binding touches are left to UpdateBindings, which
// runs later in the same poll and ends those no longer held.
void InputModule::ReleaseAll() {
  for (int k = 0; k < kKeyCodeCount; ++k) ApplyKey(k, false);
  for (int b = 0; b < 3; ++b) ApplyMouseButton(b, false);
  for (int b = 0; b < kGamepadButtonCount; ++b) ApplyPadButton(b, false);
  padAxis.fill(0);
  for (Contact& c : contacts_)
    if (c.source == Source::Finger && !c.ended && !c.releasePending) Release(c, true);
  deviceFingers_.clear();
  pointerFinger_ = -1;
}

// Skips ended contacts, so an id can be used again while its old touch is still being reported.
// The pointer is valid until contacts_ is added to or sorted.
InputModule::Contact* InputModule::FindContact(int id) {
  if (id < 0) return nullptr;
  for (Contact& c : contacts_)
    if (c.id == id && !c.ended) return &c;
  return nullptr;
}

InputModule::Contact& InputModule::AddContact(int id, Source source, Vector2 pos) {
  Contact c;
  c.id = id;
  c.source = source;
  c.pos = c.prev = pos;
  c.began = true;
  double now = Runtime::Get().clock().Now();
  // A first touch on an id finds the default time far in the past and counts as 1. Time and place
  // are compared with the previous press, not the first: presses at 1.0, 1.4 and 1.8 s close
  // together count 1, 2, 3, and one at 2.5 s starts again at 1.
  TapMemory& tap = taps_[id];
  bool again = now - tap.time <= kTapInterval && Vector2::Distance(tap.pos, pos) <= kTapRadius;
  tap.count = again ? tap.count + 1 : 1;
  tap.time = now;
  tap.pos = pos;
  c.tapCount = tap.count;
  contacts_.push_back(c);
  return contacts_.back();
}

void InputModule::Release(Contact& c, bool canceled) {
  c.canceled = canceled;
  // A touch that began this frame is still reported as begun; it ends in the next frame, so that
  // every press is seen at least once.
  if (c.began)
    c.releasePending = true;
  else
    c.ended = true;
}

// Lowest id without a live contact, or -1 when all are in use. Contacts waiting to end still hold
// their id.
int InputModule::FreeFingerId() const {
  for (int id = 0; id < kMaxFingers; ++id) {
    bool used =
        std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.id == id && !c.ended; });
    if (!used) return id;
  }
  return -1;
}

SceneStamp InputModule::Scenes() const {
  Runtime& rt = Runtime::Get();
  return SceneStamp{sceneSwitches_, rt.activeScene(), rt.scenes().size()};
}

void InputModule::UpdateBindings() {
  const SceneStamp scenes = Scenes();
  for (size_t i = 0; i < bindings_.bindings.size(); ++i) {
    const Binding& b = bindings_.bindings[i];
    const int id = kBindingIdBase + static_cast<int>(i);
    bool held = controlHolds_[i] || std::any_of(b.inputs.begin(), b.inputs.end(),
                                                [&](const BindingInput& in) { return BindingInputHeld(in); });
    Contact* c = FindContact(id);
    std::optional<Vector2> at;
    // The control is looked up only while held, on each poll, so the touch follows a moving
    // control. If it cannot be found, `at` stays empty and a running touch is ended as if the key
    // had been let go.
    if (held) at = LocateBoundControl(b.control, b.camera, scenes, lookups_[i]);
    if (at) {
      if (c) {
        c->pos = *at;
        c->releasePending = false;
      } else {
        AddContact(id, Source::Binding, *at);
      }
    } else if (c && !c->releasePending) {
      Release(*c, false);
    }
  }
}

void InputModule::BuildTouches() {
  // Gives touches a steady order by id. It moves contacts within the vector, so no pointer from
  // FindContact may be kept across it.
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) { return a.id < b.id; });
  touches.clear();
  for (const Contact& c : contacts_) {
    Touch t;
    t.fingerId = c.id;
    t.position = c.pos;
    t.deltaPosition = c.began ? Vector2() : Vector2(c.pos.x - c.prev.x, c.pos.y - c.prev.y);
    t.tapCount = c.tapCount;
    // The order of the tests sets the priority: an ended touch is reported as such even if it
    // moved, and a new one as Began.
    if (c.ended)
      t.phase = c.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    else if (c.began)
      t.phase = TouchPhase::Began;
    else if (c.pos.x != c.prev.x || c.pos.y != c.prev.y)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches.push_back(t);
  }
}

}  // namespace eng::input_detail

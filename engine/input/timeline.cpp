// Scripted input timelines: {"format": 1, "events": [...]} or a bare list of events. The format is
// described in docs/input-timeline.md.
#include <cmath>

#include "engine/input/input_module.h"

namespace eng::input_detail {
namespace {
using json = nlohmann::json;
using Kind = InputEvent::Kind;

// Typed access to JSON fields for one part of the timeline. Failures are appended to the caller's
// error list, prefixed with where, for example "event 3: needs "x"". It holds a reference to that
// list, so the list must outlive it.
struct Reader {
  std::vector<std::string>& errors;
  std::string where;

  void Fail(const std::string& m) { errors.push_back(where + ": " + m); }

  // An absent optional entry succeeds and leaves out as it was, so the caller must set the default
  // beforehand. An entry that is present but not a number fails even when optional.
  bool Number(const json& obj, const char* key, double& out, bool required = true) {
    if (!obj.contains(key)) {
      if (required) Fail(std::string("needs \"") + key + "\"");
      return !required;
    }
    // A json number built in memory can hold NaN or infinity, so being a number is not enough.
    if (!obj[key].is_number() || !std::isfinite(obj[key].get<double>())) {
      Fail(std::string("\"") + key + "\" must be a number");
      return false;
    }
    out = obj[key].get<double>();
    return true;
  }
  // Required in each use, with no default; 0, 1 and "true" are refused because only a JSON boolean
  // passes.
  bool Bool(const json& obj, const char* key, bool& out) {
    if (!obj.contains(key) || !obj[key].is_boolean()) {
      Fail(std::string("needs \"") + key + "\": true or false");
      return false;
    }
    out = obj[key].get<bool>();
    return true;
  }
  // Reports each unknown entry instead of stopping at the first, so several misspelt names show up
  // in one run.
  bool OnlyKeys(const json& obj, std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) {
        Fail("unknown entry \"" + it.key() + "\"");
        ok = false;
      }
    }
    return ok;
  }
  // x and y with "units": "pixels" (default) or "proportion".
  bool Point(const json& obj, TimelineEntry& te) {
    double x = 0, y = 0;
    // The short-circuit means a bad x hides a bad y until x is corrected.
    if (!Number(obj, "x", x) || !Number(obj, "y", y)) return false;
    std::string units = "pixels";
    if (obj.contains("units")) {
      if (!obj["units"].is_string()) {
        Fail("\"units\" must be \"pixels\" or \"proportion\"");
        return false;
      }
      units = obj["units"].get<std::string>();
    }
    if (units != "pixels" && units != "proportion") {
      Fail("\"units\" must be \"pixels\" or \"proportion\", got \"" + units + "\"");
      return false;
    }
    // The position is kept in the units it was written in; this flag tells the consumer of the
    // entry which ones they are.
    te.proportional = units == "proportion";
    te.event.position = Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }
};

// Checks and fills one entry: first when it happens, then which action it has, then the fields of
// that action. On false, te may be partly filled and must be dropped, as ParseTimeline does.
bool ParseEvent(const json& e, TimelineEntry& te, Reader& r) {
  if (!e.is_object()) {
    r.Fail("an event must be an object");
    return false;
  }
  // The two booleans add up to 0, 1 or 2, so one test turns down both a missing and a doubled
  // time.
  int whens = e.contains("frame") + e.contains("time");
  if (whens != 1) {
    r.Fail("needs exactly one of \"frame\" or \"time\"");
    return false;
  }
  if (e.contains("frame")) {
    if (!e["frame"].is_number_integer() || e["frame"].get<long long>() < 0) {
      r.Fail("\"frame\" must be a whole number >= 0");
      return false;
    }
    te.byFrame = true;
    // Frame numbers and times share the field at; byFrame tells which of the two it holds.
    te.at = static_cast<double>(e["frame"].get<long long>());
  } else {
    if (!r.Number(e, "time", te.at)) return false;
    if (te.at < 0) {
      r.Fail("\"time\" must be >= 0");
      return false;
    }
    te.byFrame = false;
  }
  static const char* kActions[] = {"press", "release", "key", "pointer", "touch", "scroll", "gamepad"};
  const char* action = nullptr;
  int actions = 0;
  // Counts the matches instead of stopping at the first, so an event with both "press" and "key"
  // is refused rather than depending on table order.
  for (const char* a : kActions)
    if (e.contains(a)) {
      action = a;
      ++actions;
    }
  if (actions != 1) {
    r.Fail("needs exactly one action (press, release, key, pointer, touch, scroll or gamepad)");
    return false;
  }
  std::string act = action;
  InputEvent& ev = te.event;
  // Indexing a const json object requires the key to exist, which the count above has established.
  const json& v = e[action];
  if (act == "press" || act == "release") {
    // Both action names can be listed here because an event holding both has already been turned
    // down.
    if (!r.OnlyKeys(e, {"frame", "time", "press", "release", "comment"})) return false;
    if (!v.is_string() || v.get<std::string>().empty()) {
      r.Fail("\"" + act + "\" needs a control object name");
      return false;
    }
    ev.kind = Kind::Control;
    ev.name = v.get<std::string>();
    // Press and release become the same kind of event and differ only in this flag.
    ev.down = act == "press";
    return true;
  }
  if (act == "key") {
    if (!r.OnlyKeys(e, {"frame", "time", "key", "down", "comment"})) return false;
    // The type test comes first because get<std::string> throws on other types; a non-string then
    // takes the same error path as an unknown name.
    auto key = v.is_string() ? KeyCodeFromName(v.get<std::string>()) : std::nullopt;
    if (!key) {
      r.Fail("unknown key " + v.dump());
      return false;
    }
    ev.kind = Kind::Key;
    ev.code = static_cast<int>(*key);
    // For a key, "down" stands beside "key" in the event itself; for pointer and gamepad it is
    // inside the action's object.
    return r.Bool(e, "down", ev.down);
  }
  // The remaining actions keep their details inside their own value, so the event itself may hold
  // just the timing, the action and a comment.
  if (!r.OnlyKeys(e, {"frame", "time", action, "comment"})) return false;
  if (act == "scroll") {
    if (v.is_number()) {
      // A bare number scrolls vertically: 3 is the same as {"y": 3}.
      ev.position = Vector2(0, v.get<float>());
    } else if (v.is_object() && r.OnlyKeys(v, {"x", "y"})) {
      double x = 0, y = 0;
      // Either axis may be left out and then stays 0.
      if (!r.Number(v, "x", x, false) || !r.Number(v, "y", y, false)) return false;
      ev.position = Vector2(static_cast<float>(x), static_cast<float>(y));
    } else {
      r.Fail("\"scroll\" needs a number or {\"x\", \"y\"}");
      return false;
    }
    ev.kind = Kind::Scroll;
    return true;
  }
  if (!v.is_object()) {
    r.Fail("\"" + act + "\" needs an object");
    return false;
  }
  if (act == "pointer") {
    // A move, optionally with a press or release of one button at the new position. It is stored
    // as the move; the button part follows as a second event (see ParseTimeline).
    if (!r.OnlyKeys(v, {"x", "y", "units", "button", "down"}) || !r.Point(v, te)) return false;
    ev.kind = Kind::MouseMove;
    // The reverse is allowed: "down" without "button" means button 0, filled in by ParseTimeline.
    if (v.contains("button") && !v.contains("down")) {
      r.Fail("\"button\" needs \"down\"");
      return false;
    }
    return true;
  }
  if (act == "touch") {
    if (!r.OnlyKeys(v, {"id", "x", "y", "units", "phase"}) || !r.Point(v, te)) return false;
    // The order of the tests matters: the id must exist and be an integer before get<int> reads
    // it.
    if (!v.contains("id") || !v["id"].is_number_integer() || v["id"].get<int>() < 0 || v["id"].get<int>() > 9) {
      r.Fail("touch \"id\" must be a whole number 0..9");
      return false;
    }
    static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                {"moved", TouchPhase::Moved},
                                                                {"stationary", TouchPhase::Stationary},
                                                                {"ended", TouchPhase::Ended},
                                                                {"canceled", TouchPhase::Canceled}};
    std::string phase = v.contains("phase") && v["phase"].is_string() ? v["phase"].get<std::string>() : "";
    bool found = false;
    // Phases are compared exactly, so "Began" fails, whereas key, button and axis names ignore
    // case.
    for (auto& [name, p] : phases)
      if (phase == name) {
        ev.phase = p;
        found = true;
      }
    if (!found) {
      r.Fail("touch \"phase\" must be began, moved, stationary, ended or canceled");
      return false;
    }
    ev.kind = Kind::Touch;
    ev.fingerId = v["id"].get<int>();
    return true;
  }
  // gamepad
  if (v.contains("button")) {
    // An object with both "button" and "axis" enters this branch and fails, because "axis" is not
    // in the allowed list.
    if (!r.OnlyKeys(v, {"button", "down"})) return false;
    auto b = v["button"].is_string() ? GamepadButtonFromName(v["button"].get<std::string>()) : std::nullopt;
    if (!b) {
      r.Fail("unknown gamepad button " + v["button"].dump());
      return false;
    }
    ev.kind = Kind::PadButton;
    ev.code = static_cast<int>(*b);
    return r.Bool(v, "down", ev.down);
  }
  if (v.contains("axis")) {
    if (!r.OnlyKeys(v, {"axis", "value"})) return false;
    auto a = v["axis"].is_string() ? GamepadAxisFromName(v["axis"].get<std::string>()) : std::nullopt;
    if (!a) {
      r.Fail("unknown gamepad axis " + v["axis"].dump());
      return false;
    }
    double value = 0;
    if (!r.Number(v, "value", value)) return false;
    ev.kind = Kind::PadAxis;
    ev.code = static_cast<int>(*a);
    ev.value = static_cast<float>(value);
    return true;
  }
  r.Fail("\"gamepad\" needs \"button\" or \"axis\"");
  return false;
}

}  // namespace

// All or nothing: true means that no error was added and out holds the events in document order.
// Messages are appended, so success is judged against the count on entry and earlier errors from
// the caller do not make this call fail.
bool ParseTimeline(const json& doc, std::vector<TimelineEntry>& out, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const json* events = &doc;
  if (doc.is_object()) {
    // Top-level errors do not stop the run; if there is a list, its events are still checked so
    // that their errors are reported too.
    Reader top{errors, "timeline"};
    top.OnlyKeys(doc, {"format", "comment", "events"});
    if (doc.contains("format") && (!doc["format"].is_number_integer() || doc["format"].get<int>() != 1))
      top.Fail("unsupported format (expected 1)");
    if (!doc.contains("events"))
      top.Fail("needs \"events\"");
    else
      events = &doc["events"];
  }
  // When "events" is missing, events still points at the whole object and ends up here; the size
  // test avoids a second message for the same cause.
  if (!events->is_array()) {
    if (errors.size() == before) errors.push_back("timeline: expected a list of events");
    return false;
  }
  out.clear();
  for (size_t i = 0; i < events->size(); ++i) {
    const json& e = (*events)[i];
    Reader r{errors, "event " + std::to_string(i)};
    TimelineEntry te;
    // A bad event is skipped, not fatal, so one pass collects the errors of later events as well.
    if (!ParseEvent(e, te, r)) continue;
    out.push_back(te);
    // Only the pointer action produces MouseMove, so e["pointer"] is known to exist here.
    if (te.event.kind == Kind::MouseMove && e["pointer"].contains("down")) {
      const json& p = e["pointer"];
      // The copy takes over time, position and units, and is stored after the move so that the
      // pointer arrives before the button changes. For example, {"frame": 10, "pointer": {"x": 5,
      // "y": 6, "down": true}} gives a MouseMove and then a MouseButton with code 0, both at frame
      // 10.
      TimelineEntry press = te;
      press.event.kind = Kind::MouseButton;
      press.event.down = p["down"].is_boolean() && p["down"].get<bool>();
      if (!p["down"].is_boolean()) r.Fail("pointer \"down\" must be true or false");
      int button = 0;
      if (p.contains("button")) {
        if (!p["button"].is_number_integer() || p["button"].get<int>() < 0 || p["button"].get<int>() > 2)
          r.Fail("pointer \"button\" must be 0, 1 or 2");
        else
          button = p["button"].get<int>();
      }
      press.event.code = button;
      out.push_back(press);
    }
  }
  // Entries stored before or alongside an error are discarded, so a partly valid timeline is not
  // handed on.
  if (errors.size() != before) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace eng::input_detail

/*
 * Turns two parsed JSON documents into plain structs, one for key and gamepad bindings and one for
 * named virtual buttons and axes. The helpers at the top check parts of a document and append a
 * line to a shared error list, mostly without stopping, so one run reports as many problems as it
 * can. The two parsers at the bottom call them entry by entry and fill a local struct. They then
 * compare the error count with the count on entry, and move the struct to the caller if it has not
 * grown; a bad document leaves the caller's old value untouched.
 */
#include "engine/input/input_config.h"

#include <nlohmann/json.hpp>

namespace eng::input_detail {
namespace {
using json = nlohmann::json;

// Reads a string or a list of strings.
bool Names(const json& j, const std::string& where, std::vector<std::string>& out, std::vector<std::string>& errors) {
  // On failure `out` may hold the names read before the bad element: ["A", 3] returns false with
  // "A" in it. Callers must look at the result before using the list. An empty list is accepted
  // and gives no names.
  out.clear();
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
    return true;
  }
  if (!j.is_array()) {
    errors.push_back(where + ": expected a name or a list of names");
    return false;
  }
  for (auto& e : j) {
    if (!e.is_string()) {
      errors.push_back(where + ": expected names");
      return false;
    }
    out.push_back(e.get<std::string>());
  }
  return true;
}

// Reports each key of `obj` that is not in `allowed`, which catches misspelled fields that would
// otherwise be ignored. The parsers below do not use the result, because the added error lines are
// enough to reject the document. "comment" is in their lists so that documents can carry notes.
bool CheckKeys(const json& obj, const std::string& where, std::initializer_list<const char*> allowed,
               std::vector<std::string>& errors) {
  bool ok = true;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) {
      errors.push_back(where + ": unknown entry \"" + it.key() + "\"");
      ok = false;
    }
  }
  return ok;
}

// A list of names under `field`, each turned into a value by `lookup`; `what` names the kind in
// error lines.
template <class T, class Lookup>
bool NamedList(const json& obj, const char* field, const std::string& where, std::vector<T>& out,
               std::vector<std::string>& errors, Lookup lookup, const char* what) {
  out.clear();
  // A missing field is not an error and leaves the list empty. The test must also come before
  // obj[field], since operator[] on a const json requires the key to exist.
  if (!obj.contains(field)) return true;
  std::vector<std::string> names;
  if (!Names(obj[field], where + "." + field, names, errors)) return false;
  bool ok = true;
  // Goes on after an unknown name, so that each bad name gets its own line. For keys ["Foo"] in
  // the first binding the line reads: bindings[0].keys: unknown key "Foo".
  for (auto& n : names) {
    if (auto v = lookup(n))
      out.push_back(*v);
    else {
      errors.push_back(where + "." + field + ": unknown " + what + " \"" + n + "\"");
      ok = false;
    }
  }
  return ok;
}

bool KeyList(const json& obj, const char* field, const std::string& where, std::vector<KeyCode>& out,
             std::vector<std::string>& errors) {
  return NamedList(
      obj, field, where, out, errors, [](const std::string& n) { return KeyCodeFromName(n); }, "key");
}

// Takes plain button names only. Stick and trigger directions are understood by PadInput, which
// bindings use, so the "gamepad" list of a virtual button cannot name them.
bool PadList(const json& obj, const char* field, const std::string& where, std::vector<GamepadButton>& out,
             std::vector<std::string>& errors) {
  return NamedList(
      obj, field, where, out, errors, [](const std::string& n) { return GamepadButtonFromName(n); }, "gamepad button");
}

// Gamepad entries of a binding: button names, or "<Axis>+" / "<Axis>-" for a stick or trigger
// pushed one way, with the readable aliases LeftStickLeft/Right/Up/Down.
bool PadInput(const std::string& name, BindingInput& out) {
  struct Alias {
    const char* name;
    GamepadAxis axis;
    bool positive;
  };
  // Up is the positive direction of the Y axes and right that of the X axes. The triggers have
  // just a positive entry, as they are pushed one way.
  static const Alias aliases[] = {
      {"LeftStickLeft", GamepadAxis::LeftX, false},    {"LeftStickRight", GamepadAxis::LeftX, true},
      {"LeftStickUp", GamepadAxis::LeftY, true},       {"LeftStickDown", GamepadAxis::LeftY, false},
      {"RightStickLeft", GamepadAxis::RightX, false},  {"RightStickRight", GamepadAxis::RightX, true},
      {"RightStickUp", GamepadAxis::RightY, true},     {"RightStickDown", GamepadAxis::RightY, false},
      {"LeftTrigger", GamepadAxis::LeftTrigger, true}, {"RightTrigger", GamepadAxis::RightTrigger, true},
  };
  // Tries button names first, then the aliases, then an axis name with a sign, and the first match
  // wins. `out` is written on a match and left alone otherwise.
  if (auto b = GamepadButtonFromName(name)) {
    out = {BindingInput::Type::PadButton, static_cast<int>(*b)};
    return true;
  }
  for (const Alias& a : aliases)
    if (name == a.name) {
      out = {a.positive ? BindingInput::Type::PadAxisPositive : BindingInput::Type::PadAxisNegative,
             static_cast<int>(a.axis)};
      return true;
    }
  // Splits "LeftX-" into the axis name "LeftX" and the direction "-". The size test keeps a lone
  // "+" or "-" from being looked up as an axis without a name.
  if (name.size() > 1 && (name.back() == '+' || name.back() == '-')) {
    if (auto axis = GamepadAxisFromName(name.substr(0, name.size() - 1))) {
      out = {name.back() == '+' ? BindingInput::Type::PadAxisPositive : BindingInput::Type::PadAxisNegative,
             static_cast<int>(*axis)};
      return true;
    }
  }
  return false;
}

// Gate for both documents. A false result makes the parser return at once, because everything
// after it reads the document by key and needs an object.
bool FormatOk(const json& doc, const std::string& what, std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(what + ": expected an object");
    return false;
  }
  // A missing format is accepted. The type test has to precede get<int>(), which throws on a value
  // such as a string. A value written as 1.0 is a floating-point number in JSON terms here and is
  // refused.
  if (doc.contains("format") && (!doc["format"].is_number_integer() || doc["format"].get<int>() != 1)) {
    errors.push_back(what + ": unsupported format (expected 1)");
    return false;
  }
  return true;
}

}  // namespace

// All or nothing: `out` is replaced when this call added no error. Lines already in `errors` from
// earlier calls do not count against this document, since the count is taken on entry.
bool ParseBindings(const json& doc, BindingSet& out, std::vector<std::string>& errors) {
  size_t before = errors.size();
  BindingSet set;
  if (!FormatOk(doc, "bindings", errors)) return false;
  CheckKeys(doc, "bindings", {"format", "comment", "stickThreshold", "bindings", "gamepadKeys"}, errors);
  if (doc.contains("stickThreshold")) {
    const json& t = doc["stickThreshold"];
    // Zero is excluded because an input counts as held when its axis value is at or past the
    // threshold, so at 0 a resting stick would hold its binding. 1 is allowed and asks for a full
    // push.
    if (!t.is_number() || t.get<double>() <= 0 || t.get<double>() > 1)
      errors.push_back("stickThreshold: expected a number in (0, 1]");
    else
      set.stickThreshold = t.get<float>();
  }
  if (doc.contains("bindings")) {
    if (!doc["bindings"].is_array())
      errors.push_back("bindings: expected a list");
    else
      for (size_t i = 0; i < doc["bindings"].size(); ++i) {
        const json& b = doc["bindings"][i];
        // Path of the entry for error lines, counted from 0, so the third entry is bindings[2].
        std::string where = "bindings[" + std::to_string(i) + "]";
        if (!b.is_object()) {
          errors.push_back(where + ": expected an object");
          continue;
        }
        CheckKeys(b, where, {"control", "camera", "keys", "gamepad", "comment"}, errors);
        Binding binding;
        // The order matters: the key must exist before it is read, and be a string before
        // get<std::string>(). An entry without a control name is skipped here, so its other fields
        // are not checked.
        if (!b.contains("control") || !b["control"].is_string() || b["control"].get<std::string>().empty()) {
          errors.push_back(where + ": needs a control name");
          continue;
        }
        binding.control = b["control"].get<std::string>();
        if (b.contains("camera")) {
          if (b["camera"].is_string())
            binding.camera = b["camera"].get<std::string>();
          else
            errors.push_back(where + ".camera: expected a camera object name");
        }
        std::vector<KeyCode> keys;
        KeyList(b, "keys", where, keys, errors);
        // The enum value is stored as a plain int, and the type next to it tells which enum it
        // belongs to. Both must be set together, as the same number means different things for a
        // key, a button and an axis.
        for (KeyCode k : keys) binding.inputs.push_back({BindingInput::Type::Key, static_cast<int>(k)});
        if (b.contains("gamepad")) {
          std::vector<std::string> names;
          // Uses Names and PadInput instead of PadList, since one list may mix buttons with stick
          // and trigger directions.
          if (Names(b["gamepad"], where + ".gamepad", names, errors))
            for (auto& n : names) {
              BindingInput in;
              if (PadInput(n, in))
                binding.inputs.push_back(in);
              else
                errors.push_back(where + ".gamepad: unknown gamepad control \"" + n + "\"");
            }
        }
        // Counts the inputs that were understood, not those written down. A binding whose single
        // key is unknown therefore gets two lines, one for the name and one for this.
        if (binding.inputs.empty()) errors.push_back(where + ": binds no key or gamepad control");
        // A binding with errors is still added, which does no harm because the whole set is
        // dropped at the end.
        set.bindings.push_back(std::move(binding));
      }
  }
  if (doc.contains("gamepadKeys")) {
    const json& g = doc["gamepadKeys"];
    if (!g.is_object())
      errors.push_back("gamepadKeys: expected {\"Button\": \"Key\"}");
    else
      for (auto it = g.begin(); it != g.end(); ++it) {
        auto b = GamepadButtonFromName(it.key());
        // A value that is not a string ends as nullopt, so it gets the same error line as an
        // unknown key name.
        auto k = it->is_string() ? KeyCodeFromName(it->get<std::string>()) : std::nullopt;
        if (!b || !k)
          errors.push_back("gamepadKeys." + it.key() + ": expected a gamepad button mapped to a key name");
        else
          set.padKeys.emplace_back(*b, *k);
      }
  }
  if (errors.size() != before) return false;
  out = std::move(set);
  return true;
}

// Follows the same all-or-nothing rule as ParseBindings, with its own error count taken on entry.
bool ParseInputConfig(const json& doc, InputConfig& out, std::vector<std::string>& errors) {
  size_t before = errors.size();
  InputConfig cfg;
  if (!FormatOk(doc, "input", errors)) return false;
  CheckKeys(doc, "input", {"format", "comment", "buttons", "axes"}, errors);
  // Shared start of each button and axis entry: it must be an object with a name that is not
  // empty. False means the error is already recorded and the caller skips the entry.
  auto named = [&](const json& e, const std::string& where, std::string& name) {
    if (!e.is_object()) {
      errors.push_back(where + ": expected an object");
      return false;
    }
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
      errors.push_back(where + ": needs a name");
      return false;
    }
    name = e["name"].get<std::string>();
    return true;
  };
  if (doc.contains("buttons")) {
    if (!doc["buttons"].is_array())
      errors.push_back("buttons: expected a list");
    else
      for (size_t i = 0; i < doc["buttons"].size(); ++i) {
        const json& e = doc["buttons"][i];
        std::string where = "buttons[" + std::to_string(i) + "]";
        VirtualButton b;
        if (!named(e, where, b.name)) continue;
        CheckKeys(e, where, {"name", "keys", "mouse", "gamepad", "comment"}, errors);
        KeyList(e, "keys", where, b.keys, errors);
        PadList(e, "gamepad", where, b.padButtons, errors);
        if (e.contains("mouse")) {
          const json& m = e["mouse"];
          // "mouse" may be one number or a list of numbers, and both forms go through this check.
          // The range matches the three mouse button slots that the input module keeps.
          auto add = [&](const json& v) {
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 2)
              b.mouseButtons.push_back(v.get<int>());
            else
              errors.push_back(where + ".mouse: expected mouse buttons 0, 1 or 2");
          };
          if (m.is_array())
            for (auto& v : m) add(v);
          else
            add(m);
        }
        cfg.buttons.push_back(std::move(b));
      }
  }
  if (doc.contains("axes")) {
    if (!doc["axes"].is_array())
      errors.push_back("axes: expected a list");
    else
      for (size_t i = 0; i < doc["axes"].size(); ++i) {
        const json& e = doc["axes"][i];
        std::string where = "axes[" + std::to_string(i) + "]";
        VirtualAxis a;
        if (!named(e, where, a.name)) continue;
        CheckKeys(e, where,
                  {"name", "positive", "negative", "gamepadAxis", "invert", "deadZone", "mouseDelta", "scroll", "scale",
                   "comment"},
                  errors);
        KeyList(e, "positive", where, a.positive, errors);
        KeyList(e, "negative", where, a.negative, errors);
        if (e.contains("gamepadAxis")) {
          // As with the gamepad keys above, a value of the wrong type becomes nullopt and shares
          // the error line of an unknown name.
          auto ax =
              e["gamepadAxis"].is_string() ? GamepadAxisFromName(e["gamepadAxis"].get<std::string>()) : std::nullopt;
          if (ax)
            a.padAxis = ax;
          else
            errors.push_back(where + ".gamepadAxis: unknown gamepad axis");
        }
        if (e.contains("invert")) {
          if (e["invert"].is_boolean())
            a.invert = e["invert"].get<bool>();
          else
            errors.push_back(where + ".invert: expected true or false");
        }
        if (e.contains("deadZone")) {
          // Zero is allowed and 1 is not. The number test comes first because get<double>() throws
          // on other types.
          if (e["deadZone"].is_number() && e["deadZone"].get<double>() >= 0 && e["deadZone"].get<double>() < 1)
            a.deadZone = e["deadZone"].get<float>();
          else
            errors.push_back(where + ".deadZone: expected a number in [0, 1)");
        }
        // Both fields take the same values, so one loop checks them. The field name is wrapped in
        // std::string further down to compare its text, not its pointer.
        for (const char* f : {"mouseDelta", "scroll"}) {
          if (!e.contains(f)) continue;
          std::string v = e[f].is_string() ? e[f].get<std::string>() : "";
          if (v != "x" && v != "y")
            errors.push_back(where + "." + f + ": expected \"x\" or \"y\"");
          else
            (std::string(f) == "mouseDelta" ? a.mouseDelta : a.scroll) = v;
        }
        // No range is applied here, so negative scales are accepted as well.
        if (e.contains("scale")) {
          if (e["scale"].is_number())
            a.scale = e["scale"].get<float>();
          else
            errors.push_back(where + ".scale: expected a number");
        }
        cfg.axes.push_back(std::move(a));
      }
  }
  if (errors.size() != before) return false;
  out = std::move(cfg);
  return true;
}

}  // namespace eng::input_detail

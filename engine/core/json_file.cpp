#include "engine/core/json_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace eng {
namespace {

using nlohmann::json;

// Builds the document through nlohmann's own DOM builder while keeping the path to the value being
// read, so that a refusal can name it. Parsing stops at the first refusal.
class CheckedSax {
 public:
  explicit CheckedSax(json& root) : dom_(root, false) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& text) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
      return Refuse("number " + text, " is beyond the float range");
    return Value() && dom_.number_float(v, text);
  }
  bool string(std::string& v) { return Value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }

  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(std::string& k) {
    frames_.back().key = k;
    frames_.back().hasKey = true;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& ex) {
    if (ex.id == 406) return Refuse("number " + token, " is beyond the float range");
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." loses its tag.
    if (size_t close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    return Refuse("not valid JSON", ": " + what);
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array = false;
    size_t index = 0;  // of the element being read, in a list
    bool hasKey = false;
    std::string key;  // of the member being read, in an object
  };

  // A scalar finished: the enclosing list moves to its next element.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    if (frames_.size() >= static_cast<size_t>(kMaxJsonDepth))
      return Refuse("lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", "");
    frames_.push_back({array, 0, false, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value();
  }

  // "<what> at <pointer><rest>"; the pointer is left out at the top level.
  bool Refuse(const std::string& what, const std::string& rest) {
    std::string where = Pointer();
    error_ = what + (where.empty() ? "" : " at " + where) + rest;
    return false;
  }
  // The JSON pointer of the value being read; a very deep one is cut after a few levels.
  std::string Pointer() const {
    constexpr size_t kShown = 12;
    std::string p;
    size_t shown = 0;
    for (const Frame& f : frames_) {
      if (!f.array && !f.hasKey) break;
      if (++shown > kShown) {
        p += "/...";
        break;
      }
      p += '/';
      if (f.array) {
        p += std::to_string(f.index);
        continue;
      }
      for (char c : f.key) {
        if (c == '~')
          p += "~0";
        else if (c == '/')
          p += "~1";
        else
          p += c;
      }
    }
    return p;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

bool ParseJson(std::string_view text, json& out, std::string& error) {
  json doc;
  CheckedSax sax(doc);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &sax);
  } catch (const json::exception& e) {
    // The DOM builder throws only for sizes no real input reaches; kept so nothing escapes.
    error = std::string("not valid JSON: ") + e.what();
    out = json();
    return false;
  }
  if (!ok) {
    error = sax.error().empty() ? "not valid JSON" : sax.error();
    out = json();
    return false;
  }
  out = std::move(doc);
  return true;
}

bool ReadJsonFile(const std::string& path, json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    out = json();
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    error = "cannot be read";
    out = json();
    return false;
  }
  return ParseJson(ss.str(), out, error);
}

}  // namespace eng

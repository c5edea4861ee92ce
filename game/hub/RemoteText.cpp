/*
 * Parses, checks and escapes remote text. The parsers work on a local value and assign out only on
 * success, so a caller's default survives bad input. ParseIntList is built from Split and
 * ParseInt, and LastFour passes its tail through ForLog. The address checks hand the decision to
 * the engine's URL code.
 */
#include "game/hub/RemoteText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/io/url.h"
#include "engine/platform/open_url.h"

namespace remote {

bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An out-of-range number sets ec, and the end test rejects leftovers such as the "x" in "12x".
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  double value = 0;
  // The fixed format doesn't consume an exponent, so "1e3" stops at the "e" and fails the end test
  // below.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The range is tested on the double, before the narrowing cast; from_chars also accepts "inf"
  // and "nan", which are refused here.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(value);
  return true;
}

bool ParseIntList(std::string_view text, std::vector<int>& out) {
  std::vector<int> values;
  for (const std::string& piece : Split(text)) {
    int v = 0;
    if (!ParseInt(piece, v)) return false;
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

// Returns at least one piece: "" gives one empty piece, and "3__5" gives "3", "" and "5".
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find('_', start);
    pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return pieces;
}

bool IsOpenableUrl(std::string_view url) { return eng::CheckOpenUrl(url).allowed; }

bool IsImageUrl(std::string_view url) { return eng::ParseHttpUrl(url).has_value(); }

std::string ForLog(std::string_view text) {
  constexpr size_t kMax = 200;
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    std::string piece;
    if (c < 0x20 || c >= 0x7f) {
      piece = {'\\', 'x', hex[c >> 4], hex[c & 15]};
    } else if (c == '\\') {
      piece = "\\\\";
    } else {
      piece = std::string(1, static_cast<char>(c));
    }
    // A piece is added whole or not at all, so the cut never splits an escape such as \x0A.
    if (out.size() + piece.size() > kMax) return out + "...";
    out += piece;
  }
  return out;
}

std::string LastFour(std::string_view id) {
  if (id.empty()) return "(none)";
  return "..." + ForLog(id.size() > 4 ? id.substr(id.size() - 4) : id);
}

}  // namespace remote

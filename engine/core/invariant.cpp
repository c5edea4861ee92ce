/*
 * Converts numbers to and from text with std::from_chars and std::to_chars, which ignore the
 * locale. The parsers share one template that stores a result after the whole text has been
 * consumed, and the shortest formatters share another. Fixed notation has its own path and falls
 * back to the shortest form if the conversion reports an error. Nothing is kept between calls.
 */
#include "engine/core/invariant.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace eng {

namespace {

// from_chars refuses a leading '+'; drop one only when a digit, point or letter follows, so "+-1"
// and "+" stay invalid.
std::string_view StripPlus(std::string_view text) {
  if (text.size() >= 2 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  text = StripPlus(text);
  if (text.empty()) return false;
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>) {
    r = std::from_chars(text.data(), end, value, std::chars_format::general);
  } else {
    r = std::from_chars(text.data(), end, value, 10);
  }
  // The error code covers text that is no number and values out of range; the pointer check
  // catches leftovers. "1.5" read as an int stops at the point, so it fails instead of giving 1.
  if (r.ec != std::errc() || r.ptr != end) return false;
  out = value;
  return true;
}

template <class T>
std::string FormatShortest(T value) {
  // Handled before to_chars, which would spell these "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) { return ParseWhole(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseWhole(text, out); }
bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

std::string FormatFloat(float value) { return FormatShortest(value); }
std::string FormatDouble(double value) { return FormatShortest(value); }

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (decimals < 0) decimals = 0;
  // With 17 decimals the longest result is a sign, 309 integer digits, the point and 17 digits:
  // 328 characters, which fits the buffer.
  if (decimals > 17) decimals = 17;
  char buf[400];  // enough for the largest double in fixed notation
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return FormatShortest(value);
  return std::string(buf, r.ptr);
}

}  // namespace eng

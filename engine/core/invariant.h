#pragma once
// Number text in the invariant form ('.' decimal point, no grouping), whatever the process locale.
// Used for scene files, preferences and log lines.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The whole text must be a number: no spaces, nothing trailing. A leading '+' is accepted, as are
// "Infinity", "inf" and "NaN" (any case) for the floating forms. Out-of-range values fail. On
// failure `out` is left unchanged and false is returned.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);
bool ParseInt64(std::string_view text, std::int64_t& out);

// Shortest text that reads back to the same value: "0.1", "1", "-2.5", "1e+20".
// Non-finite values give "NaN", "Infinity" and "-Infinity", which the parsers accept.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// Fixed notation with `decimals` digits (clamped to 0..17) after the point, rounded from the exact
// binary value: FormatFixed(0.125, 2) is "0.12", FormatFixed(2.5, 0) is "2".
std::string FormatFixed(double value, int decimals);

}  // namespace eng

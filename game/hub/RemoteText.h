#pragma once
// Reading and logging text that comes from the configuration server: numbers without the locale,
// "_"-joined integer lists, addresses that may be opened or fetched, and log-safe forms of remote
// text and of ids.
#include <string>
#include <string_view>
#include <vector>

namespace remote {

// A whole decimal integer within 32 bits ("+", spaces, empty text and trailing characters fail).
bool ParseInt(std::string_view text, int& out);
// A decimal number with a point as the decimal mark; finite and within the float range.
bool ParseFloat(std::string_view text, float& out);
// Decimal integers joined by "_" (for example "3_5_10"); every piece must parse, so an empty text
// or an empty piece fails. `out` is assigned only when the whole list parses.
bool ParseIntList(std::string_view text, std::vector<int>& out);
// Pieces of a text split at "_" (empty pieces kept).
std::vector<std::string> Split(std::string_view text);

// An address the game may open: http or https with a valid host (optional port and path), or a
// store link "market://details?id=X"; at most 2048 characters, no control characters or spaces.
bool IsOpenableUrl(std::string_view url);
// An address images may be fetched from: an openable http or https address.
bool IsImageUrl(std::string_view url);

// Remote text as it may appear in the log: control characters and bytes outside ASCII as \xNN,
// backslashes doubled, cut at 200 characters of the escaped form (marked with "...").
std::string ForLog(std::string_view text);
// The last 4 characters of an id or key, behind "…": ids never reach the log whole.
std::string LastFour(std::string_view id);

}  // namespace remote

#pragma once
// URL rules shared by the command line (--config-host), the platform's OpenURL and the readers of
// remote configuration: what an http or https address may look like before anything uses it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Longer URLs are refused everywhere (chosen).
inline constexpr std::size_t kMaxUrlLength = 2048;

struct HttpUrl {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // as written; an IPv6 address keeps its brackets
  int port = 0;        // 0 when none is given
  std::string rest;    // what follows the host and port: path, query and fragment, as written
};

// An absolute http or https URL: the scheme (any case), "://", a host, an optional ":port" of
// 1 to 65535 and an optional rest that starts with '/', '?' or '#'. The host is a DNS name (labels
// of letters, digits and inner hyphens, at most 63 characters each, 253 in all), a dotted IPv4
// address (a name whose last label is a number must be one) or a bracketed IPv6 address. No user
// name or password, at most 2048 characters, and none of them a space, a control character or
// outside ASCII. On failure returns nullopt and sets `why` (when given) to one short reason.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* why = nullptr);

// A base address that paths are appended to: an http or https URL as above whose rest is empty
// or a path (no query or fragment) of RFC 3986 path characters with valid %XX escapes.
std::optional<HttpUrl> ParseBaseUrl(std::string_view url, std::string* why = nullptr);

}  // namespace eng

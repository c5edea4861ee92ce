/*
 * Checks an http or https address and splits it into scheme, host, port and rest, looking only at
 * the text and never resolving a name. ParseHttpUrl runs the whole-string checks first, cuts the
 * text into pieces, then hands host and port to the validators; ParseBaseUrl takes that result and
 * narrows what the rest may hold. The first check that fails writes its reason and ends the parse,
 * so the order of the checks decides which reason a caller sees. On success `why` is left
 * untouched.
 */
#include "engine/io/url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// The counterpart of Fail for functions that return an optional.
std::nullopt_t Refuse(std::string* why, const char* reason) {
  Fail(why, reason);
  return std::nullopt;
}

// The cast matters: std::isalnum is undefined for a negative char, which bytes from 0x80 up are
// where char is signed.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool ValidLabel(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; });
}

// Picks one of three forms: brackets mean IPv6, an all-digit last label means IPv4, anything else
// is a DNS name. The empty check comes first because front() and back() need a character.
bool ValidHost(std::string_view host, std::string* why) {
  if (host.empty()) return Fail(why, "no host");
  if (host.front() == '[') {
    if (host.back() != ']') return Fail(why, "unclosed IPv6 address");
    // inet_pton needs a NUL-terminated string without brackets, so "[::1]" is copied as "::1".
    std::string inner(host.substr(1, host.size() - 2));
    in6_addr a6;
    if (inet_pton(AF_INET6, inner.c_str(), &a6) != 1) return Fail(why, "bad IPv6 address");
    return true;
  }
  if (host.size() > 253) return Fail(why, "host name too long");
  std::string_view last = host.substr(host.rfind('.') == std::string_view::npos ? 0 : host.rfind('.') + 1);
  if (!last.empty() && std::all_of(last.begin(), last.end(), IsDigit)) {
    std::string text(host);
    in_addr a4;
    if (inet_pton(AF_INET, text.c_str(), &a4) != 1) return Fail(why, "bad IPv4 address");
    return true;
  }
  for (size_t start = 0;;) {
    size_t dot = host.find('.', start);
    std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!ValidLabel(label)) return Fail(why, "bad host name");
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return true;
}

bool ValidPort(std::string_view text, int& port, std::string* why) {
  // At most five digits keeps std::stoi from overflowing: "99999" converts and then fails the
  // range check, while "00080" gives 80.
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), IsDigit)) return Fail(why, "bad port");
  port = std::stoi(std::string(text));
  if (port < 1 || port > 65535) return Fail(why, "port out of range");
  return true;
}

// RFC 3986 path characters: unreserved, sub-delims, ':', '@', '/' and %XX escapes.
bool ValidPath(std::string_view path, std::string* why) {
  static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/";
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      // Both hex digits must exist before they are read: in "/a%2" the '%' is at 2 and the size is
      // 4, so it is refused.
      if (i + 2 >= path.size() || !IsHex(path[i + 1]) || !IsHex(path[i + 2]))
        return Fail(why, "bad %-escape in the path");
      i += 2;
      continue;
    }
    if (c == '?' || c == '#') return Fail(why, "a base address has no query or fragment");
    if (!IsAlnum(c) && kAllowed.find(c) == std::string_view::npos) return Fail(why, "bad character in the path");
  }
  return true;
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url, std::string* why) {
  if (url.empty()) return Refuse(why, "empty");
  if (url.size() > kMaxUrlLength) return Refuse(why, "longer than 2048 characters");
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return Refuse(why, "not an http or https URL");
  HttpUrl out;
  out.scheme = std::string(url.substr(0, sep));
  std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (out.scheme != "http" && out.scheme != "https") return Refuse(why, "not an http or https URL");
  // Covers the whole URL before it is cut up. It also rules out embedded NULs, which would end the
  // c_str() text given to inet_pton early.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return Refuse(why, "contains a control character");
    if (u == ' ') return Refuse(why, "contains a space");
    if (u >= 0x80) return Refuse(why, "contains a character outside ASCII");
  }
  std::string_view rest = url.substr(sep + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  out.rest = end == std::string_view::npos ? "" : std::string(rest.substr(end));
  // Only the authority is searched, so an '@' in the path or query is fine.
  if (authority.find('@') != std::string_view::npos) return Refuse(why, "user name in the URL");
  std::string_view host = authority, port;
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return Refuse(why, "unclosed IPv6 address");
    // Colons inside the brackets belong to the address: "[::1]:8080" gives host "[::1]" and port
    // "8080".
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return Refuse(why, "bad host");
      port = after.substr(1);
      if (port.empty()) return Refuse(why, "bad port");
    }
  } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon, so "h:1:2" leaves "1:2" as the port, which ValidPort refuses.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    // An empty port means "none given" further down, so "h:" has to be refused here.
    if (port.empty()) return Refuse(why, "bad port");
  }
  if (!ValidHost(host, why)) return std::nullopt;
  if (!port.empty() && !ValidPort(port, out.port, why)) return std::nullopt;
  out.host = std::string(host);
  return out;
}

std::optional<HttpUrl> ParseBaseUrl(std::string_view url, std::string* why) {
  auto parsed = ParseHttpUrl(url, why);
  if (!parsed) return std::nullopt;
  if (!ValidPath(parsed->rest, why)) return std::nullopt;
  if (!parsed->rest.empty() && parsed->rest.front() != '/') return Refuse(why, "bad path");
  return parsed;
}

}  // namespace eng

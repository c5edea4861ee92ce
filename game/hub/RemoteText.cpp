#include "game/hub/RemoteText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace remote {

bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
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

namespace {

constexpr size_t kMaxUrl = 2048;

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// host[:port][/path...] after "scheme://": a host of letters, digits, '-' and '.', with no empty
// label and no label starting or ending with '-'; a port of 1 to 65535.
bool IsHostPart(std::string_view rest) {
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  std::string_view host = authority, port;
  if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    int p = 0;
    if (!ParseInt(port, p) || p < 1 || p > 65535 || port[0] == '-') return false;
  }
  if (host.empty() || host.size() > 253) return false;
  size_t label = 0;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      std::string_view l = host.substr(label, i - label);
      if (l.empty() || l.size() > 63 || l.front() == '-' || l.back() == '-') return false;
      label = i + 1;
    } else if (!IsHostChar(host[i])) {
      return false;
    }
  }
  return true;
}

bool HasBadChars(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsImageUrl(std::string_view url) {
  if (url.size() > kMaxUrl || HasBadChars(url)) return false;
  if (StartsWith(url, "https://")) return IsHostPart(url.substr(8));
  if (StartsWith(url, "http://")) return IsHostPart(url.substr(7));
  return false;
}

bool IsOpenableUrl(std::string_view url) {
  if (IsImageUrl(url)) return true;
  constexpr std::string_view market = "market://details?id=";
  if (url.size() > kMaxUrl || HasBadChars(url) || !StartsWith(url, market)) return false;
  return url.size() > market.size();
}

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

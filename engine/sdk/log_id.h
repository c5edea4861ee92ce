#pragma once
// Ids and keys reach logs only as their last 4 characters.
#include <string>
#include <string_view>

namespace eng::sdk {

// "ca-app-pub-0000/1234567890" -> "…7890"; shorter ids keep what they have.
inline std::string LogId(std::string_view id) {
  constexpr size_t kShown = 4;
  std::string out = "\u2026";
  for (char c : id.substr(id.size() > kShown ? id.size() - kShown : 0)) {
    auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  return out;
}

}  // namespace eng::sdk

/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit group. The decoder looks characters up in a reverse table built at compile time from the
 * encoder's alphabet, so the two cannot drift apart.
 */
#include "engine/core/base64.h"

#include <array>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xff;

constexpr std::array<uint8_t, 256> MakeReverse() {
  std::array<uint8_t, 256> table{};
  // Zero is a real value ('A'), so unused entries need a marker outside 0..63.
  for (auto& v : table) v = kInvalid;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[group >> 18];
    out += kAlphabet[group >> 12 & 63];
    out += kAlphabet[group >> 6 & 63];
    out += kAlphabet[group & 63];
  }
  const size_t rest = bytes.size() - i;
  // One or two bytes are left, padded with zero bits: the single byte 0x4D gives indices 19 and
  // 16, hence "TQ==".
  if (rest > 0) {
    uint32_t group = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
    out += kAlphabet[group >> 18];
    out += kAlphabet[group >> 12 & 63];
    out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // '=' may only end the text: "xx==" or "xxx=".
    size_t pad = 0;
    // Only the last group may have padding; a '=' anywhere else fails the table lookup below.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t group = 0;
    for (size_t k = 0; k < 4 - pad; ++k) {
      uint8_t v = kReverse[static_cast<uint8_t>(text[i + k])];
      if (v == kInvalid) return std::nullopt;
      group |= uint32_t(v) << (18 - 6 * k);
    }
    out.push_back(static_cast<uint8_t>(group >> 16));
    if (pad == 2) {
      // Leftover bits must be zero: "TR==" gives group 0x4D1000, whose low 16 bits are not, so it
      // is refused although its first byte is also 0x4D.
      if (group & 0xffff) return std::nullopt;
    } else {
      out.push_back(static_cast<uint8_t>(group >> 8));
      if (pad == 1) {
        if (group & 0xff) return std::nullopt;
      } else {
        out.push_back(static_cast<uint8_t>(group));
      }
    }
  }
  return out;
}

}  // namespace eng

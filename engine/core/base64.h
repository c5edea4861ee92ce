#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict: the length must be a multiple of 4, only the alphabet may appear, '=' only as the last
// one or two characters, and the bits a padded group leaves over must be zero, so every accepted
// text is exactly what Base64Encode would write. Anything else gives nullopt; "" gives no bytes.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace eng

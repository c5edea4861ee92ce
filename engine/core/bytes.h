#pragma once
// Fixed-width little-endian integers in byte buffers, independent of the machine's byte order.
#include <cstdint>

namespace eng {

// Writes p[0..3], least significant byte first.
inline void PutInt32LE(uint8_t* p, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
}

// Reads p[0..3], least significant byte first, as two's complement.
inline int32_t GetInt32LE(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace eng

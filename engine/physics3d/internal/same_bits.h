#pragma once
// Bit-for-bit comparisons of the 3D module's numbers: what a cache keeps is compared this way,
// so -0 and 0 differ and a NaN equals itself when its bits do. Bullet vectors are compared in
// all four lanes, padding included (stricter than their values).
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <cstring>

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng::phys3d {

template <typename T>
inline T Load(const void* p, size_t offset) {
  T w;
  std::memcpy(&w, static_cast<const char*>(p) + offset, sizeof(T));
  return w;
}

inline bool SameBits(float a, float b) { return Load<uint32_t>(&a, 0) == Load<uint32_t>(&b, 0); }

inline bool SameBits(const Vector3& a, const Vector3& b) {
  static_assert(sizeof(Vector3) == 12);
  return ((Load<uint64_t>(&a, 0) ^ Load<uint64_t>(&b, 0)) | (Load<uint32_t>(&a, 8) ^ Load<uint32_t>(&b, 8))) == 0;
}

inline bool SameBits(const Quaternion& a, const Quaternion& b) {
  static_assert(sizeof(Quaternion) == 16);
  return ((Load<uint64_t>(&a, 0) ^ Load<uint64_t>(&b, 0)) | (Load<uint64_t>(&a, 8) ^ Load<uint64_t>(&b, 8))) == 0;
}

inline bool SameBits(const btVector3& a, const btVector3& b) {
  static_assert(sizeof(btVector3) == 16);
  return ((Load<uint64_t>(&a, 0) ^ Load<uint64_t>(&b, 0)) | (Load<uint64_t>(&a, 8) ^ Load<uint64_t>(&b, 8))) == 0;
}

inline bool SameBits(const btTransform& a, const btTransform& b) {
  static_assert(sizeof(btTransform) == 64);
  auto d = [&](size_t i) { return Load<uint64_t>(&a, i) ^ Load<uint64_t>(&b, i); };
  return (d(0) | d(8) | d(16) | d(24) | d(32) | d(40) | d(48) | d(56)) == 0;
}

}  // namespace eng::phys3d

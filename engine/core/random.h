#pragma once
// Reproducible pseudo-random numbers: xorshift128. The engine seeds the shared stream from
// --seed; code that must not disturb it (or be disturbed) owns an Rng.
#include <cstdint>
#include <type_traits>

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng {

class Rng {
 public:
  struct State {
    std::uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };

  Rng() { InitState(0); }
  explicit Rng(std::uint32_t seed) { InitState(seed); }

  // Same seed, same sequence, on every platform.
  void InitState(std::uint32_t seed);
  State GetState() const { return state_; }
  // An all-zero state would stick at zero; it is replaced by the seed-0 state.
  void SetState(const State& s);

  // Next raw 32-bit output.
  std::uint32_t NextUInt();
  // a inclusive, b exclusive, in either order (Range(5, 1) gives 2..5); a == b gives a.
  int Range(int a, int b);
  // Both bounds included, in either order.
  float Range(float a, float b);
  // Mixed arguments (a float with an int literal, or doubles) take the float form; two integers
  // of other types take the int form.
  template <class A, class B>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) auto Range(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
      return Range(static_cast<int>(a), static_cast<int>(b));
    else
      return Range(static_cast<float>(a), static_cast<float>(b));
  }
  // 0..1, both included.
  float value();
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniformly distributed rotation.
  Quaternion rotationUniform();

 private:
  State state_{};
};

// The shared stream. Main thread only.
class Random {
 public:
  static void InitState(std::uint32_t seed) { Instance().InitState(seed); }
  static Rng::State GetState() { return Instance().GetState(); }
  static void SetState(const Rng::State& s) { Instance().SetState(s); }
  static int Range(int a, int b) { return Instance().Range(a, b); }
  static float Range(float a, float b) { return Instance().Range(a, b); }
  template <class A, class B>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) static auto Range(A a, B b) {
    return Instance().Range(a, b);
  }
  static float value() { return Instance().value(); }
  static Vector2 insideUnitCircle() { return Instance().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Instance().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return Instance().onUnitSphere(); }
  static Quaternion rotationUniform() { return Instance().rotationUniform(); }

  static Rng& Instance();
};

}  // namespace eng

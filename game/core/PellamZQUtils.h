#pragma once
// Shuffles texts (the notification scheduler orders its messages with it). The generator is its
// own, so shuffling never moves the shared eng::Random stream: seeded once from --seed when the
// program was given one, else from the clock.
#include <string>
#include <vector>

#include "engine/core/random.h"

class PellamZQUtils {
 public:
  // A new array with the strings of `arr` in a random order: each string, in order, gets a key
  // 0..2^31−1 and the pairs are sorted by key, equal keys keeping the order of `arr`.
  static std::vector<std::string> RandomizeStrings(const std::vector<std::string>& arr);

  // The generator, created at the first use.
  static eng::Rng& Generator();
  // The seed the generator starts from: --seed when given, else the clock.
  static std::uint32_t StartSeed();
};

/*
 * Shuffles by sorting on random keys. The strings stay where they are while small key and pointer
 * pairs are sorted, and are copied once at the end; all calls draw from one generator, so each
 * result depends on the calls before it.
 */
#include "game/core/PellamZQUtils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

std::uint32_t PellamZQUtils::StartSeed() {
  std::string given = eng::Runtime::Exists() ? eng::Application::Option("seed") : std::string();
  if (!given.empty()) {
    std::uint32_t seed = 0;
    auto [end, ec] = std::from_chars(given.data(), given.data() + given.size(), seed);
    // The whole text must be a decimal number that fits 32 bits: "12a" stops early, and "-1" and
    // "4294967296" are refused.
    if (ec == std::errc() && end == given.data() + given.size()) return seed;
    eng::Log::Warning("PellamZQUtils: --seed \"" + given + "\" is not a seed; the clock seeds the shuffle");
  }
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // Folds the upper half of the tick count into the lower, so both affect the seed.
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

eng::Rng& PellamZQUtils::Generator() {
  static eng::Rng rng(StartSeed());
  return rng;
}

std::vector<std::string> PellamZQUtils::RandomizeStrings(const std::vector<std::string>& arr) {
  std::vector<std::pair<std::uint32_t, const std::string*>> keyed;
  keyed.reserve(arr.size());
  eng::Rng& rng = Generator();
  for (const std::string& s : arr) keyed.emplace_back(rng.NextUInt() >> 1, &s);
  // Compares keys only: keys 9, 4, 9 for a, b, c give b, a, c.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  out.reserve(arr.size());
  for (const auto& [key, s] : keyed) out.push_back(*s);
  return out;
}

#pragma once
// How a stand-in ad network answers loads, set per network in <data-dir>/services.json and
// changed at run time by sdk::TestControl.
#include <optional>
#include <string_view>

namespace eng::sdk {

enum class AdFill {
  Fill,     // the load succeeds
  NoFill,   // the load fails with "No fill"
  Silence,  // the load never answers
  Fail,     // the load fails with "Network error"
};

// "fill", "nofill", "silence", "fail"; nullopt for anything else.
std::optional<AdFill> ParseAdFill(std::string_view text);
const char* ToString(AdFill fill);

// The stand-in networks: 2, 3 and 4.
inline constexpr int kFirstAdNetwork = 2;
inline constexpr int kLastAdNetwork = 4;

}  // namespace eng::sdk

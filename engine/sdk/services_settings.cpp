/*
 * Builds a ServicesSettings value from services.json, starting at the defaults and overwriting a
 * field when the document holds a valid answer for it. Read loads the document, then passes it to
 * ReadAds for the per-network fills and to ReadAnswer once for each single-answer section.
 * Problems end in a warning rather than an error result, so one bad section does not keep the
 * others from being read.
 */
#include "engine/sdk/services_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng::sdk {

// The match is exact and case-sensitive: "Fill" gives nullopt, which ReadAds reports as a bad
// value.
std::optional<AdFill> ParseAdFill(std::string_view text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "nofill") return AdFill::NoFill;
  if (text == "silence") return AdFill::Silence;
  if (text == "fail") return AdFill::Fail;
  return std::nullopt;
}

const char* ToString(AdFill fill) {
  switch (fill) {
    case AdFill::Fill:
      return "fill";
    case AdFill::NoFill:
      return "nofill";
    case AdFill::Silence:
      return "silence";
    case AdFill::Fail:
      return "fail";
  }
  return "fill";
}

namespace {

// Reads doc[key] as one of `names` (the enum's values in order) into `out`; absent keeps `out`.
template <typename E, size_t N>
void ReadAnswer(const nlohmann::json& doc, const char* key, const std::array<const char*, N>& names, E& out) {
  if (!doc.contains(key)) return;
  const nlohmann::json& v = doc[key];
  if (v.is_string())
    for (size_t i = 0; i < N; ++i)
      if (v.get<std::string>() == names[i]) {
        // The index becomes the enum value, so `names` must follow the enumerators from 0:
        // "cancel" at index 1 becomes SocialAnswer::Cancel.
        out = static_cast<E>(i);
        return;
      }
  // Reached for a non-string as well as an unknown word. Three names join as "success, cancel or
  // error", two as "success or fail".
  std::string list;
  for (size_t i = 0; i < N; ++i) list += (i == 0 ? "" : (i + 1 == N ? " or " : ", ")) + std::string(names[i]);
  Log::Warning(std::string("services.json: ") + key + " must be " + list + "; it stays " + names[0]);
}

void ReadAds(const nlohmann::json& doc, ServicesSettings& s) {
  if (!doc.contains("ads")) return;
  const nlohmann::json& ads = doc["ads"];
  if (!ads.is_object()) {
    Log::Warning("services.json: ads must be an object; every network fills");
    return;
  }
  for (const auto& [key, value] : ads.items()) {
    // 0 marks an unknown key, which works because no network has that number.
    int network = 0;
    for (int n = kFirstAdNetwork; n <= kLastAdNetwork; ++n)
      if (key == "network" + std::to_string(n)) network = n;
    if (network == 0) {
      Log::Warning("services.json: ads: unknown network \"" + key + "\" (network2, network3 or network4)");
      continue;
    }
    std::optional<AdFill> fill = value.is_string() ? ParseAdFill(value.get<std::string>()) : std::nullopt;
    if (!fill) {
      Log::Warning("services.json: ads: " + key + " must be fill, nofill, silence or fail; it fills");
      continue;
    }
    s.adFill[static_cast<size_t>(network)] = *fill;
  }
}

}  // namespace

ServicesSettings ServicesSettings::Read(const std::string& path) {
  ServicesSettings s;
  std::error_code ec;
  // A missing file is silent. The error_code overload keeps a failed lookup from throwing; it then
  // counts as missing.
  if (path.empty() || !std::filesystem::exists(path, ec)) return s;
  nlohmann::json doc;
  std::string error;
  // `error` stays empty when the file parses but its top level is, say, an array; the message
  // below covers that case.
  if (!ReadJsonFile(path, doc, error) || !doc.is_object()) {
    Log::Warning("services.json: " + (error.empty() ? std::string("not a JSON object") : error) +
                 "; every service uses its defaults");
    return s;
  }
  ReadAds(doc, s);
  ReadAnswer(doc, "signIn", std::array<const char*, 2>{"success", "fail"}, s.signIn);
  ReadAnswer(doc, "push", std::array<const char*, 2>{"token", "fail"}, s.push);
  ReadAnswer(doc, "socialLogin", std::array<const char*, 3>{"success", "cancel", "error"}, s.socialLogin);
  return s;
}

}  // namespace eng::sdk

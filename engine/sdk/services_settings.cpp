#include "engine/sdk/services_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng::sdk {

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

ServicesSettings ServicesSettings::Read(const std::string& path) {
  ServicesSettings s;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return s;
  nlohmann::json doc;
  std::string error;
  if (!ReadJsonFile(path, doc, error) || !doc.is_object()) {
    Log::Warning("services.json: " + (error.empty() ? std::string("not a JSON object") : error) +
                 "; every service uses its defaults");
    return s;
  }
  if (!doc.contains("ads")) return s;
  const nlohmann::json& ads = doc["ads"];
  if (!ads.is_object()) {
    Log::Warning("services.json: ads must be an object; every network fills");
    return s;
  }
  for (const auto& [key, value] : ads.items()) {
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
  return s;
}

}  // namespace eng::sdk

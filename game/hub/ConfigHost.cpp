/*
 * Picks the base address of the configuration files. The command-line option wins, and app.json is
 * read only when the option is empty. Trailing slashes are stripped before the check, so a value
 * ending in "//" loses both and callers can append a path that starts with one slash.
 */
#include "game/hub/ConfigHost.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/io/url.h"
#include "game/hub/RemoteText.h"

std::string ConfigHost() {
  std::string host = eng::Application::Option("config-host");
  const char* from = "--config-host";
  if (host.empty()) {
    from = "app.json configHost";
    if (std::optional<std::string> text = eng::Resources::ReadText("config/app.json")) {
      nlohmann::json j;
      std::string error;
      // A missing file, broken JSON or a configHost that is not a string leaves host empty, which
      // counts as not configured and logs no error here.
      if (eng::ParseJson(*text, j, error) && j.is_object() && j.contains("configHost") && j["configHost"].is_string())
        host = j["configHost"].get<std::string>();
    }
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty()) return "";
  std::string why;
  if (!eng::ParseBaseUrl(host, &why)) {
    eng::Log::Error(std::string(from) + " \"" + remote::ForLog(host) + "\" is no http or https host (" + why +
                    "); the configuration is not fetched");
    return "";
  }
  return host;
}

#pragma once
// The application: identity from assets/config/app.json, command-line options, data folder, quit.
#include <string>
#include <string_view>

namespace eng {

class Application {
 public:
  static std::string productName();
  static std::string identifier();
  static std::string version();
  static std::string storeBaseUrl();  // web page of a store listing, used for market:// links
  // Reads app.json; missing or bad entries keep the defaults.
  static void LoadInfo(const std::string& assetsDir);
  // Per-user data folder (preferences, logs, stand-in state); "" when none.
  static std::string persistentDataPath();
  // A command-line option's value ("" when absent; "1" for flags).
  static std::string Option(std::string_view name);
  static bool isHeadless();
  // Runs OnApplicationQuit, then ends the frame loop with exit code 0.
  static void Quit();
  static bool keepScreenOn;
};

// $XDG_DATA_HOME/<identifier> or ~/.local/share/<identifier>.
std::string DefaultDataDir(const std::string& identifier);

}  // namespace eng

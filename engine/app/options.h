#pragma once
// Command-line options of the veltrano program.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
  bool headless = false;
  bool help = false;
  int frames = -1;  // stop after N frames; -1 runs until quit
  std::string scene;
  std::string inputFile;
  std::string dataDir;
  bool offline = false;
  std::string configHost;
  std::string screenshot;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowSizeGiven = false;
  uint32_t seed = 1;
  std::string logLevel = "info";
  std::string level;                       // development start: "W-L", world and level
  int classic = 0;                         // development start: classic level 1..13 (0: none)
  std::map<std::string, std::string> all;  // every option given, for Application::Option
};

// Parses argv. On a bad option or value returns nullopt and sets `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();

}  // namespace eng

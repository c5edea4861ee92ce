#pragma once
// Opening web pages in the user's browser, and the rules an address must pass first. The rules
// also serve readers of addresses that come from outside (remote configuration).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct UrlDecision {
  bool allowed = false;
  std::string target;  // what would be opened (the store page for a market:// link)
  std::string reason;  // why not, when refused
};

// http and https URLs that ParseHttpUrl (engine/io/url.h) accepts open as they are.
// "market://details?id=X", X a package name (letters, digits, '_' and '.', at most 255), opens the
// store page: Application::storeBaseUrl() + X, which must pass as an http or https URL too.
// Anything else is refused: other schemes, other market:// links, over 2048 characters, control
// characters or spaces.
UrlDecision CheckOpenUrl(std::string_view url);

// Opens the URL through `xdg-open`, started by posix_spawnp with an argument vector (no shell).
// A refused URL logs a warning and opens nothing. A headless runtime opens nothing and logs the
// address (query left out). True when the address was handed to the launcher.
bool OpenURL(std::string_view url);

// Tests: launches go to `launcher` (the argument vector that would be spawned) instead of being
// spawned, headless or not; its result is OpenURL's. Null goes back to spawning.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;
void SetUrlLauncherForTests(UrlLauncher launcher);

}  // namespace eng

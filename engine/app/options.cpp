/*
 * Turns the argument list into an AppOptions in one pass from left to right, and holds the help
 * text. Each value is checked before the options are returned, and the first bad one ends the
 * parse with a message in error and no options at all. Accepted values go to typed fields and, for
 * most options, also as text into the map all. When an option is repeated, the last one wins.
 */
#include "engine/app/options.h"

#include "engine/core/invariant.h"
#include "engine/io/url.h"

namespace eng {

// The ranges and the default window size are plain text here. They repeat the checks in
// ParseOptions and the defaults in AppOptions, so a change there has to be made here as well.
std::string UsageText() {
  return "usage: veltrano [options]\n"
         "  --headless           run without a window or sound device\n"
         "  --frames N           stop after N frames\n"
         "  --scene NAME         start in the scene NAME instead of the first of the build list\n"
         "  --level W-L          development start: ride level L of world W directly\n"
         "  --classic N          development start: ride classic level N (1 to 13) directly\n"
         "  --input FILE         replay a scripted input timeline (JSON) instead of the devices\n"
         "  --data-dir DIR       folder for preferences, logs and other per-user files\n"
         "  --offline            behave as if no network were reachable\n"
         "  --config-host URL    base URL of the remote configuration files: http or https,\n"
         "                       a host, an optional port and path\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --window WxH         window (or headless screen) size in pixels, default 1280x720\n"
         "  --seed N             seed of the random generator\n"
         "  --log-level LEVEL    info, warning, error or off\n"
         "  --help               this text\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  // Takes the argument after option i as its value and leaves i on it, so the loop's own ++i moves
  // on to the next option. The value is not examined: "--scene --offline" gives a scene named
  // "--offline".
  auto need = [&](size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
      error = "option " + args[i] + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound before need() moves i, so it still names the option, not its value, in the messages
    // and map keys below.
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
      o.all["headless"] = "1";
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--offline") {
      o.offline = true;
      o.all["offline"] = "1";
    } else if (a == "--frames") {
      if (!need(i, v)) return std::nullopt;
      // 0 is accepted. The default of -1, run until quit, is kept only by leaving the option out.
      if (!ParseInt(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number of 0 or more, got \"" + v + "\"";
        return std::nullopt;
      }
      o.all["frames"] = v;
    } else if (a == "--seed") {
      if (!need(i, v)) return std::nullopt;
      // Read through a signed int, so the largest seed is 2147483647 although the field is
      // unsigned.
      int s = 0;
      if (!ParseInt(v, s) || s < 0) {
        error = "--seed needs a whole number of 0 or more, got \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(s);
      o.all["seed"] = v;
    } else if (a == "--window") {
      if (!need(i, v)) return std::nullopt;
      size_t x = v.find('x');
      int w = 0, h = 0;
      // Splits at the first x: "800x600" gives 800 and 600. The npos test has to come first, since
      // npos + 1 wraps to 0 and the second substr would then take the whole text.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        error = "--window needs WIDTHxHEIGHT between 64 and 16384, got \"" + v + "\"";
        return std::nullopt;
      }
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowSizeGiven = true;
      o.all["window"] = v;
    } else if (a == "--log-level") {
      if (!need(i, v)) return std::nullopt;
      if (v != "info" && v != "warning" && v != "error" && v != "off") {
        error = "--log-level must be info, warning, error or off";
        return std::nullopt;
      }
      o.logLevel = v;
    } else if (a == "--level") {
      if (!need(i, v)) return std::nullopt;
      size_t dash = v.find('-');
      int w = 0, l = 0;
      if (dash == std::string::npos || !ParseInt(v.substr(0, dash), w) || !ParseInt(v.substr(dash + 1), l) || w < 1 ||
          w > 2 || l < 1 || l > 15) {
        error = "--level needs WORLD-LEVEL with world 1 or 2 and level 1 to 15, got \"" + v + "\"";
        return std::nullopt;
      }
      // The text is kept, not the two numbers, so a reader of the field has to split it again.
      o.level = v;
      o.all["level"] = v;
    } else if (a == "--classic") {
      if (!need(i, v)) return std::nullopt;
      int n = 0;
      if (!ParseInt(v, n) || n < 1 || n > 13) {
        error = "--classic needs a classic level number from 1 to 13, got \"" + v + "\"";
        return std::nullopt;
      }
      o.classic = n;
      o.all["classic"] = v;
    } else if (a == "--scene" || a == "--input" || a == "--data-dir" || a == "--config-host" || a == "--screenshot") {
      if (!need(i, v)) return std::nullopt;
      if (v.empty()) {
        error = "option " + a + " needs a non-empty value";
        return std::nullopt;
      }
      if (a == "--scene") o.scene = v;
      if (a == "--input") o.inputFile = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--config-host") {
        std::string why;
        // The parse only checks the address; the text is stored as it was typed.
        if (!ParseBaseUrl(v, &why)) {
          error =
              "--config-host needs an http or https address with a host and an optional port and path (" + why + ")";
          return std::nullopt;
        }
        o.configHost = v;
      }
      if (a == "--screenshot") o.screenshot = v;
      // The key is the option without its two dashes, so "--data-dir" is stored under "data-dir".
      o.all[a.substr(2)] = v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // Reached with --help too: help does not end the loop, so a bad option after it still fails the
  // parse.
  return o;
}

}  // namespace eng

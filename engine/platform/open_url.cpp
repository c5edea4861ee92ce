/*
 * Decides whether an address may be opened and hands the accepted one to xdg-open. OpenURL asks
 * CheckOpenUrl first and from then on uses only the target it returns, which for a market link
 * differs from the input. A launcher set by tests takes the place of the process start, and a
 * headless runtime stops short of it. Addresses go to the log through ForLog.
 */
#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/url.h"

extern char** environ;

namespace eng {
namespace {

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr size_t kMaxPackageName = 255;

// Empty until a test sets it, and an empty function tests false, which selects the real process
// start.
UrlLauncher& Launcher() {
  static UrlLauncher launcher;
  return launcher;
}

// The address without its query or fragment, control characters shown as '?', at most 200
// characters: queries can carry keys, and a hostile text could forge log lines.
std::string ForLog(std::string_view url) {
  constexpr size_t kShown = 200;
  // find gives npos, the largest value, when a mark is absent, so min picks the earlier mark or
  // the whole text: "a/b?k=1#t" becomes "a/b".
  url = url.substr(0, std::min(url.find('?'), url.find('#')));
  std::string out;
  for (char c : url.substr(0, kShown)) {
    // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20, turning
    // UTF-8 text into question marks.
    auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (url.size() > kShown) out += "...";
  return out;
}

bool ValidPackage(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageName) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  });
}

UrlDecision Refuse(std::string reason) {
  UrlDecision d;
  d.reason = std::move(reason);
  return d;
}

bool Spawn(const std::vector<std::string>& args) {
  // The pointers borrow the strings in `args`, which outlive the call. The list must not be empty,
  // as argv[0] names the program, and it must end with a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error comes back as the return value, not through errno. Zero means the process started,
  // not that a page opened.
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // xdg-open hands the page to the browser and ends; reap it so that no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so it is repeated on EINTR. The thread is detached so that
    // the caller does not wait for the browser.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

UrlDecision CheckOpenUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return Refuse("longer than 2048 characters");
  if (url.substr(0, kMarketPrefix.size()) == kMarketPrefix) {
    std::string_view id = url.substr(kMarketPrefix.size());
    if (!ValidPackage(id)) return Refuse("market:// link without a valid package name");
    std::string target = Application::storeBaseUrl() + std::string(id);
    std::string why;
    // The joined address passes the same parser as a plain URL, since the configured base may
    // itself be unusable.
    if (!ParseHttpUrl(target, &why)) return Refuse("the store page address is not usable (" + why + ")");
    return UrlDecision{true, target, {}};
  }
  std::string why;
  if (!ParseHttpUrl(url, &why)) return Refuse(why);
  return UrlDecision{true, std::string(url), {}};
}

bool OpenURL(std::string_view url) {
  UrlDecision d = CheckOpenUrl(url);
  if (!d.allowed) {
    Log::Warning("OpenURL: refused " + ForLog(url) + ": " + d.reason);
    return false;
  }
  const std::vector<std::string> argv{"xdg-open", d.target};
  // Comes before the headless test, so a test launcher is called in headless runs too.
  if (Launcher()) {
    Log::Info("OpenURL: " + ForLog(d.target));
    return Launcher()(argv);
  }
  if (Runtime::Exists() && Runtime::Get().options().headless) {
    Log::Info("OpenURL: " + ForLog(d.target) + " not opened (headless run)");
    return false;
  }
  Log::Info("OpenURL: " + ForLog(d.target));
  return Spawn(argv);
}

void SetUrlLauncherForTests(UrlLauncher launcher) { Launcher() = std::move(launcher); }

}  // namespace eng

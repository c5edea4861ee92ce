// OpenURL: http and https open as they are, market://details?id=X opens the store page, anything
// else is refused and logged; tests record the argument vector instead of starting a browser, and
// the real launch passes the address to xdg-open as one argument, with no shell.
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "support/runtime_test.h"

namespace {
using namespace eng;

// Runs OpenURL against a launcher that stores each argument vector and reports success, so in the
// table test the return value depends on the URL rules alone. Each table row is judged twice, by
// CheckOpenUrl for the decision and by OpenURL for the launch and the log. The headless test takes
// the recorder away again. The spawn test stands outside this fixture, because it needs a process
// without a runtime and starts a real program.
class OpenUrlTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The launcher holds a pointer to this fixture; left installed, a later OpenURL would write
    // into a destroyed launched_.
    SetUrlLauncherForTests(nullptr);
    testsupport::RuntimeTest::TearDown();
  }
  std::vector<std::vector<std::string>> launched_;
};

TEST_F(OpenUrlTest, RulesTable) {
  const std::string store = Application::storeBaseUrl();
  struct Row {
    std::string url;
    std::string target;  // "" when refused
    std::string reason;
  };
  const Row rows[] = {
      {"https://example.com/more?game=1", "https://example.com/more?game=1", ""},
      {"http://127.0.0.1:8080/page#x", "http://127.0.0.1:8080/page#x", ""},
      {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM", ""},
      {"market://details?id=com.example.game_2", store + "com.example.game_2", ""},
      {"market://details?id=", "", "market:// link without a valid package name"},
      {"market://details?id=com.example&x=1", "", "market:// link without a valid package name"},
      {"market://search?q=bikes", "", "not an http or https URL"},
      {"file:///etc/passwd", "", "not an http or https URL"},
      {"javascript:alert(1)", "", "not an http or https URL"},
      {"intent://x#Intent;end", "", "not an http or https URL"},
      {"", "", "empty"},
      {"https://example.com/a b", "", "contains a space"},
      {"https://example.com/\x1b[31m", "", "contains a control character"},
      {"https://example.com/\nforged", "", "contains a control character"},
      {"https://example.com/" + std::string(2028, 'a'), "https://example.com/" + std::string(2028, 'a'), ""},
      {"https://example.com/" + std::string(2029, 'a'), "", "longer than 2048 characters"},
      {"https://", "", "no host"},
  };
  for (const Row& r : rows) {
    // Cut to 60 characters so that a failure in a long row stays readable.
    SCOPED_TRACE(r.url.substr(0, 60));
    UrlDecision d = CheckOpenUrl(r.url);
    EXPECT_EQ(d.allowed, !r.target.empty());
    EXPECT_EQ(d.target, r.target);
    EXPECT_EQ(d.reason, r.reason);

    // The recorder lasts for the whole test, so it is emptied to count this row's launches only.
    // The log capture is new for each row.
    launched_.clear();
    LogCapture log;
    EXPECT_EQ(OpenURL(r.url), !r.target.empty());
    if (r.target.empty()) {
      EXPECT_TRUE(launched_.empty());
      EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL: refused"), 1);
    } else {
      ASSERT_EQ(launched_.size(), 1u);
      EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", r.target}));
    }
    // Neither a query (it may hold keys) nor a control character reaches the log.
    for (const LogEntry& e : log.Entries()) {
      // Only the first row carries game=1, and it is allowed, so this checks the log of a
      // successful open. The newline and escape rows are refused ones.
      EXPECT_EQ(e.message.find("game=1"), std::string::npos) << e.message;
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
      EXPECT_EQ(e.message.find('\x1b'), std::string::npos) << e.message;
    }
  }
}

TEST_F(OpenUrlTest, HeadlessRunsOpenNothingWithoutATestLauncher) {
  // Removes the recorder from SetUp. An allowed address then returns false and logs at Info,
  // unlike a refusal, which is a Warning.
  SetUrlLauncherForTests(nullptr);
  LogCapture log;
  EXPECT_FALSE(OpenURL("https://example.com/page"));
  EXPECT_EQ(log.Count(LogLevel::Info, "not opened (headless run)"), 1);
}

// Without a runtime nothing says "headless": the address goes to the xdg-open found on PATH, here
// a script that writes its arguments to a file. Shell syntax in the address stays text.
TEST(OpenUrlSpawnTest, TheAddressReachesXdgOpenAsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::path(::testing::TempDir()) / ("open_url_spawn_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path args = dir / "args.txt", pwned = dir / "pwned";
  {
    std::ofstream script(dir / "xdg-open");
    // Prints one argument per line into a temporary file and renames it when complete, so the wait
    // below cannot see a half-written args.txt.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args.string() << ".tmp'\nmv '"
           << args.string() << ".tmp' '" << args.string() << "'\n";
  }
  // Without the execute permission the script could not be started from PATH.
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The directory goes first so that the script wins over an installed xdg-open. PATH belongs to
  // the whole process and is put back right after the call.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // ${IFS} takes the place of a space, which the rules would refuse. A shell would expand it and
  // run touch, creating the pwned file.
  const std::string url = "https://example.com/$(touch${IFS}" + pwned.string() + ");touch${IFS}" + pwned.string();
  ASSERT_FALSE(Runtime::Exists());
  EXPECT_TRUE(OpenURL(url));
  setenv("PATH", oldPath.c_str(), 1);

  // The script runs as its own process and may finish after OpenURL returns, so its output is
  // polled for up to 20 seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(args) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(args));
  std::ifstream in(args);
  std::stringstream text;
  text << in.rdbuf();
  // A single line means a single argument; an address split in two would give two lines.
  EXPECT_EQ(text.str(), url + "\n");
  EXPECT_FALSE(fs::exists(pwned));
  fs::remove_all(dir);
}

}  // namespace

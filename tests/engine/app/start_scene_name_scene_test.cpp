// The program started on "--scene" with the level scene's name in another case: the name is taken
// in the build list's own spelling before the start-up hooks read it, so the development start
// picks world 1, level 1, as it does for the exact name. Each run is a child process running the
// program's main loop headless for a few frames.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_hooks.h"
#include "engine/app/options.h"
#include "game/core/MenuSession.h"
#include "game/ride/LevelsManager.h"

namespace fs = std::filesystem;

namespace {

// Runs the program with `scene`; returns what the start-up hooks saw and chose, as one line.
std::string StartOn(const std::string& scene, const std::string& dataDir) {
  int fds[2];
  if (::pipe(fds) != 0) return "failed: no pipe";
  pid_t child = ::fork();
  if (child < 0) return "failed: no fork";
  if (child == 0) {
    ::close(fds[0]);
    std::string seen = "(no hook ran)";
    eng::AddBeforeFirstSceneHook([&seen](const eng::AppOptions& o) {
      seen = o.scene;
      return std::string();
    });
    int code = eng::RunApp(
        {"--headless", "--scene", scene, "--frames", "3", "--offline", "--data-dir", dataDir, "--log-level", "error"});
    std::string line = "exit " + std::to_string(code) + ", hooks saw " + seen + ", world " +
                       std::to_string(MenuSession::selectedWorld) + ", level " +
                       std::to_string(MenuSession::SelectedLevel) + ", index " +
                       std::to_string(LevelsManager::levelToLoad);
    ssize_t written = ::write(fds[1], line.data(), line.size());
    ::close(fds[1]);
    ::_exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed: the run ended abnormally (" + out + ")";
  return out;
}

TEST(StartSceneNameTest, ASceneNameInAnyCaseStartsLikeTheBuildListsSpelling) {
  char pattern[] = "/tmp/veltrano_start_XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  const std::string root = made;
  const std::string expected = "exit 0, hooks saw Game_Main, world 1, level 1, index 0";
  int run = 0;
  for (const char* name : {"Game_Main", "game_main", "GAME_MAIN"}) {
    EXPECT_EQ(StartOn(name, root + "/data" + std::to_string(run++)), expected) << "--scene " << name;
  }
  // An unknown name is still refused with the usual message and exit code.
  EXPECT_EQ(StartOn("Game_Mane", root + "/data_unknown").rfind("exit 1, ", 0), 0u);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace

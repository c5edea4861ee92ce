// The program's exit code tells scripts whether --screenshot was written: 0 with the PNG in
// place, 1 (and an error line naming the file) when its folder cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

class ScreenshotExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("screenshot_exit_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A regular file where a folder should be: not writable even for root.
    std::ofstream(dir_ / "a-file") << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& shot) {
    return eng::RunApp({"--headless", "--frames", "2", "--data-dir", (dir_ / "data").string(), "--log-level", "info",
                        "--screenshot", shot});
  }
  fs::path dir_;
};

TEST_F(ScreenshotExitTest, AWrittenScreenshotExitsZero) {
  fs::path shot = dir_ / "shot.png";
  EXPECT_EQ(Run(shot.string()), 0);
  std::ifstream in(shot, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(ScreenshotExitTest, AnUnwritableFolderLogsAnErrorAndExitsOne) {
  for (const fs::path& shot : {dir_ / "a-file" / "shot.png", dir_ / "missing" / "shot.png"}) {
    SCOPED_TRACE(shot.string());
    eng::LogCapture log;
    EXPECT_EQ(Run(shot.string()), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "cannot write the screen capture " + shot.string()), 1);
    EXPECT_FALSE(fs::exists(shot));
  }
}

}  // namespace

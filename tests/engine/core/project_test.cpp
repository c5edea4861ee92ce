// Project settings: tags, layer names, collision matrices, gravity and the fixed step, with bad
// entries keeping the defaults.
#include "engine/core/project.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

using namespace eng;

namespace {

// Project is reached through static calls, so its settings outlive a test; TearDown resets them to
// keep one test's tags and layers out of the next. The process id in the path keeps parallel runs
// apart.
class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("veltrano_project_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "config");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    Project::ResetDefaults();
  }
  // The stream is a temporary, so the file is flushed and closed at the end of that statement,
  // before Load reads it. Load takes the project root, not the file path.
  bool LoadText(const std::string& text) {
    std::ofstream(dir_ / "config" / "project.json") << text;
    return Project::Load(dir_.string());
  }
  std::filesystem::path dir_;
};

TEST_F(ProjectTest, SettingsAndTheirDefaults) {
  LogCapture log;
  ASSERT_TRUE(
      LoadText(R"({"tags": ["Coin", "Player", 3], "layers": {"8": "Bike", "9": "Rider", "40": "Far", "x": "Bad"},
      "ignoreCollisions2D": [["Bike", "Rider"], [8, 8], ["Bike", "Nowhere"]], "ignoreCollisions3D": "no",
      "gravity2D": [0, -20], "gravity3D": [0, -9.81], "fixedDeltaTime": 5})"));
  EXPECT_TRUE(Project::IsTagDefined("Coin"));
  EXPECT_TRUE(Project::IsTagDefined("MainCamera")) << "built-in tags stay";
  EXPECT_EQ(std::count(Project::tags().begin(), Project::tags().end(), "Player"), 1) << "no duplicates";
  EXPECT_EQ(Project::NameToLayer("Bike"), 8);
  EXPECT_EQ(Project::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Project::NameToLayer("UI"), 5);
  // Layer 40 has no bit in a 32-bit mask, so its name is not registered and the lookup gives -1.
  EXPECT_EQ(Project::NameToLayer("Far"), -1);
  EXPECT_EQ(Project::LayerToName(9), "Rider");
  const auto& m2 = Project::collisionMatrix2D();
  // Each row is a mask in which a set bit means the two layers collide. The pair Bike, Rider
  // clears bit 9 of row 8 and bit 8 of row 9.
  EXPECT_EQ(m2[8] & (1u << 9), 0u);
  EXPECT_EQ(m2[9] & (1u << 8), 0u) << "the matrix is symmetric";
  EXPECT_EQ(m2[8] & (1u << 8), 0u);
  EXPECT_NE(m2[8] & (1u << 0), 0u);
  // A string in place of the list of pairs leaves every bit set.
  EXPECT_EQ(Project::collisionMatrix3D()[8], 0xffffffffu);
  EXPECT_FLOAT_EQ(Project::gravity2D().y, -20.0f);
  EXPECT_FLOAT_EQ(Project::gravity3D().y, -9.81f) << "a bad entry keeps the default";
  EXPECT_FLOAT_EQ(Project::fixedDeltaTime(), 0.02f);
  EXPECT_GE(log.Count(LogLevel::Warning, "project.json"), 4);
}

TEST_F(ProjectTest, UnreadableSettingsGiveTheDefaults) {
  LogCapture log;
  EXPECT_FALSE(LoadText("{not json"));
  EXPECT_EQ(log.Count(LogLevel::Error, "not valid JSON"), 1);
  EXPECT_EQ(Project::NameToLayer("Default"), 0);
  EXPECT_FALSE(Project::IsTagDefined("Coin"));
  EXPECT_FLOAT_EQ(Project::fixedDeltaTime(), 0.02f);
  // A missing file must make Load return false too, just as malformed text does.
  std::filesystem::remove(dir_ / "config" / "project.json");
  EXPECT_FALSE(Project::Load(dir_.string()));
}

}  // namespace

// `veltrano --headless --scene BikeTestingScene --input docs/examples/bike_testing.json`: the
// program's main loop with the committed timeline rides the testing track to the helmet, whose
// trigger restarts the scene with a fresh bike at the start. A probe at the end of every frame
// follows the bike.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/classic/ride/Pro_Bike.h"

namespace fs = std::filesystem;

namespace {

class BikeTestingProbe : public eng::EngineModule {
 public:
  static inline bool on = false;
  static inline float lastX = 1e9f;  // the first bike's last position before the restart
  static inline float helmetX = 0;   // the helmet's position
  static inline bool restarted = false;
  static inline float freshX = 0;  // the bike once the scene restarted

  void OnStep(eng::FrameStep step) override {
    if (!on || step != eng::FrameStep::Present) return;
    eng::GameObject* g = eng::GameObject::Find("Pro_Bike");
    Pro_Bike* bike = g ? g->GetComponent<Pro_Bike>() : nullptr;
    if (!bike) return;
    if (eng::GameObject* helmet = eng::GameObject::Find("helmet")) helmetX = helmet->transform()->position().x;
    const float x = bike->transform()->position().x;
    // A restart puts the bike back at the start, more than 100 m behind (the track runs toward -x).
    if (!restarted && x > lastX + 100) {
      restarted = true;
      freshX = x;
    }
    if (!restarted) lastX = x;
  }
};
ENG_MODULE(BikeTestingProbe, 2000002)

TEST(BikeTestingRun, TheCommittedInputRidesToTheHelmetAndTheSceneRestarts) {
  char pattern[] = "/tmp/veltrano_biketest_XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  eng::LogCapture log;
  BikeTestingProbe::on = true;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/bike_testing.json";
  const int code = eng::RunApp({"--headless", "--frames", "1200", "--offline", "--data-dir", made, "--scene",
                                "BikeTestingScene", "--input", input, "--log-level", "warning"});
  BikeTestingProbe::on = false;
  std::error_code ec;
  fs::remove_all(made, ec);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(BikeTestingProbe::restarted) << "the bike stopped at x " << BikeTestingProbe::lastX;
  EXPECT_LT(BikeTestingProbe::lastX, BikeTestingProbe::helmetX + 2);
  EXPECT_GT(BikeTestingProbe::freshX, 1390) << "the restart brings a bike at the start";
  EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
}

}  // namespace

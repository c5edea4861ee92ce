// A headless ride started through a background load: the program runs a one-object scene
// (tests/fixtures/game/AsyncStart.json) whose only component loads "Game_Main" through the
// loading overlay, and a frame-indexed input timeline holds the throttle. Five runs, each a fresh
// process running the program's main loop on a copy of the assets, reach "Game_Main" on the same
// frame and end the ride in the same place.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/core/loading.h"
#include "game/ride/RBike.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRideFrames = 240;

struct RideRecord {
  int64_t requestFrame = -1;
  int64_t activeFrame = -1;
  double activeTime = -1;
  std::string endState;  // frame, game time and the rider's pose once the ride ends
};
RideRecord& Record() {
  static RideRecord r;
  return r;
}

// Starts the load in its Start, survives the switch, and ends the program a fixed number of
// frames after "Game_Main" became active.
class AsyncRideStarter : public eng::MonoBehaviour {
  ENG_COMPONENT(AsyncRideStarter)
 public:
  void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
  void Start() override {
    Record().requestFrame = eng::Time::frameCount();
    loading::LoadTheLevel("Game_Main");
  }
  void Update() override {
    RideRecord& r = Record();
    if (r.activeFrame < 0 || eng::Time::frameCount() < r.activeFrame + kRideFrames) return;
    char line[256];
    const RBike* bike = RBike::obj.Get();
    const eng::Rigidbody2D* frame = bike ? bike->body.Get() : nullptr;
    eng::Vector2 p = frame ? frame->position() : eng::Vector2();
    eng::Vector2 v = frame ? frame->velocity() : eng::Vector2();
    std::snprintf(line, sizeof line, "frame %lld, time %.4f, %s at (%.5f, %.5f) moving (%.5f, %.5f)",
                  static_cast<long long>(eng::Time::frameCount()), eng::Time::time(), frame ? "the bike" : "no bike",
                  p.x, p.y, v.x, v.y);
    r.endState = line;
    eng::Application::Quit();
  }
};
ENG_CLASS(AsyncRideStarter, eng::MonoBehaviour)
ENG_END()

class AsyncRideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrano_ride_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = made;
    // The project's assets with the start scene added in front of the build list.
    std::error_code ec;
    fs::copy(std::string(VELTRANO_SOURCE_DIR) + "/assets", root_ + "/assets", fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::copy_file(std::string(VELTRANO_FIXTURES) + "/game/AsyncStart.json", root_ + "/assets/scenes/AsyncStart.json",
                  ec);
    ASSERT_FALSE(ec) << ec.message();
    std::ofstream(root_ + "/assets/scenes/build.json")
        << R"({"scenes": ["scenes/AsyncStart.json", "scenes/Game_Main.json"]})";
  }
  void TearDown() override {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  // Runs the program's main loop in a child process with its own data folder; returns the
  // child's record as one line, or a line starting with "failed".
  std::string RunOnce(int run) {
    int fds[2];
    if (::pipe(fds) != 0) return "failed: no pipe";
    pid_t child = ::fork();
    if (child < 0) return "failed: no fork";
    if (child == 0) {
      ::close(fds[0]);
      ::setenv("VELTRANO_ASSETS", (root_ + "/assets").c_str(), 1);
      std::string data = root_ + "/data" + std::to_string(run);
      int code = eng::RunApp({"--headless", "--scene", "AsyncStart", "--level", "1-1", "--frames", "20000",
                              "--data-dir", data, "--input",
                              std::string(VELTRANO_FIXTURES) + "/game/AsyncRideInput.json", "--log-level", "error"});
      const RideRecord& r = Record();
      std::string line = "exit " + std::to_string(code) + ", request at frame " + std::to_string(r.requestFrame) +
                         ", Game_Main active at frame " + std::to_string(r.activeFrame) + ", level clock " +
                         std::to_string(r.activeTime) + "; " + r.endState;
      ssize_t written = ::write(fds[1], line.data(), line.size());
      ::close(fds[1]);
      ::_exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed: the run ended abnormally (" + out + ")";
    return out;
  }

  std::string root_;
};

TEST_F(AsyncRideTest, FiveRunsReachGameMainOnTheSameFrame) {
  // The handler is registered before the program starts, so it sees the load's own frame.
  int handler = eng::SceneManager::sceneLoaded().Add([](eng::SceneInfo s, eng::LoadSceneMode) {
    if (s.name != "Game_Main" || Record().activeFrame >= 0) return;
    Record().activeFrame = eng::Time::frameCount();
    Record().activeTime = eng::Time::timeSinceLevelLoad();
  });
  std::vector<std::string> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(RunOnce(i));
  eng::SceneManager::sceneLoaded().Remove(handler);
  // Requested at frame 1, read by the end of step 2 of frame 2 and applied at step 2 of frame 3;
  // the ride ends 240 frames on.
  const std::string expected =
      "exit 0, request at frame 1, Game_Main active at frame 3, level clock 0.000000; frame 243, time 4.0500, ";
  EXPECT_EQ(runs[0].rfind(expected, 0), 0u) << runs[0];
  // The throttle of frames 60 to 200 has taken the bike along the level's ground.
  size_t at = runs[0].find("the bike at (");
  ASSERT_NE(at, std::string::npos) << runs[0];
  EXPECT_GT(std::strtod(runs[0].c_str() + at + 13, nullptr), 10.0) << runs[0];
  for (int i = 1; i < 5; ++i) EXPECT_EQ(runs[i], runs[0]) << "run " << i + 1;
}

}  // namespace

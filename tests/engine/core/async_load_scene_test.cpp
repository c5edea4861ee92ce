// Background scene loads on either clock. On the test clock the first frame after a request
// waits for the reading, however long it takes, and the switch follows at step 2 of the next
// frame; on the system clock the frames go on while a worker reads the files, and the switch
// comes at step 2 of the first frame after the reading ended.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core_test_support.h"
#include "engine/core/time.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSlowScene = R"({"format": 1, "objects": [{"name": "SlowObj"}]})";

// A scratch assets folder: a start scene, a one-object scene and a scene of many prefab files.
class ScratchAssets {
 public:
  ScratchAssets() {
    char pattern[] = "/tmp/veltrano_async_XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made ? made : "";
    fs::create_directories(root_ + "/scenes");
    fs::create_directories(root_ + "/prefabs");
    Write("scenes/build.json", R"({"scenes": ["scenes/Start.json", "scenes/Slow.json", "scenes/Many.json"]})");
    Write("scenes/Start.json", R"({"format": 1, "objects": [{"name": "StartObj"}]})");
    Write("scenes/Slow.json", kSlowScene);
    std::string many = R"({"format": 1, "objects": [)";
    for (int i = 0; i < kManyPrefabs; ++i) {
      std::string name = "p" + std::to_string(i);
      Write("prefabs/" + name + ".json", R"({"format": 1, "root": {"name": ")" + name + R"(", "children": [)" +
                                             R"({"name": "a"}, {"name": "b"}, {"name": "c"}]}})");
      many += std::string(i ? ", " : "") + R"({"prefab": "prefabs/)" + name + R"(.json"})";
    }
    Write("scenes/Many.json", many + "]}");
  }
  ~ScratchAssets() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  const std::string& root() const { return root_; }
  // Turns an indexed scene file into a pipe: its reader blocks until FeedPipe writes the text.
  bool MakePipe(const std::string& rel) {
    std::string full = root_ + "/" + rel;
    return ::unlink(full.c_str()) == 0 && ::mkfifo(full.c_str(), 0600) == 0;
  }
  // Waits for a reader to open the pipe (at most 10 s), then writes `text` after `delay`.
  bool FeedPipe(const std::string& rel, const std::string& text, std::chrono::milliseconds delay) const {
    std::string full = root_ + "/" + rel;
    int fd = -1;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((fd = ::open(full.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (fd < 0) return false;
    std::this_thread::sleep_for(delay);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
  }

  static constexpr int kManyPrefabs = 300;

 private:
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
  std::string root_;
};

class AsyncLoadTest : public coretest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_FALSE(assets_.root().empty());
    StartOn();
  }
  void TearDown() override {
    SceneManager::sceneLoaded().Remove(loadedId_);
    RuntimeTest::TearDown();
  }
  // Indexes the scratch assets and loads the start scene on the current runtime.
  void StartOn() {
    ASSERT_TRUE(Resources::Init(assets_.root()));
    ASSERT_TRUE(SceneManager::LoadBuildList());
    SceneManager::sceneLoaded().Remove(loadedId_);
    loadedId_ = SceneManager::sceneLoaded().Add([this](SceneInfo s, LoadSceneMode) {
      loads.push_back(s.name + "@" + std::to_string(Runtime::Get().t.frameCount) + "/" +
                      std::to_string(Runtime::Get().phase));
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
    Frames(1);
    loads.clear();
  }
  std::string At(const std::string& scene, int64_t frame) { return scene + "@" + std::to_string(frame) + "/2"; }

  ScratchAssets assets_;
  std::vector<std::string> loads;
  int loadedId_ = 0;
};

TEST_F(AsyncLoadTest, OnTheTestClockALoadActivatesAtTheSecondFrameAfterItsRequest) {
  ASSERT_NE(rt().testClock(), nullptr);
  // The one-object scene is read through a pipe that is fed 50 ms after the worker opens it, so
  // the frames run far faster than the reading; the scene of many prefabs is simply large.
  ASSERT_TRUE(assets_.MakePipe("scenes/Slow.json"));
  std::thread feeder(
      [&] { EXPECT_TRUE(assets_.FeedPipe("scenes/Slow.json", kSlowScene, std::chrono::milliseconds(50))); });
  int64_t requested = rt().t.frameCount;
  auto slow = SceneManager::LoadSceneAsync("Slow");
  ASSERT_NE(slow, nullptr);
  EXPECT_FLOAT_EQ(slow->progress(), 0.0f) << "progress changes only at the switch step";
  Frames(1);
  feeder.join();
  EXPECT_TRUE(loads.empty()) << "the frame after the request waits for the reading, then runs with it done";
  EXPECT_FALSE(slow->isDone());
  EXPECT_FLOAT_EQ(slow->progress(), 0.9f);
  EXPECT_EQ(GameObject::Find("SlowObj"), nullptr);
  Frames(1);
  EXPECT_EQ(loads, (std::vector<std::string>{At("Slow", requested + 2)}));
  EXPECT_TRUE(slow->isDone());
  EXPECT_FALSE(slow->failed());
  EXPECT_FLOAT_EQ(slow->progress(), 1.0f);
  EXPECT_NE(GameObject::Find("SlowObj"), nullptr);

  // A request made inside a frame (from the handler of a load, at step 2) goes the same way.
  loads.clear();
  std::shared_ptr<AsyncOperation> many;
  int handler = SceneManager::sceneLoaded().Add([&](SceneInfo s, LoadSceneMode) {
    if (s.name == "Start") many = SceneManager::LoadSceneAsync("Many");
  });
  ASSERT_TRUE(SceneManager::LoadScene("Start"));
  Frames(1);
  requested = rt().t.frameCount;
  ASSERT_NE(many, nullptr);
  EXPECT_FALSE(many->isDone()) << "never in the request's frame";
  Frames(2);
  SceneManager::sceneLoaded().Remove(handler);
  EXPECT_EQ(loads, (std::vector<std::string>{At("Start", requested), At("Many", requested + 2)}));
  EXPECT_TRUE(many->isDone());
  EXPECT_NE(GameObject::Find("p299/c"), nullptr);
}

TEST_F(AsyncLoadTest, OnTheSystemClockFramesGoOnWhileTheFilesAreRead) {
  Runtime::Create(RuntimeOptions{}, std::make_unique<SystemClock>());
  ASSERT_EQ(rt().testClock(), nullptr);
  StartOn();
  ASSERT_TRUE(assets_.MakePipe("scenes/Slow.json"));
  // The pipe is fed half a second after the worker opens it; frames take microseconds.
  std::thread feeder(
      [&] { EXPECT_TRUE(assets_.FeedPipe("scenes/Slow.json", kSlowScene, std::chrono::milliseconds(500))); });
  int64_t requested = rt().t.frameCount;
  auto op = SceneManager::LoadSceneAsync("Slow");
  ASSERT_NE(op, nullptr);
  // The worker waits on the pipe: frames run, the old scene stays, nothing is done.
  Frames(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_TRUE(loads.empty());
  EXPECT_NE(GameObject::Find("StartObj"), nullptr);

  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!op->isDone() && std::chrono::steady_clock::now() < until) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  feeder.join();
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], At("Slow", rt().t.frameCount));
  EXPECT_GT(rt().t.frameCount, requested + 5);
  EXPECT_NE(GameObject::Find("SlowObj"), nullptr);
}

}  // namespace

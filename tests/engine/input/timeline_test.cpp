// Scripted input: a timeline given like --input drives a recorder frame by frame, replaces device
// input, and a bad timeline runs without input.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/backends/sdl/sdl_input.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "input_test_support.h"

using namespace eng;
using inputtest::InputTest;

namespace {

// Writes down, each frame, what the game can see: Space, touches and the left mouse button.
class TimelineRecorder : public MonoBehaviour {
  ENG_COMPONENT(TimelineRecorder)
 public:
  void Update() override {
    std::vector<std::string> parts;
    // The order matters: GetKey is also true in the frame of the press, so testing it first would
    // report "held" and lose the down edge.
    if (Input::GetKeyDown(KeyCode::Space))
      parts.push_back("Space down");
    else if (Input::GetKeyUp(KeyCode::Space))
      parts.push_back("Space up");
    else if (Input::GetKey(KeyCode::Space))
      parts.push_back("Space held");
    if (Input::GetKey(KeyCode::A)) parts.push_back("A held");
    // Indexed by the value of the phase, so the names must stand in the order of the TouchPhase
    // enum.
    static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (const Touch& t : Input::touches())
      parts.push_back("touch " + std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)] + " " +
                      At(t.position));
    const char* mouse = Input::GetMouseButtonDown(0) ? "down"
                        : Input::GetMouseButtonUp(0) ? "up"
                        : Input::GetMouseButton(0)   ? "held"
                                                     : nullptr;
    if (mouse) parts.push_back(std::string("mouse0 ") + mouse + " " + At(Input::mousePosition()));
    std::string line;
    for (auto& p : parts) line += (line.empty() ? "" : " | ") + p;
    // A frame without input adds an empty line, so the entry at index f - 1 belongs to frame f
    // once the recorder runs from the first frame.
    frames.push_back(line);
  }
  std::vector<std::string> frames;

 private:
  static std::string At(Vector2 p) {
    char buf[64];
    // %g prints whole numbers without decimals, which gives "300,400" as the expected lines have
    // it.
    std::snprintf(buf, sizeof buf, "%g,%g", p.x, p.y);
    return buf;
  }
};
ENG_CLASS(TimelineRecorder, eng::MonoBehaviour)
ENG_END()

class TimelineTest : public InputTest {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/veltrano_input_XXXXXX";
    dir_ = mkdtemp(pattern);
    InputTest::SetUp();
  }
  void TearDown() override {
    // The runtime goes first, and the directory with its input files only afterwards.
    InputTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the path is returned. An existing file of that name is replaced.
    std::ofstream(path) << text;
    return path;
  }
  // A device key press, as the window host would hand it over.
  static void FeedDeviceKey(SDL_Keycode key, bool down) {
    // Only the event type and the key symbol are set; the other fields stay zero.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SdlInput::Feed(e);
  }
  std::string dir_;
};

TEST_F(TimelineTest, AnInputFileDrivesTheGameFrameByFrame) {
  std::string path = Write("ride.json", R"({"format": 1, "events": [
    {"frame": 2, "key": "Space", "down": true},
    {"frame": 3, "key": "Space", "down": false},
    {"frame": 4, "press": "ForwardInput", "comment": "throttle"},
    {"time": 0.1, "release": "ForwardInput"},
    {"frame": 8, "touch": {"id": 1, "x": 0.5, "y": 0.25, "units": "proportion", "phase": "began"}},
    {"frame": 9, "touch": {"id": 1, "x": 660, "y": 180, "phase": "moved"}},
    {"frame": 10, "touch": {"id": 1, "x": 660, "y": 180, "phase": "ended"}},
    {"frame": 12, "pointer": {"x": 100, "y": 200, "button": 0, "down": true}},
    {"frame": 13, "pointer": {"x": 100, "y": 200, "down": false}}
  ]})");
  RuntimeOptions o;
  // The option must be in place before NewRuntime, which loads the timeline, so it is active
  // before the first frame.
  o.options["input"] = path;
  NewRuntime(1.0 / 60.0, o);
  UseTestLocator();
  EXPECT_TRUE(Input::timelineActive());
  // The timeline presses this control by name in frame 4. It only has to exist by then, and the
  // locator puts it at 300,400.
  GameObject::Create("ForwardInput")->transform()->SetPosition(Vector3(30, 40, 0));
  auto* rec = GameObject::Create("recorder")->AddComponent<TimelineRecorder>();
  for (int f = 1; f <= 14; ++f) {
    if (f == 2) FeedDeviceKey(SDLK_a, true);  // replaced by the timeline: never seen
    rt().Frame();
  }
  // One line for each of the 14 frames. Finger 1 drives the mouse as well, so both show up on its
  // lines. In frame 9 the position has no units and is taken as pixels. The pointer event for
  // frame 13 names no button and still releases button 0.
  const std::vector<std::string> expected = {
      "",
      "Space down",
      "Space up",
      "touch 10 Began 300,400",
      "touch 10 Stationary 300,400",
      "touch 10 Ended 300,400",  // time 0.1 is frame 6 at 60 frames a second
      "",
      "touch 1 Began 640,180 | mouse0 down 640,180",  // 0.5 and 0.25 of 1280 x 720
      "touch 1 Moved 660,180 | mouse0 held 660,180",
      "touch 1 Ended 660,180 | mouse0 up 660,180",
      "",
      "touch 0 Began 100,200 | mouse0 down 100,200",
      "touch 0 Ended 100,200 | mouse0 up 100,200",
      "",
  };
  EXPECT_EQ(rec->frames, expected);
}

TEST_F(TimelineTest, FramesAndTimesCountFromWhenTheTimelineIsSet) {
  auto* rec = GameObject::Create("recorder")->AddComponent<TimelineRecorder>();
  // Five frames pass first, so counting from the start of the runtime would put both events in the
  // past.
  Frames(5);
  // A bare list of events is accepted too, without the object that carries the format. At 60
  // frames a second, 0.05 s is the third frame after this call.
  ASSERT_TRUE(Input::SetTimeline(nlohmann::json::parse(R"([
    {"frame": 1, "key": "Space", "down": true},
    {"time": 0.05, "key": "Space", "down": false}])")));
  Frames(3);
  EXPECT_EQ(std::vector<std::string>(rec->frames.end() - 3, rec->frames.end()),
            (std::vector<std::string>{"Space down", "Space held", "Space up"}));
  Input::ClearTimeline();
  // The key is fed after the timeline is cleared, since device input that arrives while one is
  // active is dropped.
  FeedDeviceKey(SDLK_a, true);
  Frames(1);
  EXPECT_EQ(rec->frames.back(), "A held") << "device input is back";
}

TEST_F(TimelineTest, ABadTimelineLogsAndRunsWithoutInput) {
  // Each row breaks one rule. Id 10 is refused for a scripted touch; it is the id that the touch
  // of a pressed control carried above. In the last row the first event is valid, but it must not
  // run either: a timeline is taken whole or not at all.
  const std::pair<const char*, const char*> rows[] = {
      {"not JSON", "{oops"},
      {"not a list", R"({"format": 1, "events": 3})"},
      {"format 2", R"({"format": 2, "events": []})"},
      {"unknown action", R"([{"frame": 1, "jump": true}])"},
      {"no when", R"([{"key": "A", "down": true}])"},
      {"two whens", R"([{"frame": 1, "time": 1, "key": "A", "down": true}])"},
      {"negative frame", R"([{"frame": -1, "key": "A", "down": true}])"},
      {"unknown key", R"([{"frame": 1, "key": "Hyper", "down": true}])"},
      {"key without down", R"([{"frame": 1, "key": "A"}])"},
      {"touch id 10", R"([{"frame": 1, "touch": {"id": 10, "x": 1, "y": 1, "phase": "began"}}])"},
      {"bad phase", R"([{"frame": 1, "touch": {"id": 1, "x": 1, "y": 1, "phase": "lifted"}}])"},
      {"bad units", R"([{"frame": 1, "pointer": {"x": 1, "y": 1, "units": "inches"}}])"},
      {"unknown entry", R"([{"frame": 1, "key": "A", "down": true, "hold": 2}])"},
      {"one bad event of two", R"([{"frame": 1, "key": "Space", "down": true}, {"frame": 2, "press": ""}])"},
  };
  for (auto& [what, text] : rows) {
    SCOPED_TRACE(what);
    NewRuntime(1.0 / 60.0);
    auto* rec = GameObject::Create("recorder")->AddComponent<TimelineRecorder>();
    LogCapture log;
    EXPECT_FALSE(Input::LoadTimeline(Write("bad.json", text)));
    EXPECT_GE(log.Count(LogLevel::Error, "bad.json"), 1) << "the file is named";
    // The timeline counts as active even though it was refused. That is what shuts out the device
    // key fed below, so a broken script can't quietly turn into a run with live input.
    EXPECT_TRUE(Input::timelineActive());
    FeedDeviceKey(SDLK_a, true);
    Frames(3);
    EXPECT_EQ(rec->frames, (std::vector<std::string>{"", "", ""})) << "no input at all";
  }
  // A missing --input file is reported the same way.
  RuntimeOptions o;
  o.options["input"] = dir_ + "/absent.json";
  // The capture has to exist before NewRuntime, because the missing file is reported while the
  // runtime starts.
  LogCapture log;
  NewRuntime(1.0 / 60.0, o);
  EXPECT_TRUE(Input::timelineActive());
  EXPECT_TRUE(log.Contains("absent.json"));
}

}  // namespace

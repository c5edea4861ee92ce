// The level editor as a player tries it: the program's main loop, headless from build index 0
// (offline: the menu opens at frame 483), driven by the committed timeline
// docs/examples/editor_tour.json. The main page's editor button opens "LevelEditor" (frame 906);
// the tutorial locks the buttons after a second; the start flag is dragged, a piece ahead of the
// bike is dragged up 50 px and back; the carousel is flung, the strip palette scrolled and image 12 tapped, the
// legacy strip scrolled; a pinch and the wheel zoom the camera; the bike rides onto the pieces; P
// pauses (a pinch then changes nothing), continue resumes, pause and home lead to the main page
// with time running, and the editor opened again reruns its tutorial. A probe at the end of the
// stop frames records what a player would see.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui_element.h"
#include "engine/ui/selectable.h"
#include "game/classic/editor/Editortarget.h"
#include "game/classic/editor/ImageDisplayXYHorizontal.h"
#include "game/classic/editor/ImageDisplayXYVertical.h"
#include "game/classic/editor/Tutorialhelp.h"
#include "game/classic/editor/snapper.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "support/temp_dir.h"

namespace {

// The last stop is frame 2060, so the run goes 40 frames past it. A run ending before that frame
// would record too few stops and fail the size check in the test.
constexpr int kRunFrames = 2100;

// Plain values copied out of the scene on one frame, so the test can check them after RunApp has
// returned, without touching objects of the run. A field whose object isn't found keeps the
// default given here.
struct Snapshot {
  int64_t frame = 0;
  std::string scene;
  float timeScale = 0, listener = 0;
  bool mainPage = false;
  bool mainButtonsOn = false, pieceButtonsOn = false, helpShown = false, arrowShown = false;
  eng::Vector3 arrowAt;
  float arrowAngle = 0;
  std::string picture;
  int helpcount = -1;
  float piece0y = 0, piece1y = 0, flagX = 0, flagY = 0;
  std::string moving;
  float carouselTarget = 0, stripValue = 0;
  std::string report;
  float legacyStripX = 0;
  float fov = 0;
  float bikeX = 0, bikeTilt = 0;  // tilt: degrees from upright, 0..180
  bool crashed = false;
  bool pausePanel = false, paused = false;
  // Errors logged since the previous stop, not since the start of the run.
  std::vector<std::string> errors;
};

// One frame to probe. The text is the label in failure messages and also the key the test looks
// the snapshot up by, so it has to be unique.
struct Stop {
  int frame;
  const char* what;
};

// Keep this in ascending frame order: snapshots are recorded as the frames come, and the test
// pairs record i with row i. The frames follow the input timeline, so a change of timing there has
// to be carried over here, and the other way round.
const Stop kStops[] = {
    {930, "editor opened"},
    {985, "tutorial locks at 1 s"},
    {1012, "start flag dragged"},
    {1032, "piece dragged up 50 px"},
    {1056, "piece dragged back"},
    {1100, "carousel flung"},
    {1250, "strip palette scrolled, image 12 tapped"},
    {1280, "legacy strip scrolled"},
    {1300, "pinched"},
    {1315, "wheel"},
    {1445, "ridden onto the pieces"},
    {1460, "paused"},
    {1475, "pinch while paused"},
    {1490, "continued"},
    {1950, "home: the main page"},
    {2060, "the editor again"},
};

// RunApp keeps control until the last frame, so the test can't look at the scene between frames.
// This module runs inside the main loop and does it instead, idle unless a test has set the
// record.
class TourProbe : public eng::EngineModule {
 public:
  // Points at a vector owned by the test. Null switches the probe off; when it is set, the log
  // pointer must be set too, because Take uses it unchecked.
  static inline std::vector<Snapshot>* record = nullptr;
  static inline eng::LogCapture* log = nullptr;
  // How many log entries earlier stops have already taken. It must go back to 0 with each new
  // capture, or the first entries of that capture would be passed over.
  static inline size_t logged = 0;

  void OnStep(eng::FrameStep step) override {
    // Reacting to a single step of the frame gives one snapshot per stop; without this test each
    // step would add another.
    if (!record || step != eng::FrameStep::Present) return;
    const int64_t frame = eng::Time::frameCount();
    for (const Stop& s : kStops)
      if (s.frame == frame) record->push_back(Take(frame));
  }

 private:
  // A missing object or one without a Button counts as off. The result is the component's own
  // flag, not whether the object is active.
  static bool ButtonOn(const char* path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    auto* b = g ? g->GetComponent<eng::Button>() : nullptr;
    return b && b->enabled();
  }
  static Snapshot Take(int64_t frame) {
    using eng::GameObject;
    Snapshot s;
    s.frame = frame;
    s.scene = eng::SceneManager::GetActiveScene().name;
    s.timeScale = eng::Time::timeScale();
    s.listener = eng::AudioListener::volume();
    GameObject* mainPage = GameObject::Find("MainPage");
    s.mainPage = mainPage && mainPage->activeInHierarchy();
    // Both buttons have to be on, so false means that at least one of them is locked or absent.
    s.mainButtonsOn = ButtonOn("EditorCanvas/Inventorybtn") && ButtonOn("EditorCanvas/Testlevelbtn");
    s.pieceButtonsOn = ButtonOn("EditorCanvas/Inventorylist/Viewport/Objlistpar/InventoryObj");
    if (GameObject* h = GameObject::Find("EditorCanvas/HelpHolder")) s.helpShown = h->activeInHierarchy();
    if (GameObject* a = GameObject::Find("EditorCanvas/HelpHolder/Arrow")) {
      // This is the arrow's own flag and ignores its parents. Whether the holder is visible is
      // recorded separately in helpShown.
      s.arrowShown = a->activeSelf();
      s.arrowAt = a->transform()->localPosition();
      s.arrowAngle = a->transform()->localEulerAngles().z;
    }
    if (GameObject* p = GameObject::Find("EditorCanvas/HelpHolder/Help_images"))
      if (auto* img = p->GetComponent<eng::Image>())
        if (img->sprite && img->sprite->texture) s.picture = img->sprite->texture->name;
    // Read from static state, so it has a value even when the scene holds no help objects.
    s.helpcount = Tutorialhelp::Helpcount;
    if (GameObject* p = GameObject::Find("BoxBiglThin_0")) s.piece0y = p->transform()->position().y;
    if (GameObject* p = GameObject::Find("BoxSmallThin_1")) s.piece1y = p->transform()->position().y;
    if (GameObject* f = GameObject::Find("StartFlag")) {
      s.flagX = f->transform()->position().x;
      s.flagY = f->transform()->position().y;
    }
    if (GameObject* m = snapper::iammoving.Get()) s.moving = m->name;
    // The carousel records its target, where the fling was sent, while the strip below records the
    // eased value, where the drawing has got to.
    if (auto* c = eng::FindObjectOfType<ImageDisplayXYHorizontal>())
      if (c->swipeCtrl) s.carouselTarget = c->swipeCtrl->currentValue.x;
    if (auto* v = eng::FindObjectOfType<ImageDisplayXYVertical>())
      if (v->swipeCtrl) s.stripValue = v->swipeCtrl->smoothValue.y;
    if (GameObject* r = GameObject::Find("PaletteReport"))
      if (auto* t = r->GetComponent<eng::GuiText>()) s.report = t->text;
    if (GameObject* d = GameObject::Find("InventoryDisplay")) s.legacyStripX = d->transform()->position().x;
    if (eng::Camera* cam = eng::Camera::main()) s.fov = cam->fieldOfView;
    if (GameObject* b = GameObject::Find("ClassicBike/body")) {
      s.bikeX = b->transform()->position().x;
      const float z = b->transform()->eulerAngles().z;
      // Euler angles come as 0 to 360, so a lean either way is folded to one size: 350 becomes 10,
      // and 90 stays 90.
      s.bikeTilt = z > 180 ? 360 - z : z;
    }
    s.crashed = Motorcycle_Controller::crash;
    if (GameObject* p = GameObject::Find("EditorCanvas/PausePanel")) s.pausePanel = p->activeInHierarchy();
    s.paused = Editortarget::ispaused;
    std::vector<eng::LogEntry> entries = log->Entries();
    // Starting at the count left by the previous stop charges each error to one stop: an error
    // logged at frame 1000 appears in the snapshot of frame 1012.
    for (size_t i = logged; i < entries.size(); ++i)
      if (entries[i].level == eng::LogLevel::Error) s.errors.push_back(entries[i].message);
    logged = entries.size();
    return s;
  }
};
ENG_MODULE(TourProbe, 2000000)

std::string Describe(const Snapshot& s) {
  char buf[800];
  // Output longer than the buffer is cut, not overrun. The frame is cast because %lld needs a long
  // long, which int64_t isn't on each platform.
  std::snprintf(buf, sizeof buf,
                "f%lld %s scale %.2f listener %.2f main %d | btns %d pieces %d help %d arrow %d (%.0f %.0f) %.0f pic %s"
                " count %d | piece0 %.3f piece1 %.3f flag (%.2f %.2f) moving %s | carousel %.2f strip %.2f report '%s' "
                "legacy %.3f"
                " | fov %.2f bike %.2f tilt %.0f crash %d | panel %d paused %d errors %zu",
                static_cast<long long>(s.frame), s.scene.c_str(), s.timeScale, s.listener, s.mainPage, s.mainButtonsOn,
                s.pieceButtonsOn, s.helpShown, s.arrowShown, s.arrowAt.x, s.arrowAt.y, s.arrowAngle, s.picture.c_str(),
                s.helpcount, s.piece0y, s.piece1y, s.flagX, s.flagY, s.moving.c_str(), s.carouselTarget, s.stripValue,
                s.report.c_str(), s.legacyStripX, s.fov, s.bikeX, s.bikeTilt, s.crashed, s.pausePanel, s.paused,
                s.errors.size());
  return buf;
}

// Runs the whole program once, then checks the recorded snapshots in the order the player's
// actions happened.
TEST(EditorTour, APlayerTriesTheLevelEditor) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  ASSERT_TRUE(eng::Prefs::Open(dir.path()));
  // The preference is written and the store closed before the run, which is given the same
  // directory as its data directory.
  eng::Prefs::SetString("IsGotWelcomeGift", "true");  // a player past the welcome page
  eng::Prefs::Close();
  std::vector<Snapshot> stops;
  eng::LogCapture log;
  TourProbe::record = &stops;
  TourProbe::log = &log;
  TourProbe::logged = 0;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/editor_tour.json";
  int code = eng::RunApp({"--headless", "--frames", std::to_string(kRunFrames), "--offline", "--data-dir", dir.path(),
                          "--input", input, "--log-level", "warning"});
  // Cleared before the first assertion after the run: a failing ASSERT returns at once, and the
  // static pointers would be left aimed at destroyed locals.
  TourProbe::record = nullptr;
  TourProbe::log = nullptr;
  ASSERT_EQ(code, 0);
  // Must come before the loop, which uses one index for both lists.
  ASSERT_EQ(stops.size(), std::size(kStops));
  // Holds pointers into the vector of snapshots, so nothing may be added to that vector from here
  // on.
  std::map<std::string, const Snapshot*> at;
  for (size_t i = 0; i < stops.size(); ++i) {
    at[kStops[i].what] = &stops[i];
    std::printf("%-40s %s\n", kStops[i].what, Describe(stops[i]).c_str());
    for (const std::string& e : stops[i].errors) ADD_FAILURE() << kStops[i].what << ": " << e;
    // Rows 0 to 12 reach as far as the pinch while paused. Inserting a row before that point means
    // raising this number.
    if (i < 13) {
      EXPECT_EQ(stops[i].scene, "LevelEditor") << kStops[i].what;
    }
  }
  // Indexing the map with an unknown label would insert a null pointer that is then dereferenced,
  // so the labels below must match the table letter for letter.
  auto& S = at;
  EXPECT_TRUE(S["editor opened"]->mainButtonsOn);
  EXPECT_FALSE(S["editor opened"]->helpShown);
  EXPECT_EQ(S["editor opened"]->fov, 60);

  // The same expectations hold for both openings, which shows that the tutorial starts from its
  // first step again.
  for (const char* stop : {"tutorial locks at 1 s", "the editor again"}) {
    SCOPED_TRACE(stop);
    const Snapshot& s = *S[stop];
    EXPECT_EQ(s.scene, "LevelEditor");
    EXPECT_FALSE(s.mainButtonsOn);
    // The lock covers the main buttons while the piece buttons stay usable.
    EXPECT_TRUE(s.pieceButtonsOn);
    EXPECT_TRUE(s.helpShown);
    EXPECT_TRUE(s.arrowShown);
    EXPECT_EQ(s.arrowAt, eng::Vector3(-579, 72, 0));
    EXPECT_NEAR(s.arrowAngle, 180, 1e-3);
    EXPECT_EQ(s.picture, "help_1");
    EXPECT_EQ(s.helpcount, 0);
  }

  const Snapshot& flag = *S["start flag dragged"];
  // The flag stands at x 0.3 in the scene, as the last block checks, so this asks for a drag of
  // more than 0.8 units to the left.
  EXPECT_LT(flag.flagX, -0.5f);
  EXPECT_NEAR(flag.flagY, 3.3f, 0.2f);
  EXPECT_EQ(flag.piece0y, 0);
  const Snapshot& piece = *S["piece dragged up 50 px"];
  // The 50 px drag gives 2 units at this camera, which is 0.04 units per pixel.
  EXPECT_NEAR(piece.piece1y, 2.0f, 1e-3);
  EXPECT_EQ(piece.piece0y, 0) << "the piece under the bike stays";
  EXPECT_EQ(piece.moving, "BoxSmallThin_1");
  // Compared exactly with the earlier stop, because dragging a piece must not move the flag at
  // all.
  EXPECT_EQ(piece.flagX, flag.flagX);
  EXPECT_NEAR(S["piece dragged back"]->piece1y, 0, 1e-3);

  EXPECT_GE(S["carousel flung"]->carouselTarget, 1);
  const Snapshot& strip = *S["strip palette scrolled, image 12 tapped"];
  // The eased value only approaches its target of 8, hence the tolerance.
  EXPECT_NEAR(strip.stripValue, 8, 0.05);
  EXPECT_EQ(strip.report, "Clicked On Button12");
  EXPECT_LT(S["legacy strip scrolled"]->legacyStripX, strip.legacyStripX - 0.3f);
  // The strip's left limit is -2, so the scroll has to move it without passing that.
  EXPECT_GE(S["legacy strip scrolled"]->legacyStripX, -2);

  EXPECT_FLOAT_EQ(S["pinched"]->fov, 50);
  // One wheel step takes 5 degrees off the 50 left by the pinch.
  EXPECT_FLOAT_EQ(S["wheel"]->fov, 45);
  const Snapshot& ride = *S["ridden onto the pieces"];
  EXPECT_GT(ride.bikeX, 8.1f);  // past the first piece
  EXPECT_FALSE(ride.crashed) << "the rider's body trigger touched nothing";
  EXPECT_LT(ride.bikeTilt, 30) << "on its wheels";

  for (const char* stop : {"paused", "pinch while paused"}) {
    SCOPED_TRACE(stop);
    const Snapshot& s = *S[stop];
    EXPECT_EQ(s.timeScale, 0);
    EXPECT_EQ(s.listener, 0);
    EXPECT_TRUE(s.pausePanel);
    EXPECT_TRUE(s.paused);
    EXPECT_FLOAT_EQ(s.fov, 45);
  }
  // Fifteen frames lie between the two stops. Exact equality shows that the ride stands still at
  // time scale 0.
  EXPECT_EQ(S["pinch while paused"]->bikeX, S["paused"]->bikeX);
  const Snapshot& resumed = *S["continued"];
  EXPECT_EQ(resumed.timeScale, 1);
  EXPECT_EQ(resumed.listener, 1);
  EXPECT_FALSE(resumed.pausePanel);
  EXPECT_FALSE(resumed.paused);

  const Snapshot& home = *S["home: the main page"];
  EXPECT_EQ(home.scene, "MENU_VELTRANO");
  EXPECT_TRUE(home.mainPage);
  // Time scale and listener volume are global and outlast a scene change, so leaving from the
  // pause panel has to restore both.
  EXPECT_EQ(home.timeScale, 1);
  EXPECT_EQ(home.listener, 1);

  // Nothing was stored: the second opening shows the scene's own positions.
  const Snapshot& again = *S["the editor again"];
  EXPECT_EQ(again.piece0y, 0);
  EXPECT_EQ(again.piece1y, 0);
  EXPECT_NEAR(again.flagX, 0.3f, 1e-4);
  EXPECT_EQ(again.report, "");
  EXPECT_EQ(again.timeScale, 1);
}

}  // namespace

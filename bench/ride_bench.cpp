// A headless ride of world 1, level 1 on the real level scene with the test autopilot at the
// controls, in one run: game seconds simulated per wall second, and the whole frame against the
// raw physics step of the same bodies (the time the 2D and 3D physics modules spend in their
// FixedStep2D and FixedStep3D work, and the time Box2D itself reports for stepping the level's 2D
// world, measured inside those very frames). The argument is the frame rate: 50 gives one fixed
// step per frame, as the ride tests run; 60 is the paced rate of a window, five fixed steps in six
// frames.
//
// Counters: game_s_per_wall_s; frame_us and physics_step_us (means over the ride's frames) and
// tick_to_physics, their ratio; box2d_step_us, Box2D's own time for one step of the level's world
// (b2World::Step as its profile reports it, a mean over the ride's fixed steps), and
// frame_to_raw, frame_us over box2d_step_us; where the rest of the frame goes: render_us, ui_us
// (pointer events and the GUI pass), other_layers_us (input, transform pushes and write-backs,
// contact dispatch, tweens, animators, particles) and callbacks_us (the game's components and the
// frame's own bookkeeping); frames (of one ride to the finish) and finished (1 when every ride
// reached the finish without a crash).
//
// Reading the clock twice at each of the frame's steps costs about a microsecond a frame, so the
// frame is timed in rides without those clocks (frame_us, game_s_per_wall_s, frame_to_raw and
// box2d_step_us, which Box2D times itself), and the parts in a second ride of each iteration with
// them (physics_step_us, tick_to_physics and the layers; probed_frame_us is those rides' frame, so
// the clocks' own cost is probed_frame_us - frame_us).
//
// BM_RidePropLevel: the same ride of a prop-heavy level at 50 frames per second, its first 800
// frames (16 s); arguments world, level and props: world 2, level 15 has the most prop components,
// world 1, level 14 the endless band's 32 pieces moved every frame; props 1 rides the level as
// shipped, 0 with every prop component of the built level removed right after the load (their
// bodies and colliders stay), so the difference in frame_us is what the props' own work costs per
// frame (without its homing span the bike ends in 2-15's second lake after 848 frames; both
// variants ride the same stretch). Extra counter: prop_components, how many
// were removed (or would be).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "game/core/MenuSession.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "tests/game/ride/autopilot.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Two probe modules run first and last at every step of the frame, so the span between them is
// the work of all the layers at that step. The physics step is the span at FixedStep2D and
// FixedStep3D, where only the 2D and 3D physics modules act; the rest of the frame is reported by
// layer, and what no layer accounts for is the game's own callbacks and the frame's bookkeeping.
enum Part { kPhysics, kRender, kUi, kOtherLayers, kParts };

struct StepClock {
  static inline bool on = false;     // Box2D's own step time is read
  static inline bool parts = false;  // and the layers' spans are timed
  static inline SteadyClock::time_point began;
  static inline double seconds[kParts] = {};
  static inline double box2dSeconds = 0;  // b2World::Step, as Box2D's profile times it
  static inline long fixedSteps = 0;
};

Part PartOf(eng::FrameStep step) {
  switch (step) {
    case eng::FrameStep::FixedStep2D:
    case eng::FrameStep::FixedStep3D:
      return kPhysics;
    case eng::FrameStep::Render:
      return kRender;
    case eng::FrameStep::PointerEvents:
    case eng::FrameStep::GuiBegin:
    case eng::FrameStep::GuiEnd:
      return kUi;
    default:
      return kOtherLayers;
  }
}

class StepProbeFirst : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep) override {
    if (StepClock::parts) StepClock::began = SteadyClock::now();
  }
};
class StepProbeLast : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (!StepClock::on) return;
    if (StepClock::parts)
      StepClock::seconds[PartOf(step)] += std::chrono::duration<double>(SteadyClock::now() - StepClock::began).count();
    if (step == eng::FrameStep::FixedStep2D)
      if (eng::Physics2DModule* m = eng::Physics2DModule::Current()) {
        StepClock::box2dSeconds += m->world().GetProfile().step * 1e-3;
        ++StepClock::fixedSteps;
      }
  }
};
ENG_MODULE(StepProbeFirst, -1000000)
ENG_MODULE(StepProbeLast, 1000000)

constexpr int kFrameLimit = 8000;

struct Ride {
  int frames = 0;
  bool finished = false;
  double frameSeconds = 0;  // wall time inside Runtime::Frame
};

// The level props' component classes, by their names in the scene files.
constexpr const char* kPropClasses[] = {"AngleRotateTrigger",
                                        "AnimObject",
                                        "Bikejump",
                                        "Bounceobj",
                                        "Bridge",
                                        "Checktriggeraction",
                                        "Disablelift",
                                        "Enablegravity",
                                        "Forscrolling",
                                        "LoopTrack",
                                        "Loopmove",
                                        "MaterialMover",
                                        "Movefwd",
                                        "Moveinpath",
                                        "Particlecreator",
                                        "Pend",
                                        "Resetpos",
                                        "RopeJarAnimScript",
                                        "Rotate",
                                        "Rotateobj",
                                        "Rotatethistrack",
                                        "Rotatetrack",
                                        "Rotatobjectto",
                                        "ScenarioCamTrigger",
                                        "ScenarioTrigger",
                                        "Simplemove",
                                        "TrackFill",
                                        "TrackFill2",
                                        "TrackFill3",
                                        "circleComponent1",
                                        "createcubes",
                                        "enabellift",
                                        "enablerigids",
                                        "fallingCube",
                                        "fallingObjectTrigger",
                                        "gearrotate",
                                        "objectRotation",
                                        "pendulumTrigger",
                                        "pingPongMove",
                                        "pingpongrot",
                                        "springPush",
                                        "steps",
                                        "tireRevolve",
                                        "truckCarrier"};

// The prop components of the built level; removed when `strip` is set. Returns how many there are.
int PropComponents(bool strip) {
  LevelsManager* builder = eng::FindObjectOfType<LevelsManager>();
  eng::GameObject* level = builder ? builder->gob.Get() : nullptr;
  if (!level) return 0;
  std::vector<eng::Component*> found;
  for (eng::Component* c : level->GetComponentsInChildren<eng::Component>(true)) {
    const std::string& name = c->GetClass().name;
    if (std::any_of(std::begin(kPropClasses), std::end(kPropClasses), [&](const char* p) { return name == p; }))
      found.push_back(c);
  }
  if (strip)
    for (eng::Component* c : found) eng::Object::DestroyImmediate(c);
  return static_cast<int>(found.size());
}

// Loads the level scene fresh on a world's level and rides it to the finish (or a crash, or the
// frame limit); with `stripProps` the level's prop components are removed first.
Ride RideOnce(double frameSeconds, int world = 1, int levelNumber = 1, bool stripProps = false,
              int* propComponents = nullptr, int frameLimit = kFrameLimit) {
  Ride r;
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::Runtime::Get().testClock()->SetDelta(frameSeconds);
  MenuSession::selectedWorld = world;
  MenuSession::SelectedLevel = levelNumber;
  LevelsManager::levelToLoad = levelNumber - 1;
  if (!eng::SceneManager::LoadSceneNow("Game_Main")) {
    eng::Runtime::Destroy();
    return r;
  }
  const int props = PropComponents(stripProps);
  if (propComponents) *propComponents = props;
  ridetest::Autopilot pilot;
  StepClock::on = true;
  for (; r.frames < frameLimit; ++r.frames) {
    RBike* bike = RBike::obj.Get();
    if (!bike || bike->holded != 0) break;
    if (GameController::isLevelCompleted) {
      r.finished = true;
      break;
    }
    pilot.Drive(bike);
    auto t0 = SteadyClock::now();
    eng::Runtime::Get().Frame();
    r.frameSeconds += std::chrono::duration<double>(SteadyClock::now() - t0).count();
  }
  StepClock::on = false;
  eng::Runtime::Destroy();
  return r;
}

void BM_RideWorld1Level1(benchmark::State& state) {
  const double step = 1.0 / static_cast<double>(state.range(0));
  eng::Log::SetLevel(eng::LogLevel::Warning);  // as --log-level warning: the ride's info lines stay out of the figures
  eng::Prefs::OpenInMemory();
  if (!eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") ||
      !eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") || !eng::SceneManager::LoadBuildList()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  long frames = 0, probedFrames = 0;
  double frameSeconds = 0, probedSeconds = 0, box2dSeconds = 0;
  long fixedSteps = 0;
  bool allFinished = true;
  int lastFrames = 0;
  for (double& part : StepClock::seconds) part = 0;
  // Each iteration rides once timed and once probed, so both see the machine alike.
  for (auto _ : state) {
    StepClock::box2dSeconds = 0;
    StepClock::fixedSteps = 0;
    Ride r = RideOnce(step);
    frames += r.frames;
    frameSeconds += r.frameSeconds;
    box2dSeconds += StepClock::box2dSeconds;
    fixedSteps += StepClock::fixedSteps;
    allFinished = allFinished && r.finished;
    lastFrames = r.frames;
    StepClock::parts = true;
    Ride probed = RideOnce(step);
    StepClock::parts = false;
    probedFrames += probed.frames;
    probedSeconds += probed.frameSeconds;
    // The probed ride must be the same ride.
    allFinished = allFinished && probed.finished && probed.frames == r.frames;
  }
  if (frames == 0 || frameSeconds <= 0) {
    state.SkipWithError("the ride ran no frames");
    return;
  }
  const double box2dStep = fixedSteps > 0 ? box2dSeconds / static_cast<double>(fixedSteps) : 0;
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["game_s_per_wall_s"] = static_cast<double>(frames) * step / frameSeconds;
  state.counters["frame_us"] = frameSeconds * perFrame;
  state.counters["box2d_step_us"] = box2dStep * 1e6;
  state.counters["frame_to_raw"] = box2dStep > 0 ? frameSeconds / static_cast<double>(frames) / box2dStep : 0;
  const double physics = StepClock::seconds[kPhysics];
  const double perProbedFrame = probedFrames > 0 ? 1e6 / static_cast<double>(probedFrames) : 0;
  state.counters["probed_frame_us"] = probedSeconds * perProbedFrame;
  state.counters["physics_step_us"] = physics * perProbedFrame;
  state.counters["tick_to_physics"] = physics > 0 ? probedSeconds / physics : 0;
  state.counters["render_us"] = StepClock::seconds[kRender] * perProbedFrame;
  state.counters["ui_us"] = StepClock::seconds[kUi] * perProbedFrame;
  state.counters["other_layers_us"] = StepClock::seconds[kOtherLayers] * perProbedFrame;
  double layers = 0;
  for (double part : StepClock::seconds) layers += part;
  state.counters["callbacks_us"] = (probedSeconds - layers) * perProbedFrame;
  state.counters["frames"] = lastFrames;
  state.counters["finished"] = allFinished ? 1 : 0;
}
BENCHMARK(BM_RideWorld1Level1)->Arg(50)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kPropLevelFrames = 800;

void BM_RidePropLevel(benchmark::State& state) {
  const int world = static_cast<int>(state.range(0)), levelNumber = static_cast<int>(state.range(1));
  const bool withProps = state.range(2) == 1;
  const double step = 1.0 / 50;
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Prefs::OpenInMemory();
  if (!eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") ||
      !eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") || !eng::SceneManager::LoadBuildList()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  long frames = 0;
  double frameSeconds = 0;
  int lastFrames = 0, props = 0;
  for (auto _ : state) {
    Ride r = RideOnce(step, world, levelNumber, !withProps, &props, kPropLevelFrames);
    frames += r.frames;
    frameSeconds += r.frameSeconds;
    lastFrames = r.frames;
  }
  if (frames == 0 || frameSeconds <= 0) {
    state.SkipWithError("the ride ran no frames");
    return;
  }
  state.counters["frame_us"] = frameSeconds * 1e6 / static_cast<double>(frames);
  state.counters["frames"] = lastFrames;
  state.counters["prop_components"] = props;
}
BENCHMARK(BM_RidePropLevel)
    ->ArgNames({"world", "level", "props"})
    ->Args({2, 15, 0})
    ->Args({2, 15, 1})
    ->Args({1, 14, 0})
    ->Args({1, 14, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();

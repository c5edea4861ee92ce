#pragma once
// The runtime: owns every object, runs the frame loop in the order docs/engine.md gives, and
// hosts the layers (physics, rendering, audio, input, tweens, UI) as modules.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace eng {

class Component;
class GameObject;
struct MethodInfo;
class Object;

// The numbered steps of a frame, in the order Runtime::Frame runs them (docs/architecture.md,
// "How a frame runs"); Idle between frames. Unscoped inside the struct so a step still reads as
// its number in logs and traces.
struct FramePhase {
  enum Value : int {
    Idle = 0,
    Clock = 1,
    SceneSwitch = 2,
    InputPoll = 3,
    StartA = 4,
    FixedSteps = 5,
    MainThreadQueue = 6,
    Interpolate = 7,
    StartB = 8,
    PointerEvents = 9,
    Update = 10,
    DelayedCalls = 11,
    Coroutines = 12,
    Tweens = 13,
    Animators = 14,
    LateUpdate = 15,
    Particles = 16,
    Gui = 17,
    DeferredDestroys = 18,
    Render = 19,
    EndOfFrame = 20,
    Present = 21,
  };
};

// Points of the frame where layers do their work.
enum class FrameStep {
  InputPoll,            // 3
  FixedPushTransforms,  // 5.2
  FixedStep2D,          // 5.3
  FixedStep3D,          // 5.4
  FixedWriteBack,       // 5.5
  FixedDispatch2D,      // 5.6
  FixedDispatch3D,      // 5.6
  Interpolate,          // 7
  PointerEvents,        // 9
  Tweens,               // 13
  Animators,            // 14
  Particles,            // 16
  GuiBegin,             // 17, before OnGUI
  GuiEnd,               // 17, after OnGUI
  Render,               // 19
  EndOfFrame,           // 20, after the end-of-frame waits
  Present,              // 21
  Held,                 // a held frame, between its input poll and its rendering (see holdGame)
  HoldCheck,            // 1, a frame that starts held: what holds the game may let go before it runs
};

// The order key: class execution order (ascending), then creation sequence.
bool OrderKeyLess(const Component* a, const Component* b);

constexpr int kFrameStepCount = static_cast<int>(FrameStep::HoldCheck) + 1;
constexpr uint32_t StepBit(FrameStep step) { return 1u << static_cast<int>(step); }
constexpr uint32_t kEveryStep = (1u << kFrameStepCount) - 1;
static_assert(kFrameStepCount < 32, "a step mask has a bit per step");

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnStep(FrameStep step) = 0;
  // The steps OnStep does anything at (StepBit of each); read once, when the runtime is made: the
  // module is called at these steps only. Left alone, it is called at every step.
  virtual uint32_t Steps() const { return kEveryStep; }
  // After a single-mode scene switch destroyed the old scene's objects.
  virtual void OnSceneSwitched() {}
  virtual void OnShutdown() {}
};

// Layers register a factory once (ENG_MODULE in a .cpp); every runtime creates all of them.
// Lower priority runs first at each step.
class ModuleRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineModule>()>;
  static bool Add(const char* name, int priority, Factory factory);
  struct Entry {
    std::string name;
    int priority;
    Factory factory;
  };
  static std::vector<Entry>& Entries();
};

#define ENG_MODULE(Type, priority)                       \
  static const bool eng_module_##Type [[maybe_unused]] = \
      ::eng::ModuleRegistry::Add(#Type, priority, [] { return std::unique_ptr<::eng::EngineModule>(new Type()); });

struct RuntimeOptions {
  std::string assetsDir;  // defaults to the project's assets/ folder
  std::string dataDir;    // per-user files; empty for none (tests)
  bool headless = true;
  int screenWidth = 1280;
  int screenHeight = 720;
  uint32_t seed = 1;
  std::map<std::string, std::string> options;  // command-line options for Application::Option
};

class Runtime {
 public:
  // The one runtime of the process. Tests create and destroy one per test.
  static Runtime& Get();
  static bool Exists();
  static Runtime& Create(const RuntimeOptions& options, std::unique_ptr<Clock> clock = nullptr);
  static void Destroy();

  const RuntimeOptions& options() const { return options_; }
  Clock& clock() { return *clock_; }
  TestClock* testClock() { return dynamic_cast<TestClock*>(clock_.get()); }

  // Runs one frame with the clock's next delta.
  void Frame();
  // Runs frames until `done` returns true or `maxFrames` ran; returns frames run.
  int RunFrames(int maxFrames, const std::function<bool()>& done = nullptr);
  bool quitRequested = false;
  int exitCode = 0;
  // While set (a full-screen card such as a video splash shows), frames hold the game: of the
  // clock only real time advances (and the frame count), and of the frame only the input poll,
  // the Held step, rendering, the end-of-frame step and presenting run. No game callback, fixed
  // step, queue drain, scene switch, delayed call, coroutine or tween runs, and game time (scaled
  // and unscaled) stands still. Read at the start of each frame, after the HoldCheck step that
  // lets a hold ending at this frame's clock release it.
  bool holdGame = false;

  // The module of type T, or null. The set of modules is fixed once the runtime is made, so a
  // module found is remembered by its type.
  template <class T>
  T* GetModule() const {
    const uint32_t slot = ModuleSlot<T>();
    if (slot < moduleCache_.size() && moduleCache_[slot]) return static_cast<T*>(moduleCache_[slot]);
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<T*>(m.get())) {
        RememberModule(slot, t);
        return t;
      }
    return nullptr;
  }

  // Scenes.
  Scene* activeScene() { return activeScene_; }
  Scene& persistentScene() { return persistent_; }
  Scene* CreateScene(const std::string& name, const std::string& path, int buildIndex);
  void SetActiveScene(Scene* s) { activeScene_ = s; }
  // Runs at step 2 of a frame; the scene manager queues these.
  std::function<void()> pendingSwitch;
  // Destroys every object outside the persistent scene, at once (used by the scene switch).
  void UnloadNonPersistent(Scene* keep = nullptr);
  // Forgets a scene made for a load that failed; its objects, if any, are destroyed first.
  void DiscardScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  double levelLoadTime = 0;  // game time of the last scene switch

  // Objects.
  GameObject* NewObject(const std::string& name, Scene* scene);
  void Adopt(GameObject* object);  // registers a newly constructed object
  void RemoveRoot(GameObject* object);
  void AddRoot(GameObject* object, Scene* scene, int index = -1);
  uint64_t NextCreationSequence() { return ++creationSeq_; }
  // Activation of a subtree whose activeInHierarchy may have changed.
  void RefreshActivation(GameObject* object);
  // Activates freshly built trees (a load or an Instantiate) as one activation batch.
  void ActivateNew(const std::vector<GameObject*>& roots);
  void ComponentAdded(Component* c);
  void BehaviourEnabledChanged(Component* c, bool enabled);
  void RequestDestroy(Object* object, float delay);
  void DestroyNow(Object* object);

  // Delayed calls.
  void ScheduleInvoke(Component* target, const MethodInfo* method, float delay, float period, bool repeat);
  void CancelInvokes(const Component* target, const std::string* method);
  bool HasInvokes(const Component* target, const std::string* method) const;

  // Coroutines.
  CoroutineHandle StartCoroutine(Component* host, Coroutine co, const std::string& name = {});
  std::shared_ptr<CoroutineState> StartChildCoroutine(Coroutine co);
  void StopCoroutines(const Component* host, const std::string* name);
  void StopCoroutine(const std::shared_ptr<CoroutineState>& state);

  // Time state (read by eng::Time).
  struct TimeState {
    double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, realtime = 0;
    double fixedTime = 0, fixedDeltaTime = 0.02, accumulator = 0;
    float timeScale = 1, requestedTimeScale = 1;
    int64_t frameCount = 0;
    bool inFixed = false;
    // Saved frame values while a fixed step runs.
    double frameTime = 0, frameDelta = 0;
  } t;
  FrameStep currentStep = FrameStep::InputPoll;
  FramePhase::Value phase = FramePhase::Idle;  // the step of the frame now running

  // Runs a game callback, logging an exception with class, object and callback.
  void SafeCall(Component* c, const char* callback, const std::function<void()>& fn);

  // The components of one object in order key (class execution order, then creation sequence;
  // see docs/engine.md), as handles since a callback may destroy any of them. Every dispatch
  // that reaches several components of one object calls them in this order.
  static std::vector<Handle<Component>> ComponentsInOrderKey(const GameObject* g);
  // The same into `out` (cleared first), for a caller that keeps its vector between calls.
  static void ComponentsInOrderKey(const GameObject* g, std::vector<Handle<Component>>& out);

  // Scene objects of all loaded scenes, pre-order, active ones only.
  void ForEachActive(const std::function<void(GameObject*)>& fn);
  // The first object ForEachActive would reach that matches `pred`, found without listing the
  // rest; `pred` must not change the hierarchy.
  GameObject* FirstActive(const std::function<bool(GameObject*)>& pred);
  void ForEachObject(const std::function<void(GameObject*)>& fn);  // every live object

  ~Runtime();

 private:
  Runtime(const RuntimeOptions& options, std::unique_ptr<Clock> clock);
  static uint32_t NewModuleSlot();
  template <class T>
  static uint32_t ModuleSlot() {
    static const uint32_t slot = NewModuleSlot();
    return slot;
  }
  void RememberModule(uint32_t slot, void* module) const;
  struct Invocation;
  struct PhaseList;

  void StartPoint();
  void HeldFrame(double real);
  void RunFixedSteps();
  void RunPhase(PhaseList& list, uint32_t bit, const char* name, void (Component::*cb)());
  void RunInvokes();
  void RunDelayedDestroys();
  void RunCoroutines(WaitKind kind);
  void ResumeCoroutine(const std::shared_ptr<CoroutineState>& s);
  void ProcessDestroyQueue();
  void Step(FrameStep step);
  void ActivateBatch(std::vector<GameObject*>& objects);
  void DeactivateSubtree(GameObject* root);
  void MarkPendingDestroy(Object* object);
  void DestroyObjectTree(GameObject* root);
  void DestroyComponent(Component* c);
  void RunDestroyCallbacks(Component* c);  // OnDisable if enabled, then OnDestroy once
  void DeleteObject(GameObject* g);
  void AddToPhaseLists(Component* c);
  void RemoveFromPhaseLists(Component* c);

  RuntimeOptions options_;
  std::unique_ptr<Clock> clock_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<EngineModule*> stepModules_[kFrameStepCount];  // by FrameStep: the modules it calls, in order
  mutable std::vector<void*> moduleCache_;                   // by ModuleSlot; filled by GetModule
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene persistent_;
  Scene* activeScene_ = nullptr;
  uint64_t creationSeq_ = 0;

  std::unique_ptr<PhaseList> fixedList_, updateList_, lateList_, guiList_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Object>> destroyQueue_;
  struct DelayedDestroy {
    double due;
    uint64_t seq;
    Handle<Object> target;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::multimap<std::pair<double, uint64_t>, std::unique_ptr<Invocation>> invokes_;
  uint64_t invokeSeq_ = 0;
  std::vector<std::shared_ptr<CoroutineState>> coroutines_;
  uint64_t coroutineSeq_ = 0;
  std::shared_ptr<CoroutineState> runningCoroutine_;
  bool destroying_ = false;
};

}  // namespace eng

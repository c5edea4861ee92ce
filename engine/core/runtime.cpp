/*
 * Runs the engine's frame loop and owns what it drives: scenes, game objects, modules, delayed
 * calls and coroutines. Frame advances the clock, then takes the phases in a fixed order, calling
 * module steps, component callbacks, due calls and coroutine passes between them. Components enter
 * through ComponentAdded or an activation batch, get Awake and OnEnable, wait in a start queue for
 * StartPoint, and only then receive frame callbacks from the phase lists. Destruction is mostly
 * deferred: an object is marked pending at once and deleted when the destroy queue is processed.
 * Callbacks may create or destroy things at almost any point, so the walks hold handles and check
 * them again after a call.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object_path.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"

namespace eng {
namespace {
// The one runtime. It stays set while Destroy deletes it, so callbacks run by the destructor can
// still reach it through Get.
Runtime* g_runtime = nullptr;
}  // namespace

// Lower execution order goes first, and among equal orders the component created first. Keys
// (order -5, sequence 9), (0, 2), (0, 4) are in sorted order.
bool OrderKeyLess(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationSequence() < b->creationSequence();
}

// Components that implement one frame callback, in order key. Each entry keeps its key, so a
// removed entry (a hole, left until the next run) still sorts and removal stays a binary search.
// Components added meanwhile join at the next run; those destroyed before it drop out.
struct Runtime::PhaseList {
  struct Entry {
    int order;
    uint64_t seq;
    Component* c;
    const ClassInfo* cls;  // c's class, for the log line of a callback that throws
  };
  std::vector<Entry> items;
  // Handles rather than pointers, since a component may be destroyed between Add and the next
  // Merge, and Merge then finds its handle empty.
  std::vector<Handle<Component>> added;
  bool hasHoles = false;

  static bool KeyLess(const Entry& a, const Entry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; }
  void Add(Component* c) { added.emplace_back(c); }
  // Finds the entry by key, so a component's execution order and creation sequence must not change
  // while it is listed. A component still waiting in `added` is not found here; it drops out at
  // Merge once its handle is dead.
  void Remove(Component* c) {
    Entry key{c->executionOrder(), c->creationSequence(), nullptr, nullptr};
    auto pos = std::lower_bound(items.begin(), items.end(), key, KeyLess);
    if (pos != items.end() && pos->c == c) {
      pos->c = nullptr;
      hasHoles = true;
    }
  }
  // Must not run while the list is being iterated, as it moves entries. Holes go first, then the
  // new entries are sorted on their own and merged with the sorted rest, so the whole list is not
  // sorted again.
  void Merge() {
    if (hasHoles) {
      std::erase_if(items, [](const Entry& e) { return e.c == nullptr; });
      hasHoles = false;
    }
    if (added.empty()) return;
    std::vector<Entry> fresh;
    fresh.reserve(added.size());
    for (auto& h : added)
      if (Component* c = h.Get()) fresh.push_back({c->executionOrder(), c->creationSequence(), c, &c->GetClass()});
    added.clear();
    std::sort(fresh.begin(), fresh.end(), KeyLess);
    std::vector<Entry> merged;
    merged.reserve(items.size() + fresh.size());
    std::merge(items.begin(), items.end(), fresh.begin(), fresh.end(), std::back_inserter(merged), KeyLess);
    items.swap(merged);
  }
};

// One scheduled call of a component method. Its due time and sequence are not stored here but form
// its key in invokes_; `period` matters only when `repeat` is set.
struct Runtime::Invocation {
  Handle<Component> target;
  const MethodInfo* method = nullptr;
  float period = 0;
  bool repeat = false;
};

bool ModuleRegistry::Add(const char* name, int priority, Factory factory) {
  Entries().push_back({name, priority, std::move(factory)});
  return true;
}

// The function-local static is built on first use, so Add can be called during static
// initialisation, whatever order the source files are initialised in.
std::vector<ModuleRegistry::Entry>& ModuleRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

Runtime& Runtime::Get() {
  if (!g_runtime) {
    // Code that touches the engine before a runtime exists (a test helper, a tool) gets a
    // headless default one rather than a crash.
    Log::Warning("no runtime was created; starting a headless default one");
    Create(RuntimeOptions{});
  }
  return *g_runtime;
}

bool Runtime::Exists() { return g_runtime != nullptr; }

// Slots count up for the whole process and are not reset with the runtime, so a slot handed out
// under one runtime stays a valid index into the cache of the next.
uint32_t Runtime::NewModuleSlot() {
  static uint32_t next = 0;
  return next++;
}

// Grows the cache to fit the slot, leaving the slots between as null. Nothing is remembered during
// destruction, since a cached pointer could outlive the module it names.
void Runtime::RememberModule(uint32_t slot, void* module) const {
  if (destroying_) return;
  if (slot >= moduleCache_.size()) moduleCache_.resize(slot + 1, nullptr);
  moduleCache_[slot] = module;
}

// Replaces an existing runtime, and uses a TestClock when no clock is given. The constructor
// finishes before g_runtime is set, so code it runs must not call Get.
Runtime& Runtime::Create(const RuntimeOptions& options, std::unique_ptr<Clock> clock) {
  if (g_runtime) Destroy();
  if (!clock) clock = std::make_unique<TestClock>();
  g_runtime = new Runtime(options, std::move(clock));
  // Modules are created after the runtime is reachable, so their constructors may use it.
  auto entries = ModuleRegistry::Entries();
  // Lower priority is created first, and the stable sort keeps registration order among equals.
  // Sorting a copy leaves the registry as it was for a later Create.
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.priority < b.priority; });
  for (auto& e : entries) g_runtime->modules_.push_back(e.factory());
  for (auto& m : g_runtime->modules_) {
    // Steps() is read once, here, as a bit mask: a module returning binary 101 joins the lists of
    // steps 0 and 2. Within a step, modules run in creation order.
    const uint32_t steps = m->Steps();
    for (int s = 0; s < kFrameStepCount; ++s)
      if (steps & (1u << s)) g_runtime->stepModules_[s].push_back(m.get());
  }
  return *g_runtime;
}

void Runtime::Destroy() {
  if (!g_runtime) return;
  delete g_runtime;
  g_runtime = nullptr;
}

Runtime::Runtime(const RuntimeOptions& options, std::unique_ptr<Clock> clock)
    : options_(options), clock_(std::move(clock)) {
  fixedList_ = std::make_unique<PhaseList>();
  updateList_ = std::make_unique<PhaseList>();
  lateList_ = std::make_unique<PhaseList>();
  guiList_ = std::make_unique<PhaseList>();
  persistent_.name = "DontDestroyOnLoad";
  persistent_.isLoaded = true;
  Random::InitState(options.seed);
  // An untitled scene is active until a real one loads, so objects created by code have a home.
  activeScene_ = CreateScene("Untitled", "", -1);
}

// The order matters: components go first while the modules still exist, then every module gets
// OnShutdown before any is deleted, and the step lists are emptied before the modules they point
// to.
Runtime::~Runtime() {
  destroying_ = true;
  SceneManager::Reset();
  // Deactivate and destroy everything so components see OnDisable and OnDestroy.
  std::vector<GameObject*> roots;
  // The roots are copied out because DestroyObjectTree removes each root from its scene's list,
  // which would upset a loop running over that list.
  for (auto& s : scenes_)
    for (GameObject* g : s->roots) roots.push_back(g);
  for (GameObject* g : persistent_.roots) roots.push_back(g);
  for (GameObject* g : roots) DestroyObjectTree(g);
  coroutines_.clear();
  invokes_.clear();
  for (auto& m : modules_) m->OnShutdown();
  // Modules may look each other up while they are destroyed: from here on GetModule searches.
  moduleCache_.clear();
  for (auto& list : stepModules_) list.clear();
  modules_.clear();
  objects_.clear();
  MainThread::Clear();
}

// Scenes are held by unique_ptr, so the returned pointer stays valid when scenes_ grows. The new
// scene is not made active here.
Scene* Runtime::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name = name;
  s->path = path;
  s->buildIndex = buildIndex;
  s->isLoaded = true;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

// Destroys the contents of every scene but `keep`, then drops those scenes and makes `keep`
// active. Objects in the persistent scene are not touched, because it is not in scenes_. Modules
// are told last, when the old scenes are already gone.
void Runtime::UnloadNonPersistent(Scene* keep) {
  std::vector<GameObject*> roots;
  for (auto& s : scenes_)
    if (s.get() != keep)
      for (GameObject* g : s->roots) roots.push_back(g);
  for (GameObject* g : roots) DestroyObjectTree(g);
  // Objects made by OnDestroy callbacks of the old scene go too.
  for (auto& s : scenes_)
    if (s.get() != keep) {
      std::vector<GameObject*> late = s->roots;
      for (GameObject* g : late) DestroyObjectTree(g);
    }
  std::erase_if(scenes_, [keep](auto& s) { return s.get() != keep; });
  activeScene_ = keep;
  // Calls and coroutines of destroyed components end with them.
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (!it->second->target)
      it = invokes_.erase(it);
    else
      ++it;
  }
  for (auto& m : modules_) m->OnSceneSwitched();
}

// Removes one loaded scene with its objects. The active and persistent scenes are refused, so
// activeScene_ is not left pointing at a deleted scene.
void Runtime::DiscardScene(Scene* scene) {
  if (!scene || scene == activeScene_ || scene == &persistent_) return;
  std::vector<GameObject*> roots = scene->roots;
  for (GameObject* g : roots) DestroyObjectTree(g);
  std::erase_if(scenes_, [scene](auto& s) { return s.get() == scene; });
}

// ---- objects ------------------------------------------------------------------------------

GameObject* Runtime::NewObject(const std::string& name, Scene* scene) {
  auto* g = new GameObject(name);
  Adopt(g);
  AddRoot(g, scene ? scene : activeScene_);
  return g;
}

// Takes ownership. The slot recorded here lets DeleteObject find the object without a search, so
// it has to be kept equal to the object's index in objects_.
void Runtime::Adopt(GameObject* object) {
  object->runtimeSlot_ = objects_.size();
  objects_.emplace_back(object);
}

void Runtime::RemoveRoot(GameObject* g) {
  Scene* s = g->scene_;
  if (!s) return;
  auto& r = s->roots;
  r.erase(std::remove(r.begin(), r.end(), g), r.end());
  g->scene_ = nullptr;
}

// A null scene means the active one, or the persistent one when none is active. With three roots,
// index 1 inserts before the second root, while -1, 3 or more appends.
void Runtime::AddRoot(GameObject* g, Scene* scene, int index) {
  if (!scene) scene = activeScene_ ? activeScene_ : &persistent_;
  g->scene_ = scene;
  if (index < 0 || index >= static_cast<int>(scene->roots.size()))
    scene->roots.push_back(g);
  else
    scene->roots.insert(scene->roots.begin() + index, g);
}

// Works on a snapshot, so `fn` may create objects without disturbing the loop; those new objects
// are not visited.
void Runtime::ForEachObject(const std::function<void(GameObject*)>& fn) {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (auto& o : objects_)
    if (o && !o->IsPendingDestroy()) all.push_back(o.get());
  for (GameObject* g : all) fn(g);
}

// Collects the order first: the active scene, the other scenes, then the persistent one. Activity
// is read again just before each call, so an object that an earlier `fn` deactivated is skipped.
void Runtime::ForEachActive(const std::function<void(GameObject*)>& fn) {
  std::vector<GameObject*> order;
  auto visitScene = [&](Scene& s) {
    for (GameObject* root : s.roots)
      root->VisitPreOrder(false, [&](const GameObject* g) {
        order.push_back(const_cast<GameObject*>(g));
        return true;
      });
  };
  if (activeScene_) visitScene(*activeScene_);
  for (auto& s : scenes_)
    if (s.get() != activeScene_) visitScene(*s);
  visitScene(persistent_);
  for (GameObject* g : order)
    if (g->activeInHierarchy() && !g->IsPendingDestroy()) fn(g);
}

// Searches scenes in the same order as ForEachActive, but calls `pred` during the walk itself, so
// `pred` should not change the hierarchy. Returns null when nothing matches.
GameObject* Runtime::FirstActive(const std::function<bool(GameObject*)>& pred) {
  GameObject* found = nullptr;
  auto visitScene = [&](Scene& s) {
    for (GameObject* root : s.roots) {
      root->VisitPreOrder(false, [&](const GameObject* g) {
        auto* go = const_cast<GameObject*>(g);
        if (!go->IsPendingDestroy() && pred(go)) found = go;
        return found == nullptr;
      });
      if (found) return;
    }
  };
  if (activeScene_) visitScene(*activeScene_);
  for (auto& s : scenes_)
    if (!found && s.get() != activeScene_) visitScene(*s);
  if (!found) visitScene(persistent_);
  return found;
}

namespace {
// The callback may have destroyed its own component before throwing: the class is taken before
// the call and the object only while its handle still reads live.
void LogCallbackThrow(const ClassInfo& cls, const Handle<Component>& h, const char* callback, const std::string& what) {
  Component* alive = h.Get();
  Log::Error(cls.name + "." + callback + " threw" + what + (alive ? "" : " (its object was destroyed in the call)"),
             alive);
}
}  // namespace

// Keeps an exception inside one callback, so the caller goes on with the next component. Callers
// set their lifecycle flag before coming here, which means that an Awake or Start that throws is
// not tried again.
void Runtime::SafeCall(Component* c, const char* callback, const std::function<void()>& fn) {
  const ClassInfo& cls = c->GetClass();
  Handle<Component> h = c;
  try {
    fn();
  } catch (const std::exception& e) {
    LogCallbackThrow(cls, h, callback, std::string(": ") + e.what());
  } catch (...) {
    LogCallbackThrow(cls, h, callback, " an unknown exception");
  }
}

// ---- lifecycle ----------------------------------------------------------------------------

void Runtime::AddToPhaseLists(Component* c) {
  uint32_t cb = c->GetClass().callbacks;
  if (cb & kCbFixedUpdate) fixedList_->Add(c);
  if (cb & kCbUpdate) updateList_->Add(c);
  if (cb & kCbLateUpdate) lateList_->Add(c);
  if (cb & kCbOnGUI) guiList_->Add(c);
}

void Runtime::RemoveFromPhaseLists(Component* c) {
  uint32_t cb = c->GetClass().callbacks;
  if (cb & kCbFixedUpdate) fixedList_->Remove(c);
  if (cb & kCbUpdate) updateList_->Remove(c);
  if (cb & kCbLateUpdate) lateList_->Remove(c);
  if (cb & kCbOnGUI) guiList_->Remove(c);
}

// The sequence and execution order are set before the component joins the phase lists, which sort
// and search by them. On an inactive or still constructing object nothing more happens;
// ActivateBatch picks the component up later.
void Runtime::ComponentAdded(Component* c) {
  c->creationSeq_ = NextCreationSequence();
  c->executionOrder_ = c->GetClass().order;
  AddToPhaseLists(c);
  GameObject* g = c->gameObject_;
  if (g->activeInHierarchy_ && !g->constructing_) {
    // A single-component activation batch. Its Awake may destroy it, or its object, at once.
    Handle<Component> h = c;
    SafeCall(c, "Awake", [&] {
      c->awoken_ = true;
      c->Awake();
    });
    if (!h) return;
    if (g->activeInHierarchy_ && !c->pendingDestroy_ && c->IsEnabledSelf() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
      if (!h) return;
    }
    // A disabled component is queued as well; StartPoint drops it, and enabling it later queues it
    // again through BehaviourEnabledChanged.
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.emplace_back(c);
    }
  }
}

// Brings activeInHierarchy_ in line with the object's own flag and its parent's state, and returns
// early when nothing changes. Call it after either of these has changed.
void Runtime::RefreshActivation(GameObject* object) {
  Transform* parent = object->transform_->parent();
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  bool shouldBe = object->activeSelf_ && parentActive && !object->constructing_;
  if (shouldBe == object->activeInHierarchy_) return;
  if (shouldBe) {
    std::vector<GameObject*> batch;
    // Marks the whole branch active before any callback runs, so an Awake sees its relatives
    // active already. A child that is inactive itself ends the walk there: with A active, B off
    // and C under B, only A joins the batch.
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
      if (!g->activeSelf_ || g->constructing_ || g->activeInHierarchy_) return;
      g->activeInHierarchy_ = true;
      batch.push_back(g);
      for (Transform* ch : g->transform_->children()) collect(ch->gameObject());
    };
    collect(object);
    ActivateBatch(batch);
  } else {
    DeactivateSubtree(object);
  }
}

// Ends construction for finished trees. Unlike the walk in RefreshActivation, this one also goes
// below inactive objects, because constructing_ must be cleared on all of them or they could never
// be activated later.
void Runtime::ActivateNew(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> batch;
  std::function<void(GameObject*, bool)> collect = [&](GameObject* g, bool parentActive) {
    g->constructing_ = false;
    bool active = parentActive && g->activeSelf_ && !g->pendingDestroy_;
    if (active && !g->activeInHierarchy_) {
      g->activeInHierarchy_ = true;
      batch.push_back(g);
    }
    for (Transform* ch : g->transform_->children()) collect(ch->gameObject(), active);
  };
  for (GameObject* r : roots) {
    Transform* p = r->transform_->parent();
    collect(r, p ? p->gameObject()->activeInHierarchy_ : true);
  }
  ActivateBatch(batch);
}

// Orders the components of all the objects together, not object by object. Each gets Awake and
// then OnEnable before the next one's turn: with orders -10 and 0, the first is already enabled
// when the second's Awake runs.
void Runtime::ActivateBatch(std::vector<GameObject*>& objects) {
  std::vector<Component*> comps;
  for (GameObject* g : objects)
    for (auto& c : g->components_)
      if (!c->destroyed_ && !c->pendingDestroy_) comps.push_back(c.get());
  std::stable_sort(comps.begin(), comps.end(), OrderKeyLess);
  std::vector<Handle<Component>> handles;
  handles.reserve(comps.size());
  for (Component* c : comps) handles.emplace_back(c);
  for (auto& h : handles) {
    Component* c = h.Get();
    if (!c) continue;
    GameObject* g = c->gameObject_;
    // A callback of the batch may have deactivated or destroyed this object: its remaining
    // components wait for the next activation.
    if (!g->activeInHierarchy_ || g->pendingDestroy_ || c->pendingDestroy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      SafeCall(c, "Awake", [&] { c->Awake(); });
      // Awake may have destroyed the component or switched its object off. The handle is tested
      // first because `g` and `c` may only be read while the component still lives.
      if (!h || !g->activeInHierarchy_ || g->pendingDestroy_ || c->pendingDestroy_) continue;
    }
    if (c->IsEnabledSelf() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (h && !c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.emplace_back(c);
    }
  }
}

// Clears the active flag on the whole subtree before the first OnDisable, so those callbacks see
// all of it inactive. Coroutines stop here, but delayed calls stay scheduled and still run while
// the object is inactive.
void Runtime::DeactivateSubtree(GameObject* root) {
  std::vector<GameObject*> changed;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    if (!g->activeInHierarchy_) return;
    g->activeInHierarchy_ = false;
    changed.push_back(g);
    for (Transform* ch : g->transform_->children()) collect(ch->gameObject());
  };
  collect(root);
  // Handles, not pointers: an OnDisable may destroy objects and components of this walk at once.
  std::vector<Handle<GameObject>> objects(changed.begin(), changed.end());
  for (auto& hg : objects) {
    GameObject* g = hg.Get();
    if (!g) continue;
    for (auto& hc : ComponentsInOrderKey(g)) {
      Component* c = hc.Get();
      if (!c) continue;
      StopCoroutines(c, nullptr);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
}

std::vector<Handle<Component>> Runtime::ComponentsInOrderKey(const GameObject* g) {
  std::vector<Handle<Component>> out;
  ComponentsInOrderKey(g, out);
  return out;
}

void Runtime::ComponentsInOrderKey(const GameObject* g, std::vector<Handle<Component>>& out) {
  const auto& comps = g->components_;
  out.clear();
  out.reserve(comps.size());
  // An object has a handful of components: a stable insertion sort on the pointers, with the
  // handles made once they are in order.
  Component* sorted[16];
  // Up to 16 components are sorted in the stack array, more in a vector. A new pointer moves left
  // only past strictly greater keys: orders 0, 5, -10 become 0, 5 and then -10, 0, 5.
  if (comps.size() <= std::size(sorted)) {
    size_t n = 0;
    for (auto& c : comps) {
      Component* x = c.get();
      size_t j = n++;
      for (; j > 0 && OrderKeyLess(x, sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
      sorted[j] = x;
    }
    out.assign(sorted, sorted + n);
    return;
  }
  std::vector<Component*> many;
  many.reserve(comps.size());
  for (auto& c : comps) many.push_back(c.get());
  std::stable_sort(many.begin(), many.end(), OrderKeyLess);
  out.assign(many.begin(), many.end());
}

// OnDisable runs only for a component whose OnEnable ran, and OnDestroy only for one that was
// awoken. Each flag changes before its call, so a destroy requested from inside the callback does
// not run it a second time.
void Runtime::RunDestroyCallbacks(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_ && !c->destroyCalled_) {
    c->destroyCalled_ = true;
    SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
}

// Does nothing on an inactive object, whose next activation reads the enabled state itself. Awake
// is still owed when the component's turn in its activation batch has not come yet or was skipped.
void Runtime::BehaviourEnabledChanged(Component* c, bool enabled) {
  GameObject* g = c->gameObject_;
  if (!g->activeInHierarchy_ || c->pendingDestroy_) return;
  if (enabled) {
    Handle<Component> h = c;
    if (!c->awoken_) {
      c->awoken_ = true;
      SafeCall(c, "Awake", [&] { c->Awake(); });
      if (!h || !g->activeInHierarchy_ || c->pendingDestroy_ || !c->IsEnabledSelf()) return;
    }
    if (!c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
      if (!h) return;
    }
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.emplace_back(c);
    }
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void Runtime::StartPoint() {
  // Starts run in order key, whatever order the components were activated in. A component that
  // is not active and enabled now leaves the queue; its next activation or enabling queues it
  // again. Starts may queue more components; those start at this point too, as a later round.
  while (!startQueue_.empty()) {
    // Each round takes the whole queue and sorts it. If the Start of an order 0 component adds one
    // of order -5, that one starts in the next round, after the rest of this one.
    std::vector<Component*> round;
    round.reserve(startQueue_.size());
    for (auto& h : startQueue_)
      if (Component* c = h.Get()) round.push_back(c);
    startQueue_.clear();
    std::stable_sort(round.begin(), round.end(), OrderKeyLess);
    std::vector<Handle<Component>> handles(round.begin(), round.end());
    for (auto& h : handles) {
      Component* c = h.Get();
      if (!c) continue;
      // Cleared before the checks, so a component that is skipped now can be queued again by a
      // later activation or enabling.
      c->inStartQueue_ = false;
      if (c->started_ || c->pendingDestroy_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      SafeCall(c, "Start", [&] { c->Start(); });
    }
  }
}

// Conditions are read at each component's turn, so one that an earlier callback disabled or
// destroyed is skipped in the same run. Requiring started_ keeps frame callbacks from coming
// before Start.
void Runtime::RunPhase(PhaseList& list, uint32_t, const char* name, void (Component::*cb)()) {
  list.Merge();
  // Indexing, not iterators: callbacks only punch holes or append to `added`.
  for (size_t i = 0; i < list.items.size(); ++i) {
    const PhaseList::Entry& entry = list.items[i];
    Component* c = entry.c;
    if (!c || !c->started_ || c->pendingDestroy_ || !c->IsEnabledSelf() || !c->gameObject_->activeInHierarchy_)
      continue;
    const ClassInfo& cls = *entry.cls;
    Handle<Component> h = c;
    try {
      (c->*cb)();
    } catch (const std::exception& e) {
      LogCallbackThrow(cls, h, name, std::string(": ") + e.what());
    } catch (...) {
      LogCallbackThrow(cls, h, name, " an unknown exception");
    }
  }
}

// ---- destroy ------------------------------------------------------------------------------

void Runtime::RequestDestroy(Object* object, float delay) {
  if (!object) return;
  if (auto* tr = dynamic_cast<Transform*>(object)) {
    Log::Warning("a Transform cannot be destroyed; destroy its game object instead", tr);
    return;
  }
  if (delay > 0) {
    delayedDestroys_.push_back({t.time + delay, ++invokeSeq_, Handle<Object>(object)});
    return;
  }
  MarkPendingDestroy(object);
  destroyQueue_.emplace_back(object);
}

// Stops coroutines and delayed calls right away, for a game object in its whole subtree. OnDisable
// and OnDestroy are not called here; they come with the actual destruction.
void Runtime::MarkPendingDestroy(Object* object) {
  auto markComponent = [&](Component* c) {
    if (c->pendingDestroy_) return;
    c->pendingDestroy_ = true;
    StopCoroutines(c, nullptr);
    CancelInvokes(c, nullptr);
  };
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    g->VisitPreOrder(true, [&](const GameObject* cg) {
      auto* go = const_cast<GameObject*>(cg);
      go->pendingDestroy_ = true;
      for (auto& c : go->components_) markComponent(c.get());
      return true;
    });
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    markComponent(c);
  }
}

// Skips the queue: callbacks run and the memory is freed before this returns, so the caller must
// not use the pointer afterwards.
void Runtime::DestroyNow(Object* object) {
  if (!object) return;
  MarkPendingDestroy(object);
  if (auto* g = dynamic_cast<GameObject*>(object))
    DestroyObjectTree(g);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponent(c);
}

void Runtime::ProcessDestroyQueue() {
  // Destroys requested by OnDestroy callbacks run in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].Get();
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o))
      DestroyObjectTree(g);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyComponent(c);
  }
  destroyQueue_.clear();
}

void Runtime::DestroyComponent(Component* c) {
  if (c->destroyed_) return;
  Handle<Component> h = c;
  RunDestroyCallbacks(c);
  if (!h || c->destroyed_) return;  // a callback destroyed it (or its object) already
  c->destroyed_ = true;
  StopCoroutines(c, nullptr);
  CancelInvokes(c, nullptr);
  // Has to come before the component is freed, since removal reads the component's order key.
  RemoveFromPhaseLists(c);
  GameObject* g = c->gameObject_;
  ++g->componentsVersion_;
  auto& comps = g->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      // Ownership moves out first, so the component's destructor runs after the object's list has
      // closed the gap.
      std::unique_ptr<Component> dying = std::move(*it);
      comps.erase(it);
      break;
    }
}

// Works in two passes. Callbacks run first, parents before children, while the whole tree still
// exists; deletion follows in reverse. For A with children B and C, and D under C, callbacks go A,
// B, C, D and deletion D, C, B, A.
void Runtime::DestroyObjectTree(GameObject* root) {
  if (!Handle<GameObject>(root)) return;
  std::vector<Handle<GameObject>> order;
  root->VisitPreOrder(true, [&](const GameObject* g) {
    order.emplace_back(g);
    return true;
  });
  for (auto& h : order) {
    GameObject* g = h.Get();
    if (!g) continue;
    g->pendingDestroy_ = true;
    // Callbacks may destroy siblings (or this whole tree) at once: walk by handle.
    for (auto& hc : ComponentsInOrderKey(g)) {
      Component* c = hc.Get();
      if (!c) continue;
      c->pendingDestroy_ = true;
      RunDestroyCallbacks(c);
    }
  }
  if (!Handle<GameObject>(root)) return;
  // Detach the subtree, then delete its objects deepest first.
  if (root->transform_->parent())
    root->transform_->Detach();
  else
    RemoveRoot(root);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (GameObject* g = it->Get()) DeleteObject(g);
}

// Frees one object without calling lifecycle callbacks, which must have run before. Afterwards no
// phase list, coroutine, delayed call, parent or scene refers to it.
void Runtime::DeleteObject(GameObject* g) {
  ++g->componentsVersion_;
  for (auto& c : g->components_) {
    c->destroyed_ = true;
    StopCoroutines(c.get(), nullptr);
    CancelInvokes(c.get(), nullptr);
    RemoveFromPhaseLists(c.get());
  }
  // Children are deleted separately; cut the links so no transform touches a freed neighbour.
  for (Transform* ch : g->transform_->children_) ch->parent_ = nullptr;
  g->transform_->children_.clear();
  if (g->transform_->parent_) g->transform_->Detach();
  RemoveRoot(g);
  size_t i = g->runtimeSlot_;
  if (i >= objects_.size() || objects_[i].get() != g) return;  // not owned by this runtime
  std::unique_ptr<GameObject> dying = std::move(objects_[i]);
  // The last object fills the gap and takes over its slot number. With five objects, deleting slot
  // 1 moves the one in slot 4 there, so the order of objects_ is not stable.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->runtimeSlot_ = i;
  }
  objects_.pop_back();
  dying.reset();
}

void Runtime::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  std::vector<DelayedDestroy> due;
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= t.time) {
      due.push_back(*it);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Due objects are handled by time, then by request: (1.5, 9), (2.0, 3), (2.0, 7). They are only
  // queued here, and deleted when Frame next processes the destroy queue.
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return std::tie(a.due, a.seq) < std::tie(b.due, b.seq); });
  for (auto& d : due)
    if (Object* o = d.target.Get()) RequestDestroy(o, 0);
}

// ---- delayed calls ------------------------------------------------------------------------

void Runtime::ScheduleInvoke(Component* target, const MethodInfo* method, float delay, float period, bool repeat) {
  auto inv = std::make_unique<Invocation>();
  inv->target = Handle<Component>(target);
  inv->method = method;
  inv->period = period;
  inv->repeat = repeat;
  double due = t.time + std::max(0.0f, delay);
  invokes_.emplace(std::make_pair(due, ++invokeSeq_), std::move(inv));
}

// A null `method` matches every method. Calls whose component no longer exists are swept out along
// the way, provided they pass the name test.
void Runtime::CancelInvokes(const Component* target, const std::string* method) {
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    Component* c = it->second->target.Get();
    bool match = (!c || c == target) && (!method || it->second->method->name == *method);
    if (match && (c == target || !c))
      it = invokes_.erase(it);
    else
      ++it;
  }
}

bool Runtime::HasInvokes(const Component* target, const std::string* method) const {
  for (auto& [key, inv] : invokes_)
    if (inv->target.Get() == target && (!method || inv->method->name == *method)) return true;
  return false;
}

void Runtime::RunInvokes() {
  // Sequence numbers above this belong to calls scheduled during this step. With boundary 7, a
  // callback scheduling at zero delay gets sequence 8 and so waits for the next frame, which keeps
  // a method that reschedules itself from looping here.
  uint64_t boundary = invokeSeq_;
  while (!invokes_.empty()) {
    auto it = invokes_.begin();
    if (it->first.first > t.time) break;
    // Calls scheduled during this step for "now" wait for the next frame, except the catch-up
    // of a repeat that was already due.
    if (it->first.second > boundary) {
      auto next = it;
      bool found = false;
      for (; next != invokes_.end() && next->first.first <= t.time; ++next)
        if (next->first.second <= boundary) {
          found = true;
          break;
        }
      if (!found) break;
      it = next;
    }
    double due = it->first.first;
    std::unique_ptr<Invocation> inv = std::move(it->second);
    invokes_.erase(it);
    Component* c = inv->target.Get();
    if (!c || c->pendingDestroy_) continue;
    const MethodInfo* m = inv->method;
    // The next repeat is put in place before the call, so the method can cancel its own
    // repetition.
    if (inv->repeat) {
      auto again = std::make_unique<Invocation>(*inv);
      // Keeps a sequence inside the boundary so a missed repeat still runs this frame.
      uint64_t seq = ++invokeSeq_;
      // Catch-up, traced: at time 1.0, a repeat due at 0.25 with period 0.25 is re-entered at 0.5,
      // 0.75 and 1.0 with the boundary sequence and runs four times now. The next, due at 1.25,
      // takes a fresh sequence.
      if (due + inv->period <= t.time) seq = boundary > 0 ? boundary : seq;
      invokes_.emplace(std::make_pair(due + inv->period, seq), std::move(again));
    }
    SafeCall(c, m->name.c_str(), [&] {
      std::string why;
      m->call(c, nullptr, 0, why);
    });
  }
}

// ---- coroutines ---------------------------------------------------------------------------

CoroutineHandle Runtime::StartCoroutine(Component* host, Coroutine co, const std::string& name) {
  if (!host || !co) return {};
  if (!host->gameObject()->activeInHierarchy() || host->IsPendingDestroy()) {
    Log::Warning("a coroutine cannot start on an inactive object", host);
    return {};
  }
  auto s = std::make_shared<CoroutineState>();
  s->handle = co.Release();
  s->host = Handle<Component>(host);
  s->name = name;
  s->id = ++coroutineSeq_;
  s->startFrame = t.frameCount;
  coroutines_.push_back(s);
  ResumeCoroutine(s);
  return CoroutineHandle(s);
}

// The child takes the running coroutine's host, so it stops with that host, and keeps a link back
// so that its end can resume the parent. It too runs at once, up to its first wait.
std::shared_ptr<CoroutineState> Runtime::StartChildCoroutine(Coroutine co) {
  if (!co) return nullptr;
  auto s = std::make_shared<CoroutineState>();
  s->handle = co.Release();
  if (runningCoroutine_) {
    s->host = runningCoroutine_->host;
    s->parent = runningCoroutine_;
  }
  s->id = ++coroutineSeq_;
  s->startFrame = t.frameCount;
  coroutines_.push_back(s);
  ResumeCoroutine(s);
  return s;
}

void Runtime::ResumeCoroutine(const std::shared_ptr<CoroutineState>& s) {
  if (s->done || s->stopped || !s->handle) return;
  // Resumes nest, as a coroutine may start another, so the previous one is saved and put back
  // afterwards.
  auto previous = runningCoroutine_;
  runningCoroutine_ = s;
  auto& p = s->handle.promise();
  // The last wait is cleared before the body runs and sets its next one. The frame number is
  // recorded so that frame-based waits are not satisfied again within the same frame.
  p.wait = WaitKind::None;
  p.child.reset();
  p.frame = t.frameCount;
  s->running = true;
  s->handle.resume();
  s->running = false;
  runningCoroutine_ = previous;
  if (p.exception) {
    try {
      std::rethrow_exception(p.exception);
    } catch (const std::exception& e) {
      Log::Error(std::string("coroutine threw: ") + e.what(), s->host.Get());
    } catch (...) {
      Log::Error("coroutine threw an unknown exception", s->host.Get());
    }
    p.exception = nullptr;
    s->done = true;
  }
  if (s->handle && s->handle.done()) s->done = true;
  // A coroutine stopped during its own resume gets its frame freed here, now that nothing is
  // executing in it. Until this point `p` stays valid, because StopCoroutine leaves a running
  // frame alone.
  if (s->done || s->stopped) {
    if (s->handle) s->handle.destroy();
    s->handle = {};
  }
  // A parent waiting on this child goes on in the same step, as a nested call would.
  if (s->done && !s->stopped) {
    std::shared_ptr<CoroutineState> parent = s->parent.lock();
    // While the parent is still running, as when the child finishes in its very first run, it must
    // not be resumed again from here.
    if (parent && parent->handle && !parent->running && !parent->done && !parent->stopped) {
      auto& pp = parent->handle.promise();
      if (pp.wait == WaitKind::Child && pp.child == s) ResumeCoroutine(parent);
    }
  }
}

void Runtime::StopCoroutine(const std::shared_ptr<CoroutineState>& s) {
  if (!s || s->done || s->stopped) return;
  s->stopped = true;
  // The awaited child belongs to the parent's frame and stops with it.
  std::shared_ptr<CoroutineState> child;
  // The child is held before the frame is destroyed, since the link to it lives in that frame's
  // promise.
  if (s->handle) child = s->handle.promise().child;
  // A coroutine on the call stack (one stopping itself or its host, or the parent of such a
  // child) keeps its frame until its resume returns.
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
  if (child) StopCoroutine(child);
}

// A null `name` stops all of the host's coroutines. Only the states are marked; they stay in the
// list until a RunCoroutines pass removes them, so this can be called during such a pass.
void Runtime::StopCoroutines(const Component* host, const std::string* name) {
  for (auto& s : coroutines_) {
    if (s->done || s->stopped) continue;
    Component* h = s->host.Get();
    // Either the pointer or the handle id is enough to match, so a coroutine is still found when
    // its host handle no longer reads live.
    if (h != host && s->host.id() != Handle<Component>(host).id()) continue;
    if (name && s->name != *name) continue;
    StopCoroutine(s);
  }
}

void Runtime::RunCoroutines(WaitKind kind) {
  // The pass runs the coroutines there were when it began; those started meanwhile wait for the
  // next. States leave the list only at the end of a pass, so the first `n` keep their places,
  // but a resume may start coroutines and so move the list: a state is held while it is called.
  const size_t n = coroutines_.size();
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    CoroutineState* s = coroutines_[i].get();
    if (s->done || s->stopped || !s->handle) continue;
    if (!s->host) {
      StopCoroutine(std::shared_ptr<CoroutineState>(coroutines_[i]));
      continue;
    }
    auto& p = s->handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::Seconds:
        // Of a coroutine that last ran in frame 10, the pass of frame 10 tests 10 > 10 and leaves
        // it; frame 11 is the earliest. Seconds compares game time, so it stretches with the time
        // scale, while Realtime asks the clock.
        ready = kind == WaitKind::NextFrame && t.frameCount > p.frame && t.time >= p.until;
        break;
      case WaitKind::Realtime:
        ready = kind == WaitKind::NextFrame && t.frameCount > p.frame && clock_->Now() >= p.until;
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = kind == WaitKind::NextFrame && t.frameCount > p.frame;
        break;
      case WaitKind::FixedUpdate:
        // Has no frame test: the pass runs once per fixed step, so in a frame with three steps
        // such a coroutine can resume three times.
        ready = kind == WaitKind::FixedUpdate;
        break;
      case WaitKind::EndOfFrame:
        ready = kind == WaitKind::EndOfFrame;
        break;
      case WaitKind::Until:
        // Also has no frame test, so a wait begun in Update has its predicate tried in the same
        // frame's pass.
        ready = kind == WaitKind::NextFrame && p.predicate && p.predicate();
        break;
      case WaitKind::Child:
        // Picks up the parents that ResumeCoroutine does not resume directly, such as one whose
        // child was stopped rather than finished.
        ready = kind == WaitKind::NextFrame && (!p.child || p.child->done || p.child->stopped);
        break;
    }
    if (ready) ResumeCoroutine(std::shared_ptr<CoroutineState>(coroutines_[i]));
  }
  coroutines_.erase(
      std::remove_if(coroutines_.begin(), coroutines_.end(), [](auto& s) { return s->done || s->stopped; }),
      coroutines_.end());
}

// ---- the frame ----------------------------------------------------------------------------

void Runtime::Step(FrameStep step) {
  currentStep = step;
  for (EngineModule* m : stepModules_[static_cast<int>(step)]) {
    try {
      m->OnStep(step);
    } catch (const std::exception& e) {
      Log::Error(std::string("engine module threw: ") + e.what());
    }
  }
}

void Runtime::RunFixedSteps() {
  const double fdt = t.fixedDeltaTime;
  t.accumulator += t.deltaTime;
  // With a step of 0.02, 0.01 left over and a delta of 0.035, the accumulator holds 0.045: two
  // steps run and 0.005 remains. The small addition counts a step that rounding left a hair short,
  // and the clamp below removes the tiny negative rest this can leave.
  int steps = static_cast<int>(std::floor(t.accumulator / fdt + 1e-9));
  if (steps <= 0) return;
  t.accumulator -= steps * fdt;
  if (t.accumulator < 0) t.accumulator = 0;
  // During the steps, time and deltaTime carry the fixed values, so callbacks read the same fields
  // in either kind of update. The frame's own values are kept here and restored after the last
  // step.
  t.frameTime = t.time;
  t.frameDelta = t.deltaTime;
  t.inFixed = true;
  for (int i = 0; i < steps; ++i) {
    t.fixedTime += fdt;
    t.time = t.fixedTime;
    t.deltaTime = fdt;
    RunPhase(*fixedList_, kCbFixedUpdate, "FixedUpdate", &Component::FixedUpdate);
    Step(FrameStep::FixedPushTransforms);
    Step(FrameStep::FixedStep2D);
    Step(FrameStep::FixedStep3D);
    Step(FrameStep::FixedWriteBack);
    Step(FrameStep::FixedDispatch2D);
    Step(FrameStep::FixedDispatch3D);
    RunCoroutines(WaitKind::FixedUpdate);
  }
  t.inFixed = false;
  t.time = t.frameTime;
  t.deltaTime = t.frameDelta;
}

// A frame with the game on hold: modules poll, draw and present, but no component callback,
// coroutine, delayed call or destroy runs. Game time and unscaled time stand still, while realtime
// and the frame count go on.
void Runtime::HeldFrame(double real) {
  t.realtime += real;
  t.deltaTime = 0;
  t.unscaledDeltaTime = 0;
  t.frameCount += 1;
  phase = FramePhase::InputPoll;
  Step(FrameStep::InputPoll);
  phase = FramePhase::Gui;
  Step(FrameStep::Held);
  phase = FramePhase::Render;
  Step(FrameStep::Render);
  phase = FramePhase::EndOfFrame;
  Step(FrameStep::EndOfFrame);
  phase = FramePhase::Present;
  Step(FrameStep::Present);
  phase = FramePhase::Idle;
}

void Runtime::Frame() {
  // 1. Clock.
  double real = clock_->NextFrameDelta();
  if (real < 0) real = 0;
  // A hold that ends at this frame's clock (a card shown for its length) lets this frame run the
  // game, so no frame is spent showing neither the card nor the game.
  if (holdGame) {
    phase = FramePhase::Clock;
    Step(FrameStep::HoldCheck);
    phase = FramePhase::Idle;
  }
  if (holdGame) {
    HeldFrame(real);
    return;
  }
  // The requested scale is taken over once per frame, so a callback that changes it affects the
  // next frame and not the rest of this one.
  t.timeScale = t.requestedTimeScale;
  t.unscaledDeltaTime = std::min(real, static_cast<double>(Time::kMaximumDeltaTime));
  // The scale applies before the cap, so a high time scale cannot push a frame's delta over the
  // maximum either. Realtime below adds the uncapped value and may run ahead of unscaledTime after
  // a long frame.
  t.deltaTime = std::min(real * t.timeScale, static_cast<double>(Time::kMaximumDeltaTime));
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtime += real;
  t.frameCount += 1;
  // 2. A pending scene switch.
  phase = FramePhase::SceneSwitch;
  SceneManager::Tick();
  if (pendingSwitch) {
    // Moved out and cleared before the call, so a switch requested from inside this one is kept
    // for the next frame.
    auto sw = std::move(pendingSwitch);
    pendingSwitch = nullptr;
    sw();
  }
  phase = FramePhase::InputPoll;
  Step(FrameStep::InputPoll);
  phase = FramePhase::StartA;
  // Components that a scene switch brought in start here, ahead of their first FixedUpdate.
  StartPoint();
  phase = FramePhase::FixedSteps;
  RunFixedSteps();
  phase = FramePhase::MainThreadQueue;
  MainThread::Drain();
  phase = FramePhase::Interpolate;
  Step(FrameStep::Interpolate);
  phase = FramePhase::StartB;
  // The second start point serves components activated since the first, by fixed steps or queued
  // main-thread work, so they get Update in this frame. One activated during Update waits for the
  // next frame and misses this LateUpdate.
  StartPoint();
  phase = FramePhase::PointerEvents;
  Step(FrameStep::PointerEvents);
  phase = FramePhase::Update;
  RunPhase(*updateList_, kCbUpdate, "Update", &Component::Update);
  phase = FramePhase::DelayedCalls;
  RunInvokes();
  RunDelayedDestroys();
  phase = FramePhase::Coroutines;
  RunCoroutines(WaitKind::NextFrame);
  phase = FramePhase::Tweens;
  Step(FrameStep::Tweens);
  phase = FramePhase::Animators;
  Step(FrameStep::Animators);
  phase = FramePhase::LateUpdate;
  RunPhase(*lateList_, kCbLateUpdate, "LateUpdate", &Component::LateUpdate);
  phase = FramePhase::Particles;
  Step(FrameStep::Particles);
  phase = FramePhase::Gui;
  Step(FrameStep::GuiBegin);
  RunPhase(*guiList_, kCbOnGUI, "OnGUI", &Component::OnGUI);
  Step(FrameStep::GuiEnd);
  phase = FramePhase::DeferredDestroys;
  // Runs before Render, so objects destroyed during the frame's callbacks are gone when drawing
  // begins. The later call takes those requested while rendering or at the end of the frame.
  ProcessDestroyQueue();
  phase = FramePhase::Render;
  Step(FrameStep::Render);
  phase = FramePhase::EndOfFrame;
  RunCoroutines(WaitKind::EndOfFrame);
  Step(FrameStep::EndOfFrame);
  phase = FramePhase::Present;
  ProcessDestroyQueue();
  Step(FrameStep::Present);
  phase = FramePhase::Idle;
}

// `done` is asked before each frame, so it can end the loop with no frame run. A frame that
// requests quitting is finished and counted, and the return value is the number of frames run.
int Runtime::RunFrames(int maxFrames, const std::function<bool()>& done) {
  int n = 0;
  while (n < maxFrames && !quitRequested) {
    if (done && done()) break;
    Frame();
    ++n;
  }
  return n;
}

}  // namespace eng

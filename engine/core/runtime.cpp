#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/object_path.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"

namespace eng {
namespace {
Runtime* g_runtime = nullptr;

bool OrderLess(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationSequence() < b->creationSequence();
}
}  // namespace

// Components that implement one frame callback, kept in order key. Additions made while the list
// runs are merged before its next run; removals leave a null that is compacted afterwards.
struct Runtime::PhaseList {
  std::vector<Component*> items;
  std::vector<Component*> added;
  bool running = false;
  bool hasHoles = false;

  void Add(Component* c) { added.push_back(c); }
  void Remove(Component* c) {
    auto it = std::find(added.begin(), added.end(), c);
    if (it != added.end()) {
      added.erase(it);
      return;
    }
    auto pos = std::lower_bound(items.begin(), items.end(), c, [](Component* x, Component* y) {
      if (!x) return true;  // holes never compare greater; fall back to linear search below
      return OrderLess(x, y);
    });
    if (pos != items.end() && *pos == c) {
      *pos = nullptr;
      hasHoles = true;
      return;
    }
    for (auto& p : items)
      if (p == c) {
        p = nullptr;
        hasHoles = true;
        return;
      }
  }
  void Merge() {
    if (hasHoles) {
      items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
      hasHoles = false;
    }
    if (added.empty()) return;
    std::sort(added.begin(), added.end(), OrderLess);
    std::vector<Component*> merged;
    merged.reserve(items.size() + added.size());
    std::merge(items.begin(), items.end(), added.begin(), added.end(), std::back_inserter(merged), OrderLess);
    items.swap(merged);
    added.clear();
  }
};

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

Runtime& Runtime::Create(const RuntimeOptions& options, std::unique_ptr<Clock> clock) {
  if (g_runtime) Destroy();
  if (!clock) clock = std::make_unique<TestClock>();
  g_runtime = new Runtime(options, std::move(clock));
  // Modules are created after the runtime is reachable, so their constructors may use it.
  auto entries = ModuleRegistry::Entries();
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.priority < b.priority; });
  for (auto& e : entries) g_runtime->modules_.push_back(e.factory());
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

Runtime::~Runtime() {
  destroying_ = true;
  SceneManager::Reset();
  // Deactivate and destroy everything so components see OnDisable and OnDestroy.
  std::vector<GameObject*> roots;
  for (auto& s : scenes_)
    for (GameObject* g : s->roots) roots.push_back(g);
  for (GameObject* g : persistent_.roots) roots.push_back(g);
  for (GameObject* g : roots) DestroyObjectTree(g);
  coroutines_.clear();
  invokes_.clear();
  for (auto& m : modules_) m->OnShutdown();
  modules_.clear();
  objects_.clear();
  MainThread::Clear();
}

Scene* Runtime::CreateScene(const std::string& name, const std::string& path, int buildIndex) {
  auto s = std::make_unique<Scene>();
  s->name = name;
  s->path = path;
  s->buildIndex = buildIndex;
  s->isLoaded = true;
  scenes_.push_back(std::move(s));
  return scenes_.back().get();
}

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
    if (!it->second->target) it = invokes_.erase(it);
    else ++it;
  }
  for (auto& m : modules_) m->OnSceneSwitched();
}

// ---- objects ------------------------------------------------------------------------------

GameObject* Runtime::NewObject(const std::string& name, Scene* scene) {
  auto* g = new GameObject(name);
  Adopt(g);
  AddRoot(g, scene ? scene : activeScene_);
  return g;
}

void Runtime::Adopt(GameObject* object) { objects_.emplace_back(object); }

void Runtime::RemoveRoot(GameObject* g) {
  Scene* s = g->scene_;
  if (!s) return;
  auto& r = s->roots;
  r.erase(std::remove(r.begin(), r.end(), g), r.end());
  g->scene_ = nullptr;
}

void Runtime::AddRoot(GameObject* g, Scene* scene, int index) {
  if (!scene) scene = activeScene_ ? activeScene_ : &persistent_;
  g->scene_ = scene;
  if (index < 0 || index >= static_cast<int>(scene->roots.size())) scene->roots.push_back(g);
  else scene->roots.insert(scene->roots.begin() + index, g);
}

void Runtime::ForEachObject(const std::function<void(GameObject*)>& fn) {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (auto& o : objects_)
    if (o && !o->IsPendingDestroy()) all.push_back(o.get());
  for (GameObject* g : all) fn(g);
}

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

void Runtime::SafeCall(Component* c, const char* callback, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(c->GetClass().name) + "." + callback + " threw: " + e.what(), c);
  } catch (...) {
    Log::Error(std::string(c->GetClass().name) + "." + callback + " threw an unknown exception", c);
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
  auto it = std::find(startQueue_.begin(), startQueue_.end(), c);
  if (it != startQueue_.end()) *it = nullptr;
}

void Runtime::ComponentAdded(Component* c) {
  c->creationSeq_ = NextCreationSequence();
  c->executionOrder_ = c->GetClass().order;
  AddToPhaseLists(c);
  GameObject* g = c->gameObject_;
  if (g->activeInHierarchy_ && !g->constructing_) {
    std::vector<GameObject*> none;
    // A single-component activation batch.
    SafeCall(c, "Awake", [&] {
      c->awoken_ = true;
      c->Awake();
    });
    if (g->activeInHierarchy_ && !c->pendingDestroy_ && c->IsEnabledSelf() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.push_back(c);
    }
  }
}

void Runtime::RefreshActivation(GameObject* object) {
  Transform* parent = object->transform_->parent();
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  bool shouldBe = object->activeSelf_ && parentActive && !object->constructing_;
  if (shouldBe == object->activeInHierarchy_) return;
  if (shouldBe) {
    std::vector<GameObject*> batch;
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

void Runtime::ActivateBatch(std::vector<GameObject*>& objects) {
  std::vector<Component*> comps;
  for (GameObject* g : objects)
    for (auto& c : g->components_)
      if (!c->destroyed_ && !c->pendingDestroy_) comps.push_back(c.get());
  std::stable_sort(comps.begin(), comps.end(), OrderLess);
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
      if (!h || !g->activeInHierarchy_ || g->pendingDestroy_ || c->pendingDestroy_) continue;
    }
    if (c->IsEnabledSelf() && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (h && !c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.push_back(c);
    }
  }
}

void Runtime::DeactivateSubtree(GameObject* root) {
  std::vector<GameObject*> changed;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    if (!g->activeInHierarchy_) return;
    g->activeInHierarchy_ = false;
    changed.push_back(g);
    for (Transform* ch : g->transform_->children()) collect(ch->gameObject());
  };
  collect(root);
  for (GameObject* g : changed) {
    std::vector<Component*> comps;
    for (auto& c : g->components_) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(), OrderLess);
    for (Component* c : comps) {
      StopCoroutines(c, nullptr);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
}

void Runtime::BehaviourEnabledChanged(Component* c, bool enabled) {
  GameObject* g = c->gameObject_;
  if (!g->activeInHierarchy_ || c->pendingDestroy_) return;
  if (enabled) {
    if (!c->awoken_) {
      c->awoken_ = true;
      SafeCall(c, "Awake", [&] { c->Awake(); });
    }
    if (!c->enabledCalled_) {
      c->enabledCalled_ = true;
      SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      startQueue_.push_back(c);
    }
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void Runtime::StartPoint() {
  // Starts may add components (and so more Starts); those run at this point too.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    if (c->started_ || c->pendingDestroy_) {
      c->inStartQueue_ = false;
      startQueue_[i] = nullptr;
      continue;
    }
    if (!c->IsActiveAndEnabled()) continue;  // waits in the queue for a later point
    c->started_ = true;
    c->inStartQueue_ = false;
    startQueue_[i] = nullptr;
    SafeCall(c, "Start", [&] { c->Start(); });
  }
  startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
}

void Runtime::RunPhase(PhaseList& list, uint32_t, const char* name, void (Component::*cb)()) {
  list.Merge();
  list.running = true;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c || !c->started_ || c->pendingDestroy_ || !c->IsEnabledSelf() || !c->gameObject_->activeInHierarchy_)
      continue;
    try {
      (c->*cb)();
    } catch (const std::exception& e) {
      Log::Error(std::string(c->GetClass().name) + "." + name + " threw: " + e.what(), c);
    } catch (...) {
      Log::Error(std::string(c->GetClass().name) + "." + name + " threw an unknown exception", c);
    }
  }
  list.running = false;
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

void Runtime::DestroyNow(Object* object) {
  if (!object) return;
  MarkPendingDestroy(object);
  if (auto* g = dynamic_cast<GameObject*>(object)) DestroyObjectTree(g);
  else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
}

void Runtime::ProcessDestroyQueue() {
  // Destroys requested by OnDestroy callbacks run in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i].Get();
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) DestroyObjectTree(g);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponent(c);
  }
  destroyQueue_.clear();
}

void Runtime::DestroyComponent(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  StopCoroutines(c, nullptr);
  CancelInvokes(c, nullptr);
  RemoveFromPhaseLists(c);
  GameObject* g = c->gameObject_;
  auto& comps = g->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      std::unique_ptr<Component> dying = std::move(*it);
      comps.erase(it);
      break;
    }
}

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
    std::vector<Component*> comps;
    for (auto& c : g->components_) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(), OrderLess);
    for (Component* c : comps) {
      c->pendingDestroy_ = true;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  if (!Handle<GameObject>(root)) return;
  // Detach the subtree, then delete its objects deepest first.
  if (root->transform_->parent()) root->transform_->Detach();
  else RemoveRoot(root);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (GameObject* g = it->Get()) DeleteObject(g);
}

void Runtime::DeleteObject(GameObject* g) {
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
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].get() == g) {
      std::unique_ptr<GameObject> dying = std::move(objects_[i]);
      objects_[i] = std::move(objects_.back());
      objects_.pop_back();
      dying.reset();
      return;
    }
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

void Runtime::CancelInvokes(const Component* target, const std::string* method) {
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    Component* c = it->second->target.Get();
    bool match = (!c || c == target) && (!method || it->second->method->name == *method);
    if (match && (c == target || !c)) it = invokes_.erase(it);
    else ++it;
  }
}

bool Runtime::HasInvokes(const Component* target, const std::string* method) const {
  for (auto& [key, inv] : invokes_)
    if (inv->target.Get() == target && (!method || inv->method->name == *method)) return true;
  return false;
}

void Runtime::RunInvokes() {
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
    if (inv->repeat) {
      auto again = std::make_unique<Invocation>(*inv);
      // Keeps a sequence inside the boundary so a missed repeat still runs this frame.
      uint64_t seq = ++invokeSeq_;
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

std::shared_ptr<CoroutineState> Runtime::StartChildCoroutine(Coroutine co) {
  auto s = std::make_shared<CoroutineState>();
  s->handle = co.Release();
  if (runningCoroutine_) s->host = runningCoroutine_->host;
  s->id = ++coroutineSeq_;
  s->startFrame = t.frameCount;
  coroutines_.push_back(s);
  ResumeCoroutine(s);
  return s;
}

void Runtime::ResumeCoroutine(const std::shared_ptr<CoroutineState>& s) {
  if (s->done || s->stopped || !s->handle) return;
  auto previous = runningCoroutine_;
  runningCoroutine_ = s;
  auto& p = s->handle.promise();
  p.wait = WaitKind::None;
  p.frame = t.frameCount;
  s->handle.resume();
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
  if (s->handle.done()) s->done = true;
  if (s->done || s->stopped) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Runtime::StopCoroutine(const std::shared_ptr<CoroutineState>& s) {
  if (!s || s->done || s->stopped) return;
  s->stopped = true;
  // A coroutine that stops itself (or its host) is still on the stack; its frame goes when the
  // resume returns.
  bool running = false;
  for (auto r = runningCoroutine_; r; r = nullptr)
    if (r == s) running = true;
  if (!running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void Runtime::StopCoroutines(const Component* host, const std::string* name) {
  for (auto& s : coroutines_) {
    if (s->done || s->stopped) continue;
    Component* h = s->host.Get();
    if (h != host && s->host.id() != Handle<Component>(host).id()) continue;
    if (name && s->name != *name) continue;
    StopCoroutine(s);
  }
}

void Runtime::RunCoroutines(WaitKind kind) {
  if (coroutines_.empty()) return;
  std::vector<std::shared_ptr<CoroutineState>> snapshot = coroutines_;
  for (auto& s : snapshot) {
    if (s->done || s->stopped || !s->handle) continue;
    if (!s->host) {
      StopCoroutine(s);
      continue;
    }
    auto& p = s->handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::Seconds: ready = kind == WaitKind::NextFrame && t.frameCount > p.frame && t.time >= p.until; break;
      case WaitKind::Realtime: ready = kind == WaitKind::NextFrame && t.frameCount > p.frame && clock_->Now() >= p.until; break;
      case WaitKind::NextFrame:
      case WaitKind::None: ready = kind == WaitKind::NextFrame && t.frameCount > p.frame; break;
      case WaitKind::FixedUpdate: ready = kind == WaitKind::FixedUpdate; break;
      case WaitKind::EndOfFrame: ready = kind == WaitKind::EndOfFrame; break;
      case WaitKind::Until: ready = kind == WaitKind::NextFrame && p.predicate && p.predicate(); break;
      case WaitKind::Child: ready = kind == WaitKind::NextFrame && (!p.child || p.child->done || p.child->stopped); break;
    }
    if (ready) ResumeCoroutine(s);
  }
  coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                   [](auto& s) { return s->done || s->stopped; }),
                    coroutines_.end());
}

// ---- the frame ----------------------------------------------------------------------------

void Runtime::Step(FrameStep step) {
  currentStep = step;
  for (auto& m : modules_) {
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
  int steps = static_cast<int>(std::floor(t.accumulator / fdt + 1e-9));
  if (steps <= 0) return;
  t.accumulator -= steps * fdt;
  if (t.accumulator < 0) t.accumulator = 0;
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

void Runtime::Frame() {
  // 1. Clock.
  double real = clock_->NextFrameDelta();
  if (real < 0) real = 0;
  t.timeScale = t.requestedTimeScale;
  t.unscaledDeltaTime = std::min(real, static_cast<double>(Time::kMaximumDeltaTime));
  t.deltaTime = std::min(real * t.timeScale, static_cast<double>(Time::kMaximumDeltaTime));
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtime += real;
  t.frameCount += 1;
  // 2. A pending scene switch.
  phase = 2;
  SceneManager::Tick();
  if (pendingSwitch) {
    auto sw = std::move(pendingSwitch);
    pendingSwitch = nullptr;
    sw();
  }
  phase = 3;
  Step(FrameStep::InputPoll);
  phase = 4;
  StartPoint();
  phase = 5;
  RunFixedSteps();
  phase = 6;
  MainThread::Drain();
  phase = 7;
  Step(FrameStep::Interpolate);
  phase = 8;
  StartPoint();
  phase = 9;
  Step(FrameStep::PointerEvents);
  phase = 10;
  RunPhase(*updateList_, kCbUpdate, "Update", &Component::Update);
  phase = 11;
  RunInvokes();
  RunDelayedDestroys();
  phase = 12;
  RunCoroutines(WaitKind::NextFrame);
  phase = 13;
  Step(FrameStep::Tweens);
  phase = 14;
  Step(FrameStep::Animators);
  phase = 15;
  RunPhase(*lateList_, kCbLateUpdate, "LateUpdate", &Component::LateUpdate);
  phase = 16;
  Step(FrameStep::Particles);
  phase = 17;
  Step(FrameStep::GuiBegin);
  RunPhase(*guiList_, kCbOnGUI, "OnGUI", &Component::OnGUI);
  Step(FrameStep::GuiEnd);
  phase = 18;
  ProcessDestroyQueue();
  phase = 19;
  Step(FrameStep::Render);
  phase = 20;
  RunCoroutines(WaitKind::EndOfFrame);
  Step(FrameStep::EndOfFrame);
  phase = 21;
  ProcessDestroyQueue();
  Step(FrameStep::Present);
  phase = 0;
}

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

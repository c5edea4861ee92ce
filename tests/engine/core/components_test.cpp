// Components and objects: adding, searching, destroying (timing and callbacks, including
// destroys made from inside destroy callbacks), the main-thread queue and quitting.
#include <stdexcept>
#include <thread>

#include "core_test_support.h"
#include "engine/core/application.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

// Notes each callback in the shared trace and then runs an optional hook, through which a test can
// destroy things from inside the callback.
class CompBase : public MonoBehaviour {
 public:
  void OnEnable() override { Note(Who() + " OnEnable"); }
  void OnDisable() override {
    // The note comes before the hook, so callbacks set off by a nested destroy appear after the
    // one that caused them.
    Note(Who() + " OnDisable");
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    Note(Who() + " OnDestroy");
    if (onDestroy) onDestroy();
  }
  void OnApplicationQuit() override { Note(Who() + " OnApplicationQuit"); }
  // Gives "object:Class@step", for example "g:CompA@18"; step 0 means the callback ran outside a
  // frame. It reads the object, which must therefore still be reachable in OnDestroy.
  std::string Who() const {
    return gameObject()->name + ":" + GetClass().name + "@" + std::to_string(Runtime::Get().phase);
  }
  std::function<void()> onDisable, onDestroy;
};
class CompA : public CompBase {
  ENG_COMPONENT(CompA)
};
class CompB : public CompBase {
  ENG_COMPONENT(CompB)
};
class CompOnly : public MonoBehaviour {
  ENG_COMPONENT(CompOnly)
};
// MonoBehaviour is named as the base although the C++ base is CompBase, which has no registration.
// Searches for CompBase still match because they follow the C++ type.
ENG_CLASS(CompA, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(CompB, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(CompOnly, eng::MonoBehaviour)
ENG_SINGLE()
ENG_END()
// Execution orders on either side of the default 0 of CompA and CompB.
class CompLate : public CompBase {
  ENG_COMPONENT(CompLate)
};
class CompEarly : public CompBase {
  ENG_COMPONENT(CompEarly)
};
// Lower orders come first: CompEarly at -10, then CompA and CompB at 0, then CompLate at 10.
ENG_CLASS(CompLate, eng::MonoBehaviour)
ENG_ORDER(10)
ENG_END()
ENG_CLASS(CompEarly, eng::MonoBehaviour)
ENG_ORDER(-10)
ENG_END()

class ComponentsTest : public coretest::RuntimeTest {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
  }
};

TEST_F(ComponentsTest, SinglePerObjectClassesRefuseASecondInstance) {
  GameObject* g = Make("g");
  auto* first = g->AddComponent<CompOnly>();
  ASSERT_NE(first, nullptr);
  LogCapture log;
  // The refusal is a null result plus one warning that names the class, so callers of AddComponent
  // on such a class must check what they get.
  EXPECT_EQ(g->AddComponent<CompOnly>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "CompOnly"), 1);
  EXPECT_EQ(g->GetOrAddComponent<CompOnly>(), first);
  EXPECT_EQ(g->GetComponents<CompOnly>().size(), 1u);
  EXPECT_EQ(g->AddComponent(Transform::StaticClass()), nullptr) << "a second transform is refused too";
}

TEST_F(ComponentsTest, SearchesTable) {
  // root(A) / on(B) / off[inactive](A, B) / offKid(B); on / leaf(A, disabled); other(B) tagged Player.
  GameObject* root = Make("root");
  GameObject* on = Make("on", root);
  GameObject* off = Make("off", root);
  GameObject* offKid = Make("offKid", off);
  GameObject* leaf = Make("leaf", on);
  GameObject* other = Make("other");
  root->AddComponent<CompA>();
  on->AddComponent<CompB>();
  off->AddComponent<CompA>();
  off->AddComponent<CompB>();
  offKid->AddComponent<CompB>();
  // Disabling the component leaves its object active. The searches below go by the object's state,
  // so leaf is still found.
  leaf->AddComponent<CompA>()->SetEnabled(false);
  other->AddComponent<CompB>();
  other->tag = "Player";
  // Deactivated after everything is attached. offKid keeps its own active flag but counts as
  // inactive through its parent.
  off->SetActive(false);
  // Turns results into object names in the order found, so the comparisons check the order as well
  // as the content.
  auto names = [](const auto& comps) {
    std::vector<std::string> out;
    for (auto* c : comps) out.push_back(c->gameObject()->name);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(root->GetComponentsInChildren<CompB>()), (V{"on"}));
  EXPECT_EQ(names(root->GetComponentsInChildren<CompB>(true)), (V{"on", "off", "offKid"}));
  EXPECT_EQ(names(root->GetComponentsInChildren<CompBase>()), (V{"root", "on", "leaf"})) << "base classes match";
  EXPECT_EQ(root->GetComponentInChildren<CompB>()->gameObject(), on);
  EXPECT_EQ(off->GetComponentInChildren<CompB>(), nullptr) << "an inactive object is skipped with its subtree";
  EXPECT_EQ(off->GetComponentInChildren<CompB>(true)->gameObject(), off);
  // leaf has only a CompA, so the search climbs to its parent.
  EXPECT_EQ(leaf->GetComponentInParent<CompB>()->gameObject(), on);
  EXPECT_EQ(offKid->GetComponentInParent<CompA>()->gameObject(), root) << "inactive ancestors are skipped";
  EXPECT_EQ(offKid->GetComponentInParent<CompA>(true)->gameObject(), off);
  EXPECT_NE(leaf->GetComponent<CompA>(), nullptr) << "GetComponent includes disabled components";
  EXPECT_EQ(names(root->GetComponents<CompBase>()), (V{"root"}));

  EXPECT_EQ(GameObject::Find("offKid"), nullptr);
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
  EXPECT_EQ(GameObject::FindWithTag("Player"), other);
  // The three are root, on and leaf: other carries the Player tag, and off and offKid are
  // inactive.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u) << "active objects only";
  EXPECT_EQ(names(FindObjectsOfType<CompB>()), (V{"on", "other"}));
  EXPECT_EQ(FindObjectOfType<CompA>()->gameObject(), root);

  LogCapture log;
  // An unknown tag compares as false and logs a warning, whereas a known one that matches logs
  // nothing under that name.
  EXPECT_FALSE(other->CompareTag("Nonexistent"));
  EXPECT_TRUE(other->CompareTag("Player"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Nonexistent"), 1);
}

TEST_F(ComponentsTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* g = Make("g");
  auto* a = g->AddComponent<CompA>();
  g->AddComponent<CompB>();
  // Adding the components has already noted OnEnable; clearing leaves just the callbacks of the
  // destroy.
  Trace().clear();
  Object::Destroy(a);
  EXPECT_TRUE(a->IsPendingDestroy());
  EXPECT_EQ(g->GetComponent<CompA>(), a) << "still there until step 18";
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"g:CompA@18 OnDisable", "g:CompA@18 OnDestroy"}));
  EXPECT_EQ(g->GetComponent<CompA>(), nullptr);
  EXPECT_NE(g->GetComponent<CompB>(), nullptr);
  LogCapture log;
  // An object cannot lose its transform: the request is refused with a warning, and the transform
  // still works a frame later.
  Object::Destroy(g->transform());
  EXPECT_EQ(log.Count(LogLevel::Warning, "Transform"), 1);
  Frames(1);
  EXPECT_EQ(g->transform()->gameObject(), g);
}

TEST_F(ComponentsTest, OnDestroyOnlyAfterAwakeAndOnDisableOnlyWhenEnabled) {
  GameObject* never = Make("never");
  // Deactivating before the add keeps Awake from running, so the destroy later owes this component
  // no callback at all.
  never->SetActive(false);
  never->AddComponent<CompA>();  // never awoken
  GameObject* dis = Make("dis");
  // This one was awake and enabled before being disabled, so OnDisable has already run. The
  // destroy adds OnDestroy but does not repeat OnDisable.
  dis->AddComponent<CompA>()->SetEnabled(false);
  Trace().clear();
  Object::Destroy(never);
  Object::Destroy(dis);
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"dis:CompA@18 OnDestroy"}));
}

TEST_F(ComponentsTest, DestroysRequestedAfterStep18RunAtStep21) {
  GameObject* g = Make("late");
  g->AddComponent<CompA>();
  Handle<GameObject> h = g;
  Trace().clear();
  coretest::StepHook() = [&](FrameStep s) {
    // Render comes after the destroys of step 18, so this request is left for the second round at
    // step 21. The handle test keeps the hook from passing on an object that is gone.
    if (s == FrameStep::Render && h) Object::Destroy(h.Get());
  };
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"late:CompA@21 OnDisable", "late:CompA@21 OnDestroy"}));
  EXPECT_FALSE(h);
}

TEST_F(ComponentsTest, DestroyImmediateOfASiblingFromDisableAndDestroyCallbacks) {
  // Each row: a callback of A destroys its sibling B at once, while the engine walks the object.
  struct Row {
    const char* name;
    bool fromDisable;
    std::function<void(GameObject*)> trigger;
    std::vector<std::string> expected;
  };
  // In the first row B gets OnDisable from its own destroy, and the deactivation must not send it
  // again. In the second, A's OnDestroy is noted first and B's whole teardown follows from inside
  // it.
  const Row rows[] = {
      {"from OnDisable during a deactivation",
       true,
       [](GameObject* g) { g->SetActive(false); },
       {"g:CompA@0 OnDisable", "g:CompB@0 OnDisable", "g:CompB@0 OnDestroy"}},
      {"from OnDestroy during a destroy",
       false,
       [](GameObject* g) { Object::DestroyImmediate(g); },
       {"g:CompA@0 OnDisable", "g:CompA@0 OnDestroy", "g:CompB@0 OnDisable", "g:CompB@0 OnDestroy"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row gets its own runtime, so nothing from the row before can add to the trace.
    Runtime::Create(RuntimeOptions{});
    GameObject* g = Make("g");
    auto* a = g->AddComponent<CompA>();
    auto* b = g->AddComponent<CompB>();
    Handle<CompB> hb = b;
    // The handle is captured by value because the lambda is stored in A; its test makes a second
    // run of the callback do nothing.
    auto kill = [hb] {
      if (hb) Object::DestroyImmediate(hb.Get());
    };
    if (r.fromDisable)
      a->onDisable = kill;
    else
      a->onDestroy = kill;
    Trace().clear();
    r.trigger(g);
    EXPECT_EQ(Trace(), r.expected);
    EXPECT_FALSE(hb);
    // A frame after the nested destroy gives the runtime the chance to trip over anything that
    // still refers to B.
    Frames(1);
  }
}

class CompSelfDestroying : public MonoBehaviour {
  ENG_COMPONENT(CompSelfDestroying)
 public:
  // One flag for all instances, because Awake runs inside AddComponent, before the test has a
  // pointer through which it could set a field.
  static bool& InAwake() {
    static bool on = false;
    return on;
  }
  void Awake() override {
    if (InAwake()) Object::DestroyImmediate(gameObject());
  }
  void Update() override {
    // `this` is gone after this call, so the throw below uses no member. The runtime has to keep
    // the loop going and name the class in the log without the object.
    Object::DestroyImmediate(gameObject());
    throw std::runtime_error("after destroying itself");
  }
};
ENG_CLASS(CompSelfDestroying, eng::MonoBehaviour)
ENG_END()

TEST_F(ComponentsTest, CallbacksThatDestroyTheirOwnObjectAtOnce) {
  GameObject* g = Make("thrower");
  g->AddComponent<CompSelfDestroying>();
  Handle<GameObject> h = g;
  LogCapture log;
  // Two frames but one logged error: Update must not be called again in the second.
  Frames(2);
  EXPECT_FALSE(h);
  EXPECT_EQ(log.Count(LogLevel::Error, "after destroying itself"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "CompSelfDestroying.Update"), 1);

  CompSelfDestroying::InAwake() = true;
  GameObject* a = Make("awake");
  Handle<GameObject> ha = a;
  EXPECT_EQ(a->AddComponent<CompSelfDestroying>(), nullptr) << "the add reports the component is already gone";
  // The flag is static and outlives the test, so it has to be switched off again.
  CompSelfDestroying::InAwake() = false;
  EXPECT_FALSE(ha);
  Frames(1);
}

TEST_F(ComponentsTest, TheMainThreadQueueDrainsAtStep6InPostingOrder) {
  std::vector<std::string> order;
  // The worker only posts; the lambdas that write to `order` run later on the main thread, so the
  // vector needs no lock.
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      MainThread::Post(
          [&order, i] { order.push_back("w" + std::to_string(i) + "@" + std::to_string(Runtime::Get().phase)); });
  });
  // Joining before the next post fixes the order of the queue: w0, w1, w2, then main.
  worker.join();
  MainThread::Post([&] {
    order.push_back("main@" + std::to_string(Runtime::Get().phase));
    // A task posted during the drain waits for the next frame, so tasks that post themselves again
    // cannot hold up the frame for good.
    MainThread::Post([&] { order.push_back("posted while draining@" + std::to_string(Runtime::Get().t.frameCount)); });
  });
  EXPECT_EQ(MainThread::Pending(), 4u);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"w0@6", "w1@6", "w2@6", "main@6"}));
  Frames(1);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.back(), "posted while draining@2");
}

TEST_F(ComponentsTest, QuitCallsOnApplicationQuitAndEndsTheLoop) {
  GameObject* g = Make("g");
  g->AddComponent<CompA>();
  Trace().clear();
  coretest::StepHook() = [&](FrameStep s) {
    // Quitting in the middle of frame 3 still counts that frame, so RunFrames returns 3 of the 100
    // asked for.
    if (s == FrameStep::Render && rt().t.frameCount == 3) Application::Quit();
  };
  EXPECT_EQ(rt().RunFrames(100), 3);
  EXPECT_TRUE(rt().quitRequested);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"g:CompA@19 OnApplicationQuit"}));
}

TEST_F(ComponentsTest, QuitCallbacksOfOneObjectFollowTheOrderKey) {
  // Added against the order key: the execution order decides, then the order of adding.
  GameObject* g = Make("g");
  g->AddComponent<CompLate>();
  g->AddComponent<CompA>();
  g->AddComponent<CompEarly>();
  g->AddComponent<CompB>();
  Make("h")->AddComponent<CompLate>();
  Trace().clear();
  // Called outside a frame, Quit runs the callbacks before it returns, which is why every entry
  // shows step 0.
  Application::Quit();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"g:CompEarly@0 OnApplicationQuit", "g:CompA@0 OnApplicationQuit",
                                               "g:CompB@0 OnApplicationQuit", "g:CompLate@0 OnApplicationQuit",
                                               "h:CompLate@0 OnApplicationQuit"}));
}

}  // namespace

TEST_F(ComponentsTest, ComponentsInOrderKeyListsByExecutionOrderThenAddingForAnyCount) {
  // Small and large objects are sorted by different means; both must give the order key.
  for (int count : {1, 5, 15, 16, 17, 40}) {
    GameObject* g = Make("many" + std::to_string(count));
    // The transform has the default order and came first.
    std::vector<Component*> early, middle = {g->transform()}, late;
    // Deals the classes out in turn against their order. A count of 5 puts i = 0, 3 in late, 1, 4
    // in middle and 2 in early, so the expected list is 2, transform, 1, 4, 0, 3.
    for (int i = 0; i < count; ++i) {
      if (i % 3 == 0) late.push_back(g->AddComponent<CompLate>());
      if (i % 3 == 1) middle.push_back(g->AddComponent<CompA>());
      if (i % 3 == 2) early.push_back(g->AddComponent<CompEarly>());
    }
    std::vector<Component*> expected;
    for (auto* part : {&early, &middle, &late}) expected.insert(expected.end(), part->begin(), part->end());
    // Starts with three empty handles; if the call appended to them, `got` would begin with three
    // null pointers.
    std::vector<Handle<Component>> kept(3);  // refilled, not appended to
    Runtime::ComponentsInOrderKey(g, kept);
    std::vector<Component*> got, byValue;
    for (auto& h : kept) got.push_back(h.Get());
    // The overload that returns a new vector must agree with the one that fills an existing
    // vector.
    for (auto& h : Runtime::ComponentsInOrderKey(g)) byValue.push_back(h.Get());
    EXPECT_EQ(got, expected) << count;
    EXPECT_EQ(byValue, expected) << count;
  }
}

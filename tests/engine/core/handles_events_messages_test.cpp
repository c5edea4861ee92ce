// Handles (liveness, slot reuse, dead access at the callback boundary), events and messages.
#include <stdexcept>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

// The notes on both sides of the dereference show where Update was cut short: a dead target leaves
// "before" as the last note.
class HandleUser : public MonoBehaviour {
  ENG_COMPONENT(HandleUser)
 public:
  Handle<GameObject> target;
  void Update() override {
    Note(name + " before");
    Note(name + " reads " + target->name);  // throws once the target is gone
    Note(name + " after");
  }
};
// Inherits Update, but its order of 1 makes it run after HandleUser, so the trace shows whether a
// failure there stops later callbacks.
class HandleUserLate : public HandleUser {
  ENG_COMPONENT(HandleUserLate)
};
ENG_CLASS(HandleUser, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(HandleUserLate, eng::MonoBehaviour)
ENG_ORDER(1)
ENG_END()

class HandleTest : public coretest::RuntimeTest {};

// Destroy only marks the object. The object itself goes at step 18, between GuiEnd (step 17) and
// Render (step 19), which is why those two steps are sampled.
TEST_F(HandleTest, LiveUntilStep18ThenNullAndNeverRevived) {
  GameObject* g = GameObject::Create("doomed");
  Handle<GameObject> h = g;
  Handle<Transform> t = g->transform();
  // Kept while the object is alive, to compare with the id of the object that takes over the slot.
  uint32_t slot = h.id();
  std::vector<std::string> seen;
  coretest::StepHook() = [&](FrameStep s) {
    if (s == FrameStep::GuiEnd || s == FrameStep::Render)
      seen.push_back(std::string(coretest::StepName(s)) + (h ? " live" : " null"));
  };
  Object::Destroy(g);
  EXPECT_TRUE(h);
  EXPECT_TRUE(h->IsPendingDestroy());
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"GuiEnd live", "Render null"}));
  EXPECT_FALSE(t) << "handles of the object's components go too";
  EXPECT_TRUE(h == nullptr);
  // The slot is reused by the next object; the old handle stays null.
  GameObject* next = GameObject::Create("next");
  Handle<GameObject> nh = next;
  // Both handles now carry the same id, yet they must not compare equal: the id alone does not
  // tell which object a handle was made for.
  EXPECT_EQ(nh.id(), slot);
  EXPECT_FALSE(h);
  EXPECT_FALSE(h == nh);
  EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(HandleTest, ConversionToABaseKeepsIdentity) {
  GameObject* g = GameObject::Create("g");
  auto* u = g->AddComponent<HandleUser>();
  Handle<HandleUser> hu = u;
  Handle<Component> hc = hu;
  Handle<Object> ho = hc;
  EXPECT_TRUE(hc == hu);
  EXPECT_EQ(ho.Get(), static_cast<Object*>(u));
  // Both are components of the same game object, so equality is about the component and not its
  // owner.
  EXPECT_FALSE(Handle<Component>(g->transform()) == hc);
  Handle<Object> empty;
  EXPECT_FALSE(empty);
  // The arrow on an empty handle throws instead of reaching through a null pointer.
  EXPECT_THROW((void)empty->name, DeadHandle);
}

TEST_F(HandleTest, ADeadArrowAbandonsOnlyThatCallback) {
  GameObject* target = GameObject::Create("target");
  GameObject* g = GameObject::Create("users");
  auto* early = g->AddComponent<HandleUser>();
  auto* late = g->AddComponent<HandleUserLate>();
  // This names the component only. The game object stays "users", which is what the late component
  // reads through its target.
  early->name = "early";
  late->name = "late";
  early->target = target;
  late->target = g;
  // Both targets are alive in this frame. Its notes are cleared below, so that the trace holds
  // just the frame with the dead target.
  Frames(1);
  // Immediate, because Destroy would keep the target alive until step 18 and the next Update would
  // still read its name.
  Object::DestroyImmediate(target);
  Trace().clear();
  LogCapture log;
  Frames(1);
  // The early component stops after "before": target->name throws while the text is being built,
  // so its second Note is never called. The late one runs to its end.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"early before", "late before", "late reads users", "late after"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "HandleUser.Update"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "/users"), 1) << "the log line names the object";
}

// ---- events -----------------------------------------------------------------------------------

class EventListener : public MonoBehaviour {
  ENG_COMPONENT(EventListener)
 public:
  void OnValue(int v) { Note(name + " got " + std::to_string(v)); }
};
ENG_CLASS(EventListener, eng::MonoBehaviour)
ENG_END()

class EventTest : public coretest::RuntimeTest {};

TEST_F(EventTest, ARaiseRunsASnapshot) {
  Event<int> e;
  // The first handler captures second by reference, as that id is known only once the second
  // handler has been added, after the first.
  int second = 0, added = 0;
  e.Add([&](int v) {
    Note("first " + std::to_string(v));
    if (v == 1) {
      e.Remove(second);  // still runs in this raise
      added = e.Add([](int w) { Note("added " + std::to_string(w)); });
    }
  });
  second = e.Add([](int v) { Note("second " + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  // Raise(1) still runs the removed handler and not the one just added. Both changes show in
  // Raise(2), where "second" is gone and "added" has come in.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"first 1", "second 1", "first 2", "added 2"}));
  EXPECT_NE(added, 0);
  EXPECT_EQ(e.Count(), 2u);
}

TEST_F(EventTest, HandlersOfDestroyedComponentsAreDroppedAndExceptionsLogged) {
  Event<int> e;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* la = a->AddComponent<EventListener>();
  auto* lb = b->AddComponent<EventListener>();
  la->name = "la";
  lb->name = "lb";
  e.Add(Handle<EventListener>(la), &EventListener::OnValue);
  // Placed between the two listeners, so that "lb got 7" proves the raise goes on after a handler
  // throws.
  e.Add([](int) { throw std::runtime_error("handler failure"); });
  e.Add(Handle<EventListener>(lb), &EventListener::OnValue);
  Object::Destroy(a);
  // The frame carries out the pending destroy; without it the listener on a would still be alive
  // at the raise.
  Frames(1);
  LogCapture log;
  e.Raise(7);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"lb got 7"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "handler failure"), 1);
  // The two left are the throwing handler, which stays registered, and the one of lb.
  EXPECT_EQ(e.Count(), 2u) << "the destroyed listener's handler is dropped";
}

// ---- messages ---------------------------------------------------------------------------------

class MsgBase : public MonoBehaviour {
 public:
  void Ping() { Note(Who() + " Ping"); }
  void Take(int v) { Note(Who() + " Take " + std::to_string(v)); }
  void Named(std::string s) { Note(Who() + " Named " + s); }

 private:
  // The order key tells apart receivers on one object: "mid/-1" is its MsgEarly and "mid/5" its
  // MsgLate.
  std::string Who() const { return gameObject()->name + "/" + std::to_string(executionOrder()); }
};
class MsgLate : public MsgBase {
  ENG_COMPONENT(MsgLate)
};
class MsgEarly : public MsgBase {
  ENG_COMPONENT(MsgEarly)
};
class MsgMid : public MsgBase {
  ENG_COMPONENT(MsgMid)
};
// MsgBase is not registered and the three classes give MonoBehaviour as their base, so each has to
// list the inherited methods itself.
#define MSG_METHODS ENG_METHOD(Ping) ENG_METHOD(Take) ENG_METHOD(Named)
ENG_CLASS(MsgLate, eng::MonoBehaviour)
ENG_ORDER(5)
MSG_METHODS
ENG_END()
ENG_CLASS(MsgEarly, eng::MonoBehaviour)
ENG_ORDER(-1)
MSG_METHODS
ENG_END()
ENG_CLASS(MsgMid, eng::MonoBehaviour)
MSG_METHODS
ENG_END()
#undef MSG_METHODS

class MessageTest : public coretest::RuntimeTest {
 protected:
  // root (MsgMid) / mid (MsgLate, MsgEarly disabled, MsgMid) / leaf (MsgEarly); hidden (MsgMid)
  // is an inactive child of mid.
  void SetUp() override {
    RuntimeTest::SetUp();
    root = GameObject::Create("root");
    root->AddComponent<MsgMid>();
    mid = GameObject::Create("mid");
    mid->transform()->SetParent(root->transform());
    // Added in the order 5, -1, 0, so that delivery as -1, 0, 5 can only come from sorting by the
    // order key.
    mid->AddComponent<MsgLate>();
    mid->AddComponent<MsgEarly>()->SetEnabled(false);
    mid->AddComponent<MsgMid>();
    leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(mid->transform());
    leaf->AddComponent<MsgEarly>();
    hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(mid->transform());
    hidden->AddComponent<MsgMid>();
    // Inactive, unlike the disabled component on mid: a disabled component still gets messages, an
    // inactive object gets none.
    hidden->SetActive(false);
  }
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *hidden = nullptr;
};

TEST_F(MessageTest, DeliveryTable) {
  struct Row {
    const char* name;
    std::function<void()> send;
    std::vector<std::string> expected;
    int warnings;
  };
  // Warnings count receivers, not sends: a string for Take is refused by all three components on
  // mid and gives 3, while Named without its argument on leaf gives 1. Upwards starts at the
  // sender and ends at root; a broadcast starts at root and goes down.
  const Row rows[] = {
      {"order key, disabled components included",
       [&] { mid->SendMessage("Ping"); },
       {"mid/-1 Ping", "mid/0 Ping", "mid/5 Ping"},
       0},
      {"an argument", [&] { mid->SendMessage("Take", 3); }, {"mid/-1 Take 3", "mid/0 Take 3", "mid/5 Take 3"}, 0},
      {"a missing receiver is silent", [&] { mid->SendMessage("Nobody"); }, {}, 0},
      {"a wrong argument type is skipped with a warning", [&] { mid->SendMessage("Take", std::string("x")); }, {}, 3},
      {"a missing argument is skipped with a warning", [&] { leaf->SendMessage("Named"); }, {}, 1},
      {"an inactive object receives nothing", [&] { hidden->SendMessage("Ping"); }, {}, 0},
      {"upwards reaches every ancestor",
       [&] { leaf->SendMessageUpwards("Ping"); },
       {"leaf/-1 Ping", "mid/-1 Ping", "mid/0 Ping", "mid/5 Ping", "root/0 Ping"},
       0},
      {"broadcast skips inactive descendants",
       [&] { root->BroadcastMessage("Named", std::string("b")); },
       {"root/0 Named b", "mid/-1 Named b", "mid/0 Named b", "mid/5 Named b", "leaf/-1 Named b"},
       0},
      {"by object name", [&] { GameObject::SendMessageTo("leaf", "Named", "n"); }, {"leaf/-1 Named n"}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Trace().clear();
    // A new capture for each row, so warnings of earlier rows are not counted again.
    LogCapture log;
    r.send();
    EXPECT_EQ(Trace(), r.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), r.warnings);
  }
}

// ---- calls by name through the registry ------------------------------------------------------

class CallTarget : public MonoBehaviour {
  ENG_COMPONENT(CallTarget)
 public:
  // std::to_string writes six decimals, hence "1.500000" in the expected trace.
  void Three(int i, float f, std::string s) { Note("Three " + std::to_string(i) + " " + std::to_string(f) + " " + s); }
  void Flag(bool b) { Note(std::string("Flag ") + (b ? "true" : "false")); }
  void Target(Handle<Transform> t) { Note("Target " + (t ? t->gameObject()->name : std::string("null"))); }
  // Empty on purpose: overriding it is what sets kCbUpdate in the class's callbacks, checked at
  // the end of the test.
  void Update() override {}
};
ENG_CLASS(CallTarget, eng::MonoBehaviour)
ENG_METHOD(Three)
ENG_METHOD(Flag)
ENG_METHOD(Target)
ENG_END()

TEST_F(MessageTest, CallsByNameConvertOrRefuseTheirArguments) {
  auto* t = root->AddComponent<CallTarget>();
  struct Row {
    const char* method;
    std::vector<Value> args;
    bool ok;
    const char* trace;  // nullptr: nothing ran
  };
  // Arguments must match in number and type, with int to float as the one number conversion taken
  // here. A handle is judged by the object it holds: Handle<Object> passes as a Transform handle
  // when it holds a transform. An empty Value arrives as a null handle, and the method still runs.
  const Row rows[] = {
      {"Three", {2, 1.5f, std::string("x")}, true, "Three 2 1.500000 x"},
      {"Three", {2, 3, std::string("y")}, true, "Three 2 3.000000 y"},  // an int is taken for a float
      {"Three", {2.5f, 1.5f, std::string("x")}, false, nullptr},        // not the other way round
      {"Three", {2, 1.5f}, false, nullptr},
      {"Flag", {true}, true, "Flag true"},
      {"Flag", {1}, false, nullptr},
      {"Target", {Handle<Object>(leaf->transform())}, true, "Target leaf"},
      {"Target", {Handle<Object>(leaf)}, false, nullptr},  // a game object is not a transform
      {"Target", {Value{}}, true, "Target null"},
      {"Missing", {}, false, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + " with " + std::to_string(r.args.size()) + " argument(s)");
    Trace().clear();
    LogCapture log;
    EXPECT_EQ(CallMethod(t, r.method, r.args.data(), static_cast<int>(r.args.size())), r.ok);
    EXPECT_EQ(Trace(), r.trace ? std::vector<std::string>{r.trace} : std::vector<std::string>{});
    bool known = std::string(r.method) != "Missing";
    // A known method with unfit arguments logs one "skipped" warning; a name that isn't registered
    // returns false without one. So Three with two arguments expects 1, and Missing expects 0.
    EXPECT_EQ(log.Count(LogLevel::Warning, "skipped"), !r.ok && known ? 1 : 0);
  }
  // The registry also knows which frame callbacks a class implements.
  EXPECT_EQ(CallTarget::StaticClass().callbacks & (kCbUpdate | kCbFixedUpdate), kCbUpdate);
  // MsgMid overrides no frame callback, and its registered message methods don't count as such.
  EXPECT_EQ(MsgMid::StaticClass().callbacks, 0u);
}

}  // namespace

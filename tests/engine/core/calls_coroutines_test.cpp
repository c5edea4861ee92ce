// Delayed calls, coroutines and delayed destroys against time scale and the host's state.
#include <stdexcept>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

// "<frame>.<step> <what>"
void Mark(const std::string& what) {
  // Frame and step are read at the moment of the call, so an entry such as "16.11 one.C" pins down
  // both. Code run by the test body between frames shows step 0, as in "1.0 zero start".
  Note(std::to_string(Runtime::Get().t.frameCount) + "." + std::to_string(Runtime::Get().phase) + " " + what);
}

// Records when its methods ran, either in the fields below or in the shared trace. Methods reached
// by a string must be listed in the ENG_CLASS block after the class.
class CallHost : public MonoBehaviour {
  ENG_COMPONENT(CallHost)
 public:
  // Stores the moment instead of tracing it, so a table row can compare plain numbers with the -1
  // that stands for "not called".
  void Fire() {
    fired = Runtime::Get().t.frameCount;
    firedStep = Runtime::Get().phase;
  }
  void A() { Mark(name + ".A"); }
  void B() { Mark(name + ".B"); }
  void C() { Mark(name + ".C"); }
  void Tick() { ++ticks; }
  // Schedules A from inside a delayed call. Although the delay is 0, A runs one frame later, which
  // keeps a chain of zero delays from going round within one frame.
  void Chain() {
    Mark(name + ".Chain");
    Invoke("A", 0);
  }
  // Listed by name like the others, so the lookup finds it; it is the parameter that makes Invoke
  // refuse it.
  void WithArgument(int) {}
  void Update() override {
    if (onUpdate) {
      // The callback is moved out and the field cleared before the call, so it runs once and may
      // itself set a new onUpdate without that being wiped afterwards. The explicit nullptr is
      // needed because a moved-from std::function has no specified content.
      auto fn = std::move(onUpdate);
      onUpdate = nullptr;
      fn(*this);
    }
  }
  Coroutine Counting() {
    for (;;) {
      co_await NextFrame{};
      Mark(name + " counting");
    }
  }
  // Game-time wait: the resume frame depends on the time scale. With frames of 1/64 s, 1 s takes
  // 64 frames at scale 1 and 128 at scale 0.5.
  Coroutine WaitScaled(float s) {
    co_await WaitForSeconds(s);
    scaledDone = Runtime::Get().t.frameCount;
  }
  // Real-time wait: 0.5 s ends in frame 32 at every scale of the table, 0 included.
  Coroutine WaitReal(float s) {
    co_await WaitForSecondsRealtime(s);
    realDone = Runtime::Get().t.frameCount;
  }

  // -1 must stay the start value, since the table uses it for calls and waits that do not finish.
  int64_t fired = -1, scaledDone = -1, realDone = -1;
  int firedStep = -1;
  int ticks = 0;
  std::function<void(CallHost&)> onUpdate;
};
// WaitScaled and WaitReal are absent because the tests call them directly and hand over the
// coroutine, which needs no name.
ENG_CLASS(CallHost, eng::MonoBehaviour)
ENG_METHOD(Fire)
ENG_METHOD(A)
ENG_METHOD(B)
ENG_METHOD(C)
ENG_METHOD(Tick)
ENG_METHOD(Chain)
ENG_METHOD(WithArgument)
ENG_METHOD(Counting)
ENG_END()

class CallsTest : public coretest::RuntimeTest {
 protected:
  // Frames of 1/64 s keep every due time of the tables exact.
  static constexpr double kDelta = 1.0 / 64.0;
  void SetUp() override {
    RuntimeTest::SetUp();
    // 1/64 is a power of two, so adding it up brings no rounding: 16 frames are exactly 0.25 s, 32
    // are 0.5 s and 64 are 1 s.
    rt().testClock()->SetDelta(kDelta);
  }
  CallHost* NewHost(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    auto* h = g->AddComponent<CallHost>();
    // A, B, C and Chain build their trace entry from the component's name, so it is set here as
    // well as on the object.
    h->name = name;
    return h;
  }
};

// Crosses three time scales with four host states. Deactivating the object ends its coroutines but
// not its delayed calls, disabling the component ends neither, and destroying the object ends
// both.
TEST_F(CallsTest, TimeScaleAndHostStateDecideWhetherAndWhenCallsAndWaitsRun) {
  // The values index `names` below, so both lists must keep the same order.
  enum State { Active, Deactivated, Disabled, Destroyed };
  struct Row {
    float scale;
    State state;
    // A scaled frame is seconds * 64 / scale, so 1 s at 0.5 gives 128. The real-time frame leaves
    // out the scale: 0.5 * 64 = 32.
    int64_t invoke, scaledWait, realWait;  // frame of the call or resume; -1 = never
  };
  // Invoke(1 s), WaitForSeconds(1 s) and WaitForSecondsRealtime(0.5 s), all requested at time 0.
  const Row rows[] = {
      {1.0f, Active, 64, 64, 32},      {1.0f, Deactivated, 64, -1, -1}, {1.0f, Disabled, 64, 64, 32},
      {1.0f, Destroyed, -1, -1, -1},   {0.5f, Active, 128, 128, 32},    {0.5f, Deactivated, 128, -1, -1},
      {0.5f, Disabled, 128, 128, 32},  {0.5f, Destroyed, -1, -1, -1},   {0.0f, Active, -1, -1, 32},
      {0.0f, Deactivated, -1, -1, -1}, {0.0f, Disabled, -1, -1, 32},    {0.0f, Destroyed, -1, -1, -1},
  };
  const char* names[] = {"active", "deactivated", "disabled", "destroyed"};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("scale ") + std::to_string(r.scale) + ", " + names[r.state]);
    // A new runtime for each row makes the frame count start over, which the absolute frame
    // numbers in the table rely on.
    NewRuntime(kDelta);
    Time::SetTimeScale(r.scale);
    CallHost* h = NewHost("host");
    // The requests come before the state change because an inactive object refuses to start
    // coroutines; the table is about what happens to those already waiting.
    h->Invoke("Fire", 1.0f);
    h->StartCoroutine(h->WaitScaled(1.0f));
    h->StartCoroutine(h->WaitReal(0.5f));
    if (r.state == Deactivated) h->gameObject()->SetActive(false);
    if (r.state == Disabled) h->SetEnabled(false);
    if (r.state == Destroyed) Object::Destroy(h->gameObject());
    // Destroy has only been requested at this point, so the handle still finds the component; it
    // turns false once the frame has carried the destroy out.
    Handle<CallHost> handle = h;
    Frames(1);
    if (r.state == Destroyed) {
      EXPECT_FALSE(handle);
      // `h` dangles from here on, so this row reads nothing through it. The remaining frames carry
      // the runtime past the due times of the calls and waits whose host is gone.
      Frames(199);
      continue;
    }
    // 200 frames in total, well beyond the latest due frame of 128, so -1 means "not at all" and
    // not "not yet".
    Frames(199);
    EXPECT_EQ(h->fired, r.invoke);
    // Delayed calls run at step 11, after Update at step 10.
    EXPECT_EQ(h->firedStep, r.invoke >= 0 ? 11 : -1);
    EXPECT_EQ(h->scaledDone, r.scaledWait);
    EXPECT_EQ(h->realDone, r.realWait);
  }
}

// Due time decides first, then the order of the requests across all hosts. The three calls due at
// 0.5 s therefore run as one.A, two.B, two.A in frame 32 and are not grouped by host.
TEST_F(CallsTest, EqualDueTimesRunInSchedulingOrderAndANegativeDelayCountsAsZero) {
  CallHost* one = NewHost("one");
  CallHost* two = NewHost("two");
  one->Invoke("A", 0.5f);
  two->Invoke("B", 0.5f);
  one->Invoke("C", 0.25f);
  two->Invoke("A", 0.5f);
  one->Invoke("B", 0.0f);
  two->Invoke("C", -3.0f);  // due now, after one.B: not in the past
  Frames(40);
  const std::vector<std::string> expected = {"1.11 one.B",  "1.11 two.C",  "16.11 one.C",
                                             "32.11 one.A", "32.11 two.B", "32.11 two.A"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(CallsTest, AZeroDelayRunsThisFrameUnlessScheduledByAnotherCall) {
  CallHost* h = NewHost("h");
  // The hook fires in the first Update and is then gone, so Chain is scheduled once; the later
  // frames would show a call that repeated.
  h->onUpdate = [](CallHost& self) { self.Invoke("Chain", 0); };
  Frames(3);
  // Chain is scheduled in Update (step 10) and runs at step 11; its own Invoke waits a frame.
  const std::vector<std::string> expected = {"1.11 h.Chain", "2.11 h.A"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(CallsTest, InvokeRepeatingRunsEveryDueOccurrence) {
  // Frames of 0.25 s are twice as long as the repeat interval, so one frame has to catch up on
  // several occurrences.
  rt().testClock()->SetDelta(0.25);
  CallHost* h = NewHost("h");
  h->InvokeRepeating("Tick", 0.0f, 0.125f);
  EXPECT_TRUE(h->IsInvoking("Tick"));
  std::vector<int> perFrame;
  for (int i = 0; i < 3; ++i) {
    int before = h->ticks;
    Frames(1);
    perFrame.push_back(h->ticks - before);
  }
  // Due at 0, 0.125, 0.25 | 0.375, 0.5 | 0.625, 0.75.
  EXPECT_EQ(perFrame, (std::vector<int>{3, 2, 2}));
  h->CancelInvoke("Tick");
  // Without a name the question covers every pending call of the component, so cancelling Tick
  // must leave nothing behind.
  EXPECT_FALSE(h->IsInvoking());
  Frames(2);
  // 3 + 2 + 2 = 7, and the two frames after the cancel add nothing.
  EXPECT_EQ(h->ticks, 7);
}

TEST_F(CallsTest, BadRequestsAreRefusedWithAWarning) {
  CallHost* h = NewHost("h");
  LogCapture log;
  h->Invoke("Missing", 0);
  h->Invoke("WithArgument", 0);
  EXPECT_FALSE(h->IsInvoking());
  EXPECT_EQ(log.Count(LogLevel::Warning, "Missing"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "WithArgument"), 1);
  // An interval of 0 would put endless occurrences into one frame, so the request is cut down to a
  // single call and a warning says so.
  h->InvokeRepeating("Tick", 0, 0);  // runs once
  EXPECT_EQ(log.Count(LogLevel::Warning, "once"), 1);
  Frames(5);
  EXPECT_EQ(h->ticks, 1);
}

TEST_F(CallsTest, DelayedDestroyCountsScaledSeconds) {
  Time::SetTimeScale(0.5f);
  CallHost* h = NewHost("h");
  // The object is gone by the end of the test, so it is watched through a handle instead of
  // through `h`.
  Handle<GameObject> g = h->gameObject();
  Object::Destroy(g.Get(), 1.5f);
  // 1.5 s of game time at half speed: frame 192 of 1/64 s.
  Frames(191);
  // After 191 frames game time is 191 / 128 = 1.4921875 s, just short of the delay.
  ASSERT_TRUE(g);
  // A destroy that is still counting down does not mark the object as pending; without a delay the
  // mark is set at once.
  EXPECT_FALSE(g->IsPendingDestroy());
  EXPECT_LT(Time::time(), 1.5f);
  Frames(1);
  EXPECT_FALSE(g);
  EXPECT_FLOAT_EQ(Time::time(), 1.5f);
}

// ---- coroutines -------------------------------------------------------------------------------

class CoHost : public MonoBehaviour {
  ENG_COMPONENT(CoHost)
 public:
  // Even a wait of 0 s suspends, so the second entry comes from a later pass and not from
  // StartCoroutine.
  Coroutine Zero() {
    Mark("zero start");
    co_await WaitForSeconds(0);
    Mark("zero resumed");
  }
  Coroutine Parent(bool childWaits) {
    Mark("parent start");
    // The child is awaited directly, without StartCoroutine. It runs as part of the parent, which
    // goes on in the same step in which the child ends.
    co_await Child(childWaits);
    Mark("parent after child");
    co_await NextFrame{};
    Mark("parent end");
  }
  Coroutine Child(bool waits) {
    Mark("child start");
    if (waits) co_await NextFrame{};
    Mark("child end");
  }
  // The label is taken by value because the coroutine outlives the call; a reference to the
  // caller's temporary string would dangle after the first suspension.
  Coroutine Counter(std::string label) {
    for (;;) {
      co_await NextFrame{};
      Mark(label);
    }
  }
  Coroutine Ticking() {  // started by name
    for (;;) {
      co_await NextFrame{};
      Mark("named");
    }
  }
  // Destroys the host from within its own running coroutine. The body goes on to the next co_await
  // even after DestroyImmediate, so the code in between must not touch members; Mark is a free
  // function and does not.
  Coroutine DestroysOwnObject(bool immediately) {
    co_await NextFrame{};
    Mark("destroying");
    if (immediately)
      Object::DestroyImmediate(gameObject());
    else
      Object::Destroy(gameObject());
    co_await NextFrame{};
    Mark("after destroy");  // never reached
  }
  // Code after Destroy still runs up to the next suspension, hence the first entry appears and the
  // second does not.
  Coroutine ChildDestroysHost() {
    Object::Destroy(gameObject());
    Mark("child destroyed the host");
    co_await NextFrame{};
    Mark("child after destroy");
  }
  Coroutine ParentOfDestroyer() {
    // Waiting a frame first moves the destroy into the pass at step 12, away from the
    // StartCoroutine call in the test.
    co_await NextFrame{};
    co_await ChildDestroysHost();
    Mark("parent after destroy");
  }
  Coroutine Throws() {
    // The suspension makes the exception surface when the frame loop resumes the coroutine, not
    // inside StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("coroutine failure");
  }
  Coroutine EveryEndOfFrame(std::string label) {
    for (;;) {
      co_await WaitForEndOfFrame{};
      Mark(label);
    }
  }
  // At the first end of frame, starts `count` end-of-frame coroutines.
  Coroutine Spawner(int count) {
    co_await WaitForEndOfFrame{};
    Mark("spawning");
    // StartCoroutine runs each new coroutine to its first await at once, so all of them begin to
    // wait for the end of a frame while that very pass is under way.
    for (int i = 0; i < count; ++i) StartCoroutine(EveryEndOfFrame("spawned " + std::to_string(i)));
  }
  Coroutine AfterEachFixedStep() {
    for (;;) {
      co_await WaitForFixedUpdate{};
      // The second text is a tell-tale: a resume outside the fixed phase would break the expected
      // trace.
      Mark(Time::inFixedTimeStep() ? "after fixed step" : "after fixed step, outside the fixed phase");
    }
  }
  Coroutine RealtimeThenFixed() {
    co_await WaitForSecondsRealtime(0.1f);
    Mark("page realtime");
    co_await WaitForFixedUpdate{};
    Mark("page after fixed step");
  }
};
// Only Ticking is started by name here; the other coroutines are called directly.
ENG_CLASS(CoHost, eng::MonoBehaviour)
ENG_METHOD(Ticking)
ENG_END()

class CoroutineTest : public coretest::RuntimeTest {
 protected:
  CoHost* NewHost() { return GameObject::Create("co")->AddComponent<CoHost>(); }
};

TEST_F(CoroutineTest, WaitForSecondsZeroNeverResumesInTheStartingFrame) {
  CoHost* h = NewHost();
  // One frame goes by first, so the start happens in frame 1 at step 0, and a resume in that frame
  // could be told from one in frame 2.
  Frames(1);
  h->StartCoroutine(h->Zero());
  Frames(2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"1.0 zero start", "2.12 zero resumed"}));
}

TEST_F(CoroutineTest, AwaitingAChildContinuesWhenTheChildEnds) {
  CoHost* h = NewHost();
  Frames(1);
  h->StartCoroutine(h->Parent(true));
  Frames(3);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"1.0 parent start", "1.0 child start", "2.12 child end",
                                               "2.12 parent after child", "3.12 parent end"}));
  Trace().clear();
  // A child that never suspends lets the parent go on at once.
  h->StartCoroutine(h->Parent(false));
  // No frame runs between the start and this check, so all four entries come from inside
  // StartCoroutine. The parent is now suspended at its own NextFrame.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"4.0 parent start", "4.0 child start", "4.0 child end",
                                               "4.0 parent after child"}));
}

// Coroutines started by one resumed in a pass wait for the next pass of their kind, however many
// there are; the ones after it in this pass still run, once each.
TEST_F(CoroutineTest, CoroutinesStartedDuringAPassJoinTheNextOne) {
  CoHost* h = NewHost();
  Frames(1);
  h->StartCoroutine(h->EveryEndOfFrame("before"));
  h->StartCoroutine(h->Spawner(40));
  // Stands behind the spawner in the pass, so it shows that forty additions neither skip nor
  // repeat what follows them.
  h->StartCoroutine(h->EveryEndOfFrame("after"));
  Frames(2);
  std::vector<std::string> expected = {"2.20 before", "2.20 spawning", "2.20 after", "3.20 before", "3.20 after"};
  for (int i = 0; i < 40; ++i) expected.push_back("3.20 spawned " + std::to_string(i));
  EXPECT_EQ(Trace(), expected);
}

TEST_F(CoroutineTest, StopByHandleByNameAndAll) {
  CoHost* h = NewHost();
  CoroutineHandle a = h->StartCoroutine(h->Counter("a"));
  CoroutineHandle b = h->StartCoroutine(h->Counter("b"));
  CoroutineHandle n1 = h->StartCoroutine("Ticking");
  CoroutineHandle n2 = h->StartCoroutine("Ticking");
  h->StartCoroutine(h->Ticking());  // same code, started without its name
  ASSERT_TRUE(n1.isRunning());
  Frames(1);
  h->StopCoroutine(a);
  // Matches the name given at the start, so it stops n1 and n2 together. The unnamed Ticking goes
  // on and leaves "2.12 named".
  h->StopCoroutine("Ticking");
  EXPECT_FALSE(a.isRunning());
  EXPECT_TRUE(b.isRunning());
  EXPECT_FALSE(n1.isRunning());
  EXPECT_FALSE(n2.isRunning());
  Trace().clear();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"2.12 b", "2.12 named"}));
  h->StopAllCoroutines();
  EXPECT_FALSE(b.isRunning());
  Trace().clear();
  Frames(2);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(CoroutineTest, StartingByAnUnknownNameOrOnAnInactiveObjectIsRefused) {
  CoHost* h = NewHost();
  LogCapture log;
  EXPECT_FALSE(h->StartCoroutine("Nope"));
  h->gameObject()->SetActive(false);
  // Counter("x") creates the coroutine before the refusal, yet the empty trace below shows that
  // its body does not get to mark anything.
  EXPECT_FALSE(h->StartCoroutine(h->Counter("x")));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Nope"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "inactive"), 1);
  Frames(2);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(CoroutineTest, ACoroutineThatDestroysItsOwnObjectEndsThere) {
  for (bool immediately : {false, true}) {
    SCOPED_TRACE(immediately ? "DestroyImmediate" : "Destroy");
    // Both rounds expect frame 1, so each needs a runtime that counts from the start.
    Runtime::Create(RuntimeOptions{});
    Trace().clear();
    CoHost* h = NewHost();
    Handle<GameObject> g = h->gameObject();
    CoroutineHandle co = h->StartCoroutine(h->DestroysOwnObject(immediately));
    Frames(3);
    EXPECT_FALSE(g);
    EXPECT_FALSE(co.isRunning());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"1.12 destroying"}));
  }
}

TEST_F(CoroutineTest, AChildThatDestroysTheHostStopsItselfAndItsParent) {
  CoHost* h = NewHost();
  Handle<GameObject> g = h->gameObject();
  CoroutineHandle parent = h->StartCoroutine(h->ParentOfDestroyer());
  Frames(3);
  EXPECT_FALSE(g);
  EXPECT_FALSE(parent.isRunning());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"1.12 child destroyed the host"}));
}

TEST_F(CoroutineTest, AThrowingCoroutineIsLoggedAndOthersGoOn) {
  CoHost* h = NewHost();
  LogCapture log;
  CoroutineHandle bad = h->StartCoroutine(h->Throws());
  // Started after the throwing one, so its entry in frame 1 shows that the same pass went on past
  // the exception.
  h->StartCoroutine(h->Counter("still running"));
  Frames(2);
  EXPECT_FALSE(bad.isRunning());
  EXPECT_EQ(log.Count(LogLevel::Error, "coroutine failure"), 1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"1.12 still running", "2.12 still running"}));
}

TEST_F(CoroutineTest, WaitForFixedUpdateIsAScaledWaitThatStandsStillAtTimeScaleZero) {
  // A pause page sets time scale 0: no fixed step runs, so nothing waiting on one goes on until
  // the scale is back, while frame and real-time waits (the page's own) still run.
  rt().testClock()->SetDelta(0.02);  // one fixed step per frame at scale 1
  CoHost* game = NewHost();
  CoHost* page = NewHost();
  Frames(1);
  game->StartCoroutine(game->AfterEachFixedStep());
  Frames(1);
  Time::SetTimeScale(0);
  Frames(1);  // the new scale applies from this frame on
  // Frame 3 is over when the page starts, so its first frame entry is in frame 4.
  page->StartCoroutine(page->RealtimeThenFixed());
  page->StartCoroutine(page->Counter("page frame"));
  Frames(8);
  Time::SetTimeScale(1);
  // Frames 12 and 13 each have a fixed step again. The page coroutine, waiting for one since frame
  // 9, resumes in frame 12 behind the game's.
  Frames(2);
  // 0.1f lies slightly above five frames of 0.02 s, and the real-time wait ends in frame 9, the
  // sixth after the start. Frames 3 to 11 have no entry at step 5.
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "2.5 after fixed step",
                         "4.12 page frame",
                         "5.12 page frame",
                         "6.12 page frame",
                         "7.12 page frame",
                         "8.12 page frame",
                         "9.12 page realtime",
                         "9.12 page frame",
                         "10.12 page frame",
                         "11.12 page frame",
                         "12.5 after fixed step",
                         "12.5 page after fixed step",
                         "12.12 page frame",
                         "13.5 after fixed step",
                         "13.12 page frame",
                     }));
}

}  // namespace

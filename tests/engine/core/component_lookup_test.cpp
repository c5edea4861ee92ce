// Component and module lookups, which remember what they found: kinds follow the C++ class
// (not the class a component registered under), interfaces are found beside components, a
// kept lookup follows its object's components, each runtime finds its own modules, and a log
// line that goes nowhere is dropped without costing its message.
#include <string>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

struct Marker {
  virtual ~Marker() = default;
  // A value other than 0 lets the test check that the pointer it got really leads to the Marker
  // part.
  int mark = 7;
};

class Registered : public MonoBehaviour {
  ENG_COMPONENT(Registered)
};
ENG_CLASS(Registered, eng::MonoBehaviour)
ENG_END()

// A subclass without a registration of its own: it reports Registered's class.
class Unregistered : public Registered {};

// Marker is the second base, so its part does not begin where the component does. A lookup must
// convert the pointer, not merely reinterpret it.
class Marked : public MonoBehaviour, public Marker {
  ENG_COMPONENT(Marked)
};
ENG_CLASS(Marked, eng::MonoBehaviour)
ENG_END()

// Counts the frame steps of the runtime it belongs to.
class LookupProbeModule : public EngineModule {
 public:
  // A count above 0 proves that the runtime steps this very instance and not another of the same
  // type.
  void OnStep(FrameStep) override { ++steps; }
  int steps = 0;
};
ENG_MODULE(LookupProbeModule, 0)

// A class made only through this description, the way a tool could make one.
const ClassInfo& UnregisteredClass() {
  // The function-local static is built on the first call and lives on, so every caller gets a
  // reference to the same description.
  static const ClassInfo info = [] {
    ClassInfo i;
    i.name = "Unregistered";
    i.base = &Registered::StaticClass();
    // The factory makes an Unregistered, but the object still reports the class of Registered,
    // because it inherits that and declares none itself.
    i.factory = [] { return std::unique_ptr<Component>(new Unregistered()); };
    return i;
  }();
  return info;
}

class ComponentLookupTest : public coretest::RuntimeTest {};

// Both objects report one class, so an answer remembered under that class would be wrong for
// whichever is asked second. Running both orders covers a wrongly kept hit as well as a wrongly
// kept miss.
TEST_F(ComponentLookupTest, KindsFollowTheCppClassInEitherOrderOfAsking) {
  for (bool subclassFirst : {true, false}) {
    SCOPED_TRACE(subclassFirst ? "the subclass asked about first" : "the base asked about first");
    GameObject* plain = GameObject::Create("plain");
    GameObject* sub = GameObject::Create("sub");
    auto* base = plain->AddComponent<Registered>();
    // The cast is valid because the factory in the description creates exactly this type; a null
    // result would stay null and stop the test below.
    auto* derived = static_cast<Unregistered*>(sub->AddComponent(UnregisteredClass()));
    ASSERT_NE(derived, nullptr);
    ASSERT_EQ(&derived->GetClass(), &base->GetClass()) << "both report the registered class";
    GameObject* first = subclassFirst ? sub : plain;
    GameObject* second = subclassFirst ? plain : sub;
    // With subclassFirst, `first` is sub and must give `derived`, while `second` is plain and must
    // give null; the other round swaps the two.
    EXPECT_EQ(first->GetComponent<Unregistered>(), subclassFirst ? derived : nullptr);
    EXPECT_EQ(second->GetComponent<Unregistered>(), subclassFirst ? nullptr : derived);
    EXPECT_EQ(plain->GetComponent<Registered>(), base);
    EXPECT_EQ(sub->GetComponent<Registered>(), derived);
    EXPECT_EQ(sub->GetComponent<Behaviour>(), derived);
    EXPECT_EQ(plain->GetComponents<Unregistered>().size(), 0u);
    Object::DestroyImmediate(plain);
    Object::DestroyImmediate(sub);
  }
}

TEST_F(ComponentLookupTest, InterfacesAreFoundBesideComponents) {
  GameObject* g = GameObject::Create("g");
  // A component without the interface comes first, so the search has to pass over it.
  g->AddComponent<Registered>();
  auto* marked = g->AddComponent<Marked>();
  Marker* m = g->GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m, static_cast<Marker*>(marked)) << "the interface part of the component, not its start";
  EXPECT_EQ(m->mark, 7);
  EXPECT_EQ(g->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(GameObject::Create("bare")->GetComponent<Marker>(), nullptr);
}

TEST_F(ComponentLookupTest, AKeptLookupFollowsItsObjectsComponents) {
  GameObject* g = GameObject::Create("g");
  CachedComponent<Registered> kept;
  // Asking before there is anything to find makes the lookup remember a miss, which the next add
  // has to undo.
  EXPECT_EQ(kept.Get(g), nullptr);
  auto* first = g->AddComponent<Registered>();
  EXPECT_EQ(kept.Get(g), first) << "a component added after a miss";
  auto* second = g->AddComponent<Registered>();
  EXPECT_EQ(kept.Get(g), first) << "the first one stays the answer";
  Object::Destroy(first);
  EXPECT_EQ(kept.Get(g), first) << "still there until the destroy runs at the end of the frame";
  rt().Frame();
  EXPECT_EQ(kept.Get(g), second);
  // No frame runs between this destroy and the next question, so the lookup has to notice the
  // change at once or return a dangling pointer.
  Object::DestroyImmediate(second);
  EXPECT_EQ(kept.Get(g), nullptr);
  GameObject* other = GameObject::Create("other");
  auto* there = other->AddComponent<Registered>();
  EXPECT_EQ(kept.Get(other), there) << "asked about another object";
}

TEST_F(ComponentLookupTest, EachRuntimeFindsItsOwnModules) {
  auto* first = rt().GetModule<LookupProbeModule>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(rt().GetModule<LookupProbeModule>(), first);
  rt().Frame();
  EXPECT_GT(first->steps, 0);
  // `first` belongs to the runtime that ends here and is not read afterwards.
  Runtime::Destroy();
  Runtime::Create(RuntimeOptions{});
  auto* second = Runtime::Get().GetModule<LookupProbeModule>();
  ASSERT_NE(second, nullptr);
  // A lookup remembered by type alone would still hold the destroyed runtime's module; the zero
  // count marks a new one.
  EXPECT_EQ(second->steps, 0) << "a fresh module, not the last runtime's";
  Runtime::Get().Frame();
  EXPECT_GT(second->steps, 0) << "the module this runtime steps";
}

TEST_F(ComponentLookupTest, ALogLineThatGoesNowhereIsDroppedAndOneASinkHearsIsKept) {
  // The level is global and would carry over into other tests, so a destructor puts it back
  // however the test is left.
  struct Restore {
    ~Restore() { Log::SetLevel(LogLevel::Info); }
  } restore;
  Log::SetLevel(LogLevel::Warning);
  EXPECT_FALSE(Log::Enabled(LogLevel::Info));
  EXPECT_TRUE(Log::Enabled(LogLevel::Warning));
  EXPECT_TRUE(Log::Enabled(LogLevel::Error));
  {
    // The capture is itself a sink, so while it lives even Info counts as enabled although the
    // level is Warning.
    LogCapture log;
    EXPECT_TRUE(Log::Enabled(LogLevel::Info)) << "sinks hear every line";
    Log::Info("below the level");
    EXPECT_EQ(log.Count(LogLevel::Info, "below the level"), 1);
  }
  EXPECT_FALSE(Log::Enabled(LogLevel::Info)) << "the last sink gone";
  Log::SetLevel(LogLevel::Info);
  EXPECT_TRUE(Log::Enabled(LogLevel::Info));
}

}  // namespace

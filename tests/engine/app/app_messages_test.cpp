// Application messages from the window's SDL events: minimise and restore reach
// OnApplicationPause, focus loss and gain OnApplicationFocus, once per change, on every
// component of the active objects in order key.
#include "engine/app/app_messages.h"

#include <SDL.h>

#include "app_test_support.h"
#include "engine/app/backends/sdl/window_state.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

using namespace eng;
using apptest::Trace;

namespace {

// The two recorders differ only in class name and order key, -10 here and 10 for LateRecorder, so
// a trace shows which was called first. The base class writes the entries, such as
// "g:EarlyRecorder pause true".
class EarlyRecorder : public apptest::MessageRecorder {
  ENG_COMPONENT(EarlyRecorder)
};
class LateRecorder : public apptest::MessageRecorder {
  ENG_COMPONENT(LateRecorder)
};
// Destroys another object when paused.
class PauseDestroyer : public MonoBehaviour {
  ENG_COMPONENT(PauseDestroyer)
 public:
  // Not owned, and it must be set before a pause is sent.
  GameObject* victim = nullptr;
  void OnApplicationPause(bool) override {
    // Written before the destroy, so the trace proves that this handler ran.
    Trace().push_back("destroyer pause");
    Object::Destroy(victim);
  }
};
ENG_CLASS(EarlyRecorder, eng::MonoBehaviour)
ENG_ORDER(-10)
ENG_END()
ENG_CLASS(LateRecorder, eng::MonoBehaviour)
ENG_ORDER(10)
ENG_END()
ENG_CLASS(PauseDestroyer, eng::MonoBehaviour)
ENG_END()

SDL_Event WindowEvent(Uint8 event) {
  // Fields other than the type and event code stay zero, the window id included, so the cases need
  // no real window.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// One row of the table: the events are fed in order, and `trace` is the whole expected output, so
// an empty one demands silence.
struct EventCase {
  const char* what;
  std::vector<SDL_Event> events;
  std::vector<std::string> trace;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class WindowStateTest : public apptest::AppTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(WindowStateTest, SendsEachChangeOnce) {
  GameObject::Create("g")->AddComponent<EarlyRecorder>();
  // A new state for each case, so no focus or pause carries over from the case before.
  WindowState state;
  for (const SDL_Event& e : GetParam().events) state.Feed(e);
  // Comparing the full trace catches a repeated or misplaced message as well as a lost one.
  EXPECT_EQ(Trace(), GetParam().trace);
}

// Not a window event at all, so it checks that the event's type is looked at before its window
// code.
SDL_Event Key() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  return e;
}

// Focus and pause are tracked apart. Minimised and hidden both mean paused, and restored, shown or
// maximised ends it: minimised, hidden, restored, shown gives one "pause true" and one "pause
// false". The two "AWindowStarts" cases fix the starting state as focused and running, since an
// event that only confirms it sends nothing. The last argument turns `what` into the test's name,
// so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowStateTest,
    ::testing::Values(EventCase{"FocusLostAndRegained",
                                {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                                 WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                                {"g:EarlyRecorder focus false", "g:EarlyRecorder focus true"}},
                      EventCase{"AWindowStartsFocused", {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
                      EventCase{"MinimisedThenRestored",
                                {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_HIDDEN),
                                 WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
                                {"g:EarlyRecorder pause true", "g:EarlyRecorder pause false"}},
                      EventCase{"MinimisedThenBackMaximised",
                                {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
                                {"g:EarlyRecorder pause true", "g:EarlyRecorder pause false"}},
                      EventCase{"HiddenThenShown",
                                {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
                                {"g:EarlyRecorder pause true", "g:EarlyRecorder pause false"}},
                      EventCase{"AWindowStartsRunning",
                                {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
                                {}},
                      EventCase{"MinimiseWhileUnfocused",
                                {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                 WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                                {"g:EarlyRecorder focus false", "g:EarlyRecorder pause true",
                                 "g:EarlyRecorder pause false", "g:EarlyRecorder focus true"}},
                      EventCase{"OtherEventsSendNothing",
                                {WindowEvent(SDL_WINDOWEVENT_MOVED), WindowEvent(SDL_WINDOWEVENT_RESIZED), Key()},
                                {}}),
    [](const auto& info) { return std::string(info.param.what); });

class AppMessagesTest : public apptest::AppTest {};

TEST_F(AppMessagesTest, ReachEveryComponentOfActiveObjectsInOrderKey) {
  GameObject* a = GameObject::Create("a");
  // Added before EarlyRecorder, so the expected order can come only from the order keys and not
  // from the order of adding.
  a->AddComponent<LateRecorder>();
  a->AddComponent<EarlyRecorder>()->SetEnabled(false);  // disabled components hear them too
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(a->transform(), false);
  child->AddComponent<EarlyRecorder>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<EarlyRecorder>();
  // Its component stays enabled; the inactive object alone must keep it out of the trace.
  off->SetActive(false);

  SendApplicationPause(true);
  SendApplicationFocus(false);
  // The keys sort the components within one object, not across the scene: a's LateRecorder (10)
  // comes before child's EarlyRecorder (-10). The pause also reaches every receiver before the
  // focus change starts.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a:EarlyRecorder pause true", "a:LateRecorder pause true",
                                               "child:EarlyRecorder pause true", "a:EarlyRecorder focus false",
                                               "a:LateRecorder focus false", "child:EarlyRecorder focus false"}));
}

TEST_F(AppMessagesTest, AReceiverDestroyedByAnEarlierOneHearsNothing) {
  GameObject* victim = GameObject::Create("victim");
  GameObject* first = GameObject::Create("first");
  // Objects are visited in scene order; put the destroyer first.
  first->transform()->SetSiblingIndex(0);
  // The victim was created first, so without the move above it would record the pause before being
  // destroyed.
  victim->AddComponent<EarlyRecorder>();
  first->AddComponent<PauseDestroyer>()->victim = victim;

  SendApplicationPause(true);
  // The victim is destroyed while the message is still being sent, so the sender has to notice
  // that midway; otherwise "victim:EarlyRecorder pause true" would follow.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"destroyer pause"}));
}

}  // namespace

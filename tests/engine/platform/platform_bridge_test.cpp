// The phone bridge stand-in: each method's arguments, the answer the desktop gives, failures as
// errors after the call is recorded, and the messages a web-view card sends back by name.
#include "engine/platform/platform_bridge.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/class_registry.h"
#include "engine/core/clipboard.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/cards.h"
#include "engine/platform/toast.h"
#include "platform_test_support.h"

namespace {
using namespace eng;

// Hears the messages a card sends back.
class BridgeListener : public MonoBehaviour {
  ENG_COMPONENT(BridgeListener)
 public:
  // Holds the handler names in the order they ran, so a test sees both which message came and how
  // often.
  std::vector<std::string> heard;
  void androidhideWebView(const std::string&) { heard.push_back("androidhideWebView"); }
  void ExitApp(const std::string&) { heard.push_back("ExitApp"); }
};
// The card's answer is looked up by name, so a handler has to be listed here as well as declared
// in the class.
ENG_CLASS(BridgeListener, MonoBehaviour)
ENG_METHOD(androidhideWebView)
ENG_METHOD(ExitApp)
ENG_END()

class PlatformBridgeTest : public platformtest::PlatformTest {};

// Rows marked false cover two kinds of failure: a known method with the wrong number of arguments,
// such as FBShare without its address, and a name the bridge does not have, the empty one
// included.
TEST_F(PlatformBridgeTest, MethodsTakeTheirArgumentsAndOthersFailAfterBeingRecorded) {
  struct Row {
    const char* method;
    std::vector<std::string> args;
    bool ok;
  };
  const Row rows[] = {
      {"SetToastObj", {}, true},
      {"LoadDummyExitView", {"https://example.com/exit"}, true},
      {"LoadDummyMoreGamesView", {"https://example.com/more"}, true},
      {"moveTaskToBack", {"true"}, true},
      {"hideWebView", {}, true},
      {"SetToastObj", {"extra"}, false},
      {"showExitView", {"https://example.com/exit"}, false},
      {"FBShare", {}, false},
      {"noSuchMethod", {}, false},
      {"", {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.method);
    // The history keeps growing from row to row, so each row compares with its own starting size.
    // Growth by one after a throwing call shows that recording comes before the failure.
    const size_t before = PlatformBridge::History().size();
    if (r.ok)
      EXPECT_NO_THROW(PlatformBridge::Call(r.method, r.args));
    else
      EXPECT_THROW(PlatformBridge::Call(r.method, r.args), PlatformBridge::Error);
    // Stops the test here when nothing was recorded, since back() on an empty history is
    // undefined.
    ASSERT_EQ(PlatformBridge::History().size(), before + 1);
    EXPECT_EQ(PlatformBridge::History().back().args, r.args);
  }
  // None of the calls above may leave a card or a quit request behind, neither the accepted
  // moveTaskToBack nor the showExitView that was refused for its missing second argument.
  EXPECT_FALSE(Cards::AnyShown());
  EXPECT_FALSE(rt().quitRequested);
  // Makes a method that succeeded in the table throw; the empty name below ends the forced
  // failure.
  PlatformBridge::FailForTests("SetToastObj");
  EXPECT_THROW(PlatformBridge::Call("SetToastObj"), PlatformBridge::Error);
  PlatformBridge::FailForTests("");
  EXPECT_NO_THROW(PlatformBridge::Call("SetToastObj"));
}

TEST_F(PlatformBridgeTest, ToastShareAndQuit) {
  PlatformBridge::Call("ShowToastMessage", {"hello"});
  EXPECT_EQ(Toast::Current(), "hello");
  PlatformBridge::Call("FBShare", {"https://example.com/share"});
  ASSERT_FALSE(PlatformBridge::CardText().empty());
  EXPECT_EQ(PlatformBridge::CardText()[0], "Shared: https://example.com/share");
  EXPECT_EQ(Clipboard::GetText(), "") << "no clipboard without a window";
  // The press closes the card at once: the next check runs without a frame in between.
  ASSERT_TRUE(Cards::PressButton("OK"));
  EXPECT_TRUE(PlatformBridge::CardText().empty());
  PlatformBridge::Call("shareIt", {"2"});
  // The shared text is the store base address followed by the application identifier; the argument
  // "2" does not appear in it.
  EXPECT_EQ(PlatformBridge::CardText()[0], "Shared: " + Application::storeBaseUrl() + Application::identifier());
  PlatformBridge::Call("finish");
  EXPECT_TRUE(rt().quitRequested);
}

TEST_F(PlatformBridgeTest, WebViewCardsAnswerByMessageThroughTheQueue) {
  GameObject* g = GameObject::Create("Receiver");
  auto* listener = g->AddComponent<BridgeListener>();
  // The receiver is given by object name, so it has to match the name of the object created above.
  PlatformBridge::SetMessageReceiver("Receiver");
  struct Row {
    const char* method;
    const char* press;  // a button, or "" for a key
    std::vector<std::string> heard;
  };
  const Row rows[] = {
      {"showMoreGamesView", "Close", {"androidhideWebView"}},
      {"showExitView", "Close", {"androidhideWebView"}},
      {"showExitView", "Exit", {"ExitApp"}},
      {"showMoreGamesView", "", {"androidhideWebView"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + " " + r.press);
    // One listener serves all rows, so what the previous row heard has to go first.
    listener->heard.clear();
    PlatformBridge::Call(r.method, {"https://example.com/page", "app.id"});
    // The first line is compared with itself, so any title passes. What is checked is that there
    // are two lines and that the second is the address; "app.id" is not among them.
    ASSERT_EQ(PlatformBridge::CardText(),
              (std::vector<std::string>{PlatformBridge::CardText()[0], "https://example.com/page"}));
    EXPECT_EQ(Cards::ButtonRect("Exit").has_value(), std::string(r.method) == "showExitView");
    // An empty press string means the row closes the card with Escape instead of a button.
    if (*r.press) {
      ASSERT_TRUE(Cards::PressButton(r.press));
      EXPECT_TRUE(listener->heard.empty()) << "messages wait for the queue";
    } else {
      // Key input is read during a frame, so one has to run between key down and key up. The
      // message may already have arrived by then, so only the button branch checks that nothing
      // was heard yet.
      Input::SimulateKey(KeyCode::Escape, true);
      rt().Frame();
      Input::SimulateKey(KeyCode::Escape, false);
    }
    // Gives the queue time to deliver. The comparison is with the whole list, so a message that
    // came twice would fail as well.
    rt().Frame();
    rt().Frame();
    EXPECT_EQ(listener->heard, r.heard);
    EXPECT_TRUE(PlatformBridge::CardText().empty());
  }
  // hideWebView takes the card away without a message.
  listener->heard.clear();
  PlatformBridge::Call("showMoreGamesView", {"https://example.com/page", "app.id"});
  PlatformBridge::Call("hideWebView");
  // The same two frames as in the rows, so that a message sent by mistake would have arrived
  // before the check.
  rt().Frame();
  rt().Frame();
  EXPECT_TRUE(PlatformBridge::CardText().empty());
  EXPECT_TRUE(listener->heard.empty());
}

}  // namespace

#pragma once
// The phone bridge: calls to static methods of the app's own phone-side class (toasts, web views
// of a page, sharing) and to the current activity (leaving the app). On the desktop each call is
// answered here:
// - "ShowToastMessage" (text) shows a toast;
// - "showMoreGamesView" and "showExitView" (address, app identifier) show a full-screen card with
//   the address and the buttons "Open in browser", "Close" and, for the exit view, "Exit";
//   "hideWebView" takes that card away;
// - "FBShare" (link) and "shareIt" (a number) show a card "Shared: <link>" and put the link on
//   the clipboard ("shareIt" shares the app's store page);
// - "finish" quits the application; "moveTaskToBack" (true), "SetToastObj", "LoadDummyExitView"
//   and "LoadDummyMoreGamesView" (address) are only recorded.
// The web-view card's buttons answer as the phone side does, by messages sent by name through the
// main-thread queue to the receiver object: "Close" sends androidhideWebView, "Exit" sends
// ExitApp; a key pressed on a web-view card closes it as "Close" does. Every call is recorded for
// tests.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlatformBridge {
 public:
  // An unknown method, a wrong number of arguments, or a call set to fail.
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Calls `method` with `args`; throws Error (after logging it) when the call fails.
  static void Call(std::string_view method, const std::vector<std::string>& args = {});

  // The object the phone side sends its messages to (by object name).
  static void SetMessageReceiver(std::string objectName);

  struct Record {
    std::string method;
    std::vector<std::string> args;
  };
  // Calls made in this runtime, oldest first (failed ones included).
  static std::vector<Record> History();
  // Tests: calls of `method` throw Error from now on ("" for none).
  static void FailForTests(std::string method);
  // The title and lines of the card the bridge shows now; empty when none.
  static std::vector<std::string> CardText();
};

}  // namespace eng

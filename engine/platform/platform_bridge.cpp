/*
 * Carries out named platform calls on the desktop: toasts, cards standing in for web views and
 * share sheets, the clipboard and quitting. Call checks the method name and argument count first
 * and acts afterwards, throwing PlatformBridge::Error on a bad call. Button presses on a card
 * travel the other way, through SendBack, as messages to the receiver object. The history, the
 * receiver and the current card live in a module, so they belong to the runtime and are gone
 * without one.
 */
#include "engine/platform/platform_bridge.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/clipboard.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"
#include "engine/platform/cards.h"
#include "engine/platform/open_url.h"
#include "engine/platform/toast.h"

namespace eng {
namespace {

// Takes part in no frame step; it only holds state shared by the functions below.
class BridgeModule : public EngineModule {
 public:
  uint32_t Steps() const override { return 0; }
  void OnStep(FrameStep) override {}
  std::vector<PlatformBridge::Record> history;
  std::string receiver;
  std::string failing;
  std::shared_ptr<Card> card;  // the bridge's card on screen, if any
};
ENG_MODULE(BridgeModule, 272)

BridgeModule* M() { return Runtime::Exists() ? Runtime::Get().GetModule<BridgeModule>() : nullptr; }

void SendBack(const std::string& method) {
  BridgeModule* m = M();
  const std::string receiver = m ? m->receiver : "";
  if (receiver.empty()) {
    Log::Warning("bridge: no receiver for " + method);
    return;
  }
  // The lambda holds its own copies, so a later SetMessageReceiver does not redirect a message
  // already posted.
  MainThread::Post([receiver, method] { GameObject::SendMessageTo(receiver, method, ""); });
}

// One class serves web views and share notices, told apart by the number of buttons: "More games"
// has two, the exit view three, a share notice just "OK".
class BridgeCard : public Card {
 public:
  BridgeCard(std::string title, std::vector<std::string> lines, std::vector<std::string> buttons, std::string url)
      : title_(std::move(title)), lines_(std::move(lines)), buttons_(std::move(buttons)), url_(std::move(url)) {}
  CardView View(double) override {
    CardView v;
    v.background = Color(0.09f, 0.12f, 0.20f, 1);
    v.title = title_;
    v.lines = lines_;
    v.buttons = buttons_;
    return v;
  }
  // Acts on the label text, so the strings here must match those Call puts in the button lists;
  // any other label does nothing.
  void OnButton(const std::string& label) override {
    if (label == "Open in browser") {
      OpenURL(url_);
    } else if (label == "Close") {
      Cards::Close(this);
      // Members can still be read after Close, because the module's `card` and the caller in the
      // card layer hold references. Only web views report being closed.
      if (buttons_.size() > 1) SendBack("androidhideWebView");
    } else if (label == "Exit") {
      Cards::Close(this);
      SendBack("ExitApp");
    } else if (label == "OK") {
      Cards::Close(this);
    }
  }
  // A key on a web view is the phone's back key there: the activity closes the view.
  void OnKey() override {
    if (buttons_.size() > 1) OnButton("Close");
  }
  std::vector<std::string> Text() const {
    std::vector<std::string> out{title_};
    out.insert(out.end(), lines_.begin(), lines_.end());
    return out;
  }

 private:
  std::string title_;
  std::vector<std::string> lines_, buttons_;
  std::string url_;
};

// Keeps at most one bridge card on screen by closing the previous one first. That card may already
// be gone, in which case Close does nothing.
void Show(BridgeModule& m, std::shared_ptr<BridgeCard> card) {
  if (m.card) Cards::Close(m.card.get());
  m.card = card;
  Cards::Show(std::move(card));
}

[[noreturn]] void Fail(const std::string& why) {
  Log::Error("bridge: " + why);
  throw PlatformBridge::Error(why);
}

}  // namespace

void PlatformBridge::Call(std::string_view methodView, const std::vector<std::string>& args) {
  const std::string method(methodView);
  BridgeModule* m = M();
  if (!m) Fail(method + ": no runtime");
  // Recorded before any check, so the history also lists calls that then fail.
  m->history.push_back({method, args});
  // Stays in force for every call of that method until another name, or an empty one, is set.
  if (!m->failing.empty() && m->failing == method) Fail(method + " failed");
  // The count must match exactly; the uses of args[0] below rely on it.
  auto need = [&](size_t n) {
    if (args.size() != n)
      Fail(method + " takes " + std::to_string(n) + " argument(s), got " + std::to_string(args.size()));
  };
  // Each known method must appear in this chain. Some, such as SetToastObj and moveTaskToBack,
  // have no branch further down: they are checked, recorded and logged, with no other effect.
  if (method == "SetToastObj" || method == "hideWebView" || method == "finish") {
    need(0);
  } else if (method == "ShowToastMessage" || method == "LoadDummyExitView" || method == "LoadDummyMoreGamesView" ||
             method == "FBShare" || method == "shareIt" || method == "moveTaskToBack") {
    need(1);
  } else if (method == "showMoreGamesView" || method == "showExitView") {
    need(2);
  } else {
    Fail("unknown method " + method);
  }
  Log::Info("bridge: " + method);
  if (method == "ShowToastMessage") {
    Toast::Show(args[0]);
  } else if (method == "showMoreGamesView" || method == "showExitView") {
    const bool exit = method == "showExitView";
    std::vector<std::string> buttons{"Open in browser", "Close"};
    if (exit) buttons.push_back("Exit");
    // The first argument is both the line of text shown and the address "Open in browser" opens.
    Show(*m, std::make_shared<BridgeCard>(exit ? "Leaving so soon?" : "More games", std::vector<std::string>{args[0]},
                                          buttons, args[0]));
  } else if (method == "hideWebView") {
    if (m->card) Cards::Close(m->card.get());
    m->card.reset();
  } else if (method == "FBShare" || method == "shareIt") {
    // FBShare shares the link it is given, while shareIt builds the application's store address.
    const std::string link = method == "FBShare" ? args[0] : Application::storeBaseUrl() + Application::identifier();
    Clipboard::SetText(link);
    Show(*m, std::make_shared<BridgeCard>("Shared: " + link, std::vector<std::string>{"The link is on the clipboard."},
                                          std::vector<std::string>{"OK"}, link));
  } else if (method == "finish") {
    Application::Quit();
  }
}

void PlatformBridge::SetMessageReceiver(std::string objectName) {
  if (BridgeModule* m = M()) m->receiver = std::move(objectName);
}

std::vector<PlatformBridge::Record> PlatformBridge::History() {
  BridgeModule* m = M();
  return m ? m->history : std::vector<Record>{};
}

void PlatformBridge::FailForTests(std::string method) {
  if (BridgeModule* m = M()) m->failing = std::move(method);
}

std::vector<std::string> PlatformBridge::CardText() {
  BridgeModule* m = M();
  // `card` stays set after the user closes the card, so being shown has to be asked separately.
  if (!m || !m->card || !Cards::IsShown(m->card.get())) return {};
  // The cast holds because Show, the only place that fills `card`, accepts nothing but a
  // BridgeCard.
  return static_cast<BridgeCard*>(m->card.get())->Text();
}

}  // namespace eng

/*
 * Passes requests to the phone activity through PlatformBridge and receives its messages on this
 * object, while two flags remember which web view was last asked for. Start registers the object
 * as receiver, and the two calls that show a view register it again before their request goes out.
 * Links come from AdManager at the time of the call, so without a hub no view is requested.
 */
#include "game/hub/WebViewController.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/platform_bridge.h"
#include "game/hub/AdManager.h"
#include "game/hub/RemoteText.h"

using eng::Log;
using eng::PlatformBridge;

ENG_CLASS(WebViewController, eng::MonoBehaviour)
ENG_FIELD(showWebView)
ENG_FIELD(showExitView)
ENG_METHOD(ShowMoreGames)
ENG_METHOD(BackPressedAction)
ENG_METHOD(OpenLink)
ENG_METHOD(ExitApp)
ENG_METHOD(androidhideWebView)
ENG_END()

void WebViewController::Awake() { instance = eng::Handle<WebViewController>(this); }

void WebViewController::OnDestroy() {
  // The handle is cleared only while it still points here, so a newer object that registered
  // itself in Awake keeps its place.
  if (instance.Get() == this) instance = nullptr;
}

void WebViewController::Start() {
  ListenHere();
  SetToastObj();
}

void WebViewController::ListenHere() { PlatformBridge::SetMessageReceiver(gameObject()->name); }

void WebViewController::SetToastObj() { PlatformBridge::Call("SetToastObj"); }

void WebViewController::LoadDummyUrls() {
  // Both links are read from the hub now, not kept, so the call belongs after they are set;
  // XMLLoadHandler::ApplyMenuAd makes it once the menu-ad file has been copied.
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  PlatformBridge::Call("LoadDummyExitView", {hub->ExitLink});
  PlatformBridge::Call("LoadDummyMoreGamesView", {hub->MgLink});
}

void WebViewController::ShowToastMsg(const std::string& msg) { PlatformBridge::Call("ShowToastMessage", {msg}); }

void WebViewController::ShowMoreGames() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  ListenHere();
  showWebView = true;
  PlatformBridge::Call("showMoreGamesView", {hub->MgLink, eng::Application::identifier()});
}

void WebViewController::BackPressedAction() {
  // One press does one step, and the more-games flag is tested first. With both flags set, the
  // first press clears showWebView and the second clears showExitView.
  if (showWebView) {
    PlatformBridge::Call("hideWebView");
    showWebView = false;
  } else if (showExitView) {
    PlatformBridge::Call("hideWebView");
    showExitView = false;
  } else {
    AdManager* hub = AdManager::instance.Get();
    if (!hub) return;
    ListenHere();
    PlatformBridge::Call("showExitView", {hub->ExitLink, eng::Application::identifier()});
    showExitView = true;
  }
}

bool WebViewController::IsAppIdentifier(const std::string& id) {
  // The text is later appended to a market link, so characters with a meaning in a URL must not
  // pass: "com.example.game" is accepted, "a.b&c=d" fails at '&', and an empty text fails here.
  if (id.empty() || id.size() > 255) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'))
      return false;
  return true;
}

void WebViewController::OpenLink(const std::string& str) {
  Log::Info("---------- OpenLink=" + remote::ForLog(str));
  if (!IsAppIdentifier(str)) {
    Log::Warning("OpenLink: not an app identifier; nothing opened");
    return;
  }
  eng::OpenURL("market://details?id=" + str);
}

void WebViewController::ExitApp(const std::string& str) {
  (void)str;
  Log::Info("ExitApp");
  PlatformBridge::Call("moveTaskToBack", {"true"});
  PlatformBridge::Call("finish");
}

void WebViewController::androidhideWebView(const std::string& str) {
  (void)str;
  Log::Info("androidhideWebView");
  // The view is not told to hide here; clearing both flags makes the next BackPressedAction ask
  // for the exit view instead of another hide.
  showWebView = false;
  showExitView = false;
}

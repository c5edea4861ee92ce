/*
 * Connects buttons to the social SDK for login, logout and link sharing, and also implements
 * PhpEventHandler, which opens an address built from EventURL and a reference. FacebookHandler's
 * Awake brings up the SDK, and the button methods count on that having happened. Results arrive in
 * callbacks that capture nothing, so they do not depend on the component's lifetime.
 */
#include "game/hub/FacebookHandler.h"

#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/sdk/social.h"
#include "game/hub/AdManager.h"
#include "game/hub/PhpEventHandler.h"

using eng::Log;
namespace social = eng::sdk::social;

ENG_CLASS(FacebookHandler, eng::MonoBehaviour)
ENG_FIELD(perms)
ENG_METHOD(FBLogIn)
ENG_METHOD(FBLogOut)
ENG_METHOD(FBShare)
ENG_END()

ENG_CLASS(PhpEventHandler, eng::MonoBehaviour)
ENG_FIELD(EventURL)
ENG_METHOD(PassEvent)
ENG_END()

void FacebookHandler::Awake() {
  instance = eng::Handle<FacebookHandler>(this);
  // The SDK's state does not belong to this component, so a later copy can find it already
  // initialised; it then only reports the activation and skips Init.
  if (social::IsInitialized()) {
    social::ActivateApp();
    return;
  }
  social::Init(
      [] {
        if (social::IsInitialized())
          social::ActivateApp();
        else
          Log::Info("Failed to initialise the social network SDK");
      },
      [](bool shown) { Log::Info(std::string("social network: game shown ") + (shown ? "true" : "false")); });
}

void FacebookHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void FacebookHandler::FBLogIn() {
  // One button serves both ways: a press while logged in logs out.
  if (social::IsLoggedIn()) {
    FBLogOut();
    return;
  }
  social::LogInWithReadPermissions(perms, [](social::LoginResult) {
    // The SDK's login state decides here, not the result argument, so any outcome that leaves the
    // player logged out takes the else branch.
    if (social::IsLoggedIn()) {
      Log::Info("------ FB login successfull");
      for (const std::string& p : social::GrantedPermissions()) Log::Info(p);
    } else {
      Log::Info("User cancelled login");
    }
  });
}

void FacebookHandler::FBLogOut() { social::LogOut(); }

void FacebookHandler::FBShare() {
  AdManager* hub = AdManager::instance.Get();
  // A missing hub is treated like an empty address, so both cases end in the warning and ShareLink
  // is not called.
  const std::string url = hub ? hub->ShareUrl : "";
  if (url.empty()) {
    Log::Warning("FBShare: no hub share address; nothing shared");
    return;
  }
  social::ShareLink(url, "", "", [](social::ShareResult r) {
    if (r.cancelled || !r.error.empty()) {
      Log::Info("ShareLink Error: " + r.error);
    } else if (r.postId.empty()) {
      Log::Info("-------- ShareLink success!");
    } else {
      Log::Info("ShareLink Error 222: " + r.postId);
      Log::Info(r.postId);
    }
  });
}

void PhpEventHandler::Awake() { Instance = eng::Handle<PhpEventHandler>(this); }

void PhpEventHandler::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

// The parts are joined as they stand: EventURL must end with whatever separates it from Reference,
// and Reference must already be encoded for an address.
void PhpEventHandler::PassEvent(const std::string& Reference) { eng::OpenURL(EventURL + Reference); }

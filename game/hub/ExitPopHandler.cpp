/*
 * Turns each Escape press into one of three results: the web view bridge handles it, the native
 * pop-up closes, or the native pop-up opens. isNativeExtiOpened records whether the native pop-up
 * is up and must change together with the active state of ExitInNoNet, as it does in BackKey and
 * NoClick. YesClick leaves the game through platform calls.
 */
#include "game/hub/ExitPopHandler.h"

#include "engine/input/input.h"
#include "engine/platform/platform_bridge.h"
#include "engine/tween/tween.h"
#include "game/hub/AdManager.h"
#include "game/hub/SlideIn.h"
#include "game/hub/WebViewController.h"

ENG_CLASS(ExitPopHandler, eng::MonoBehaviour)
ENG_FIELD(ExitInNoNet)
ENG_FIELD(PopUp)
ENG_FIELD(YesBtn)
ENG_FIELD(NoBtn)
ENG_METHOD(YesClick)
ENG_METHOD(NoClick)
ENG_END()

void ExitPopHandler::Awake() {
  instance = eng::Handle<ExitPopHandler>(this);
  if (eng::GameObject* g = ExitInNoNet.Get()) g->SetActive(false);
}

void ExitPopHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void ExitPopHandler::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) BackKey();
}

void ExitPopHandler::BackKey() {
  AdManager* hub = AdManager::instance.Get();
  WebViewController* bridge = WebViewController::instance.Get();
  const bool webShown = bridge && (bridge->showWebView || bridge->showExitView);
  // An open native pop-up rules out the web route, so if the network returns while it shows, the
  // next press closes it instead of bringing up the web exit view as well. An empty ExitLink leads
  // to the native pop-up even when online.
  if (hub && bridge && (hub->isWifi_OR_Data_Availble() || webShown) && !isNativeExtiOpened && !hub->ExitLink.empty()) {
    bridge->BackPressedAction();
    return;
  }
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  if (eng::GameObject* g = ExitInNoNet.Get()) g->SetActive(true);
  // Tweens left over from an earlier opening are stopped before new ones start on the same
  // objects.
  for (auto* h : {&PopUp, &YesBtn, &NoBtn})
    if (eng::GameObject* g = h->Get()) eng::Tween::Stop(g);
  hubui::SlideIn(PopUp.Get());
  hubui::GrowIn(YesBtn.Get(), 0.5f, 0.4f);
  hubui::GrowIn(NoBtn.Get(), 0.5f, 0.5f);
  isNativeExtiOpened = true;
}

void ExitPopHandler::NoClick() {
  if (eng::GameObject* g = ExitInNoNet.Get()) g->SetActive(false);
  isNativeExtiOpened = false;
}

void ExitPopHandler::YesClick() {
  eng::PlatformBridge::Call("moveTaskToBack", {"true"});
  eng::PlatformBridge::Call("finish");
}

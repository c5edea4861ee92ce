/*
 * Runs one showing of the menu-ad page, from request to closing. AdManager::MenuAdPage puts the
 * texture in place and calls Open, which notes the hub's current index and schedules showMenuAd;
 * Update then drives the fade. A tap goes through MenuAdClick, which ends in Close, and Close
 * moves the hub's index on. Open sets the hub's IsMenuadloaded and Close clears it.
 */
#include "game/hub/MenuAdPageHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/hub/AdManager.h"
#include "game/hub/RemoteText.h"

using eng::Log;

ENG_CLASS(MenuAdPageHandler, eng::MonoBehaviour)
ENG_FIELD(MenuAdImg)
ENG_FIELD(MenuAdImgNew)
ENG_FIELD(CloseBtn)
ENG_METHOD(Open)
ENG_METHOD(showMenuAd)
ENG_METHOD(Close)
ENG_METHOD(MenuAdClick)
ENG_END()

// The page is active in the scene so that this runs at start-up; it hides itself.
void MenuAdPageHandler::Awake() {
  instance = eng::Handle<MenuAdPageHandler>(this);
  gameObject()->SetActive(false);
}

void MenuAdPageHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void MenuAdPageHandler::Open() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  OpenedMenuAdIndex = hub->CurrentMenuAdIndex;
  Invoke("showMenuAd", hub->menuAdDelay);
  hub->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
  gameObject()->SetActive(true);
  // The image fades in on real time, so a paused game still sees it.
  if (eng::Image* img = MenuAdImg.Get()) {
    img->color.a = 0;
    fadeLeft_ = kFadeSeconds;
  }
  if (eng::GameObject* close = CloseBtn.Get()) {
    close->transform()->SetLocalScale(eng::Vector3(1, 1, 1));
    eng::Tween::ScaleFrom(close, eng::Args{{"x", 0}, {"y", 0}, {"time", 0.4}, {"delay", 2.5}, {"easetype", "spring"}});
  }
}

void MenuAdPageHandler::Update() {
  if (fadeLeft_ <= 0) return;
  // Clamping at 0 makes the last step land on alpha 1 exactly; with 0.25 s left the alpha is 0.75.
  fadeLeft_ = std::max(0.0f, fadeLeft_ - eng::Time::unscaledDeltaTime());
  if (eng::Image* img = MenuAdImg.Get()) img->color.a = 1 - fadeLeft_ / kFadeSeconds;
}

void MenuAdPageHandler::MenuAdClick() {
  AdManager* hub = AdManager::instance.Get();
  // The index noted in Open picks the link, and the lookup comes before Close, which moves the
  // hub's own index on.
  if (hub && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < static_cast<int>(hub->MenuAdLinkTo.size())) {
    const std::string& link = hub->MenuAdLinkTo[OpenedMenuAdIndex];
    Log::Info("MenuAdLink=" + remote::ForLog(link));
    hub->OpenLink(link);
  } else {
    Log::Warning("MenuAdClick: no link for menu-ad image " + std::to_string(OpenedMenuAdIndex) + "; nothing opened");
  }
  Close();
}

void MenuAdPageHandler::Close() {
  // A page closed while it still waits out menuAdDelay must not appear afterwards.
  CancelInvoke("showMenuAd");
  fadeLeft_ = 0;
  AdManager* hub = AdManager::instance.Get();
  if (hub) hub->SetCurrentMenuAdIndex();
  gameObject()->SetActive(false);
  if (hub) hub->IsMenuadloaded = false;
}

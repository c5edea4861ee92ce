/*
 * Shows the welcome pop-up and turns its buttons into calls on the hub, the coin handler and the
 * platform bridge. Claiming and accepting both end in Close, which hands control back to the hub's
 * LoadFirstScene. The page registers itself in Awake and then hides, so other code reaches it
 * through the static handle.
 */
#include "game/hub/WelcomePageHandler.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/platform/platform_bridge.h"
#include "engine/ui/selectable.h"
#include "game/hub/AdManager.h"
#include "game/hub/AnalyticsHandler.h"
#include "game/hub/IAPCallbacksHandler.h"
#include "game/hub/SlideIn.h"

using eng::Log;

ENG_CLASS(WelcomePageHandler, eng::MonoBehaviour)
ENG_FIELD(PopUp)
ENG_FIELD(ClaimBtn)
ENG_FIELD(Desc)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(claimBtnClick)
ENG_METHOD(Acceptbuttonclicked)
ENG_METHOD(Termsbuttonclicked)
ENG_METHOD(Privacypolicyclicked)
ENG_METHOD(Closeappclicked)
ENG_END()

// The page is active in the scene so that this runs at start-up; it hides itself.
void WelcomePageHandler::Awake() {
  instance = eng::Handle<WelcomePageHandler>(this);
  gameObject()->SetActive(false);
}

void WelcomePageHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void WelcomePageHandler::Open() {
  Log::Error("----------- welcomegift open");
  gameObject()->SetActive(true);
  hubui::SlideIn(PopUp.Get());
}

void WelcomePageHandler::Close() {
  gameObject()->SetActive(false);
  // The page is hidden before the hub decides, because that decision may open it again; hiding it
  // afterwards would undo the reopening.
  if (AdManager* hub = AdManager::instance.Get()) hub->LoadFirstScene();
}

void WelcomePageHandler::claimBtnClick() {
  AdManager* hub = AdManager::instance.Get();
  // Without a hub the gift amount is 0, and the rest of the step still runs.
  IAPCallbacksHandler::AddCoins(hub ? hub->WelcomeGiftReward : 0, AdManager::RewardDescType::WelcomeGift,
                                AdManager::RewardType::WelcomeGift);
  // Open does not enable the button again, so it stays disabled when this same page is reopened
  // after a claim.
  if (eng::GameObject* claim = ClaimBtn.Get())
    if (auto* button = claim->GetComponent<eng::Button>()) button->interactable = false;
  Close();
}

void WelcomePageHandler::Acceptbuttonclicked() {
  // The acceptance is stored before Close, since Close makes the hub choose the next scene at
  // once.
  eng::Prefs::SetString("IsGotWelcomeGift", "true");
  Close();
}

void WelcomePageHandler::Termsbuttonclicked() {
  if (AdManager* hub = AdManager::instance.Get()) hub->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
  if (AdManager* hub = AdManager::instance.Get()) hub->Privacypolicybuttonfunction();
}

void WelcomePageHandler::Closeappclicked() {
  // The event is handed over first, because the calls below send the application to the background
  // and end its activity.
  if (AnalyticsHandler* analytics = AnalyticsHandler::Instance.Get()) analytics->SetCloseAppEvent();
  eng::PlatformBridge::Call("moveTaskToBack", {"true"});
  eng::PlatformBridge::Call("finish");
}

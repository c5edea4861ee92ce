/*
 * Shows the share offer and handles its single action. Open fills in the hub's description, if
 * there is one, and starts both entrance animations; ShareClick stores the flag, asks the hub to
 * share, queues the coins and closes.
 */
#include "game/hub/SharePopHandler.h"

#include "engine/io/prefs.h"
#include "game/hub/AdManager.h"
#include "game/hub/SlideIn.h"

ENG_CLASS(SharePopHandler, eng::MonoBehaviour)
ENG_FIELD(PopUp)
ENG_FIELD(CloseBtn)
ENG_FIELD(Desc)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(ShareClick)
ENG_END()

// The pop-up is active in the scene so that this runs at start-up; it hides itself.
void SharePopHandler::Awake() {
  instance = eng::Handle<SharePopHandler>(this);
  gameObject()->SetActive(false);
}

void SharePopHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void SharePopHandler::Open() {
  gameObject()->SetActive(true);
  AdManager* hub = AdManager::instance.Get();
  if (eng::Text* t = Desc.Get(); t && hub && !hub->ShareDesc.empty()) t->text = hub->ShareDesc;
  hubui::SlideIn(PopUp.Get());
  // Growth takes 0.5 s after a 2.5 s wait, so it ends about 3 s after opening.
  hubui::GrowIn(CloseBtn.Get(), 0.5f, 2.5f);
}

void SharePopHandler::ShareClick() {
  eng::Prefs::SetString("IsFBShared", "true");
  if (AdManager* hub = AdManager::instance.Get()) {
    hub->FacebookShare(0);
    // The payment runs on the hub because Close deactivates this object.
    if (hub->ShareCoins > 0)
      hub->StartCoroutine(hub->AddCoinsWithDelay(2, hub->ShareCoins, AdManager::RewardDescType::Sharing));
  }
  Close();
}

void SharePopHandler::Close() { gameObject()->SetActive(false); }

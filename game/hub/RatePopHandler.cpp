/*
 * Runs the rating dialogue from opening to stored answer. Open resets stars and buttons, StarClick
 * then reveals one of the two answer buttons, and that button's handler stores the answer, raises
 * the success event and calls Close. Close reports to the hub that the rating check is done,
 * whether or not an answer was given.
 */
#include "game/hub/RatePopHandler.h"

#include "engine/core/application.h"
#include "engine/io/prefs.h"
#include "game/hub/AdManager.h"
#include "game/hub/SlideIn.h"

ENG_CLASS(RatePopHandler, eng::MonoBehaviour)
ENG_FIELD(PopUp)
ENG_FIELD(FillStars)
ENG_FIELD(RateBtn)
ENG_FIELD(ThankYouBtn)
ENG_FIELD(Desc)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(StarClick)
ENG_METHOD(RateClick)
ENG_METHOD(ThankYouClick)
ENG_END()

RatePopHandler::RateSuccessCheck& RatePopHandler::RateSuccessCallBack() {
  // Built on the first call, so listeners can subscribe before any pop-up exists.
  static RateSuccessCheck event;
  return event;
}

// The pop-up is active in the scene so that this runs at start-up; it hides itself.
void RatePopHandler::Awake() {
  instance = eng::Handle<RatePopHandler>(this);
  gameObject()->SetActive(false);
}

void RatePopHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

namespace {
void Show(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* g = h.Get()) g->SetActive(on);
}
}  // namespace

void RatePopHandler::Open() {
  gameObject()->SetActive(true);
  for (auto& star : FillStars) Show(star, false);
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  AdManager* hub = AdManager::instance.Get();
  // Without a hub, or with an empty remote description, the label keeps the text it already has.
  if (eng::Text* t = Desc.Get(); t && hub && !hub->RateDesc.empty()) t->text = hub->RateDesc;
  hubui::SlideIn(PopUp.Get());
}

void RatePopHandler::StarClick(int StarCount) {
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  // A StarCount above the number of stars simply fills them all.
  for (int i = 0; i < static_cast<int>(FillStars.size()) && i < StarCount; ++i) Show(FillStars[i], true);
  Show(StarCount >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::RateClick() {
  eng::Prefs::SetString("IsRated", "true");
  AdManager* hub = AdManager::instance.Get();
  if (hub) {
    hub->OpenLink("market://details?id=" + eng::Application::identifier());
    // The hub runs the delayed payment, because Close below deactivates this pop-up's object.
    if (hub->RateCoins > 0)
      hub->StartCoroutine(hub->AddCoinsWithDelay(2, hub->RateCoins, AdManager::RewardDescType::Rating));
  }
  // Listeners are called while the pop-up is still active; Close follows.
  RateSuccessCallBack().Raise();
  Close();
}

void RatePopHandler::ThankYouClick() {
  eng::Prefs::SetString("IsRated", "true");
  RateSuccessCallBack().Raise();
  Close();
}

void RatePopHandler::Close() {
  if (AdManager* hub = AdManager::instance.Get()) hub->RatePopupCheckDone();
  gameObject()->SetActive(false);
}

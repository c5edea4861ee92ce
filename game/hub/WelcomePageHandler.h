#pragma once
// The welcome page: a coin gift, the terms and privacy links, the accept button (which ends the
// welcome step for good) and a button that closes the application. Every other way out runs the
// hub's first-scene decision again, which reopens the page until the terms are accepted.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class WelcomePageHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(WelcomePageHandler)
 public:
  eng::Handle<eng::GameObject> PopUp;
  eng::Handle<eng::GameObject> ClaimBtn;
  eng::Handle<eng::Text> Desc;
  static inline eng::Handle<WelcomePageHandler> instance;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void claimBtnClick();
  void Acceptbuttonclicked();
  void Termsbuttonclicked();
  void Privacypolicyclicked();
  void Closeappclicked();
};

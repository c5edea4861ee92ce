#pragma once
// The back key (Escape): hands it to the phone's web exit view while online (or while a web view
// shows), otherwise toggles the game's own exit pop-up.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class ExitPopHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(ExitPopHandler)
 public:
  eng::Handle<eng::GameObject> ExitInNoNet;
  eng::Handle<eng::GameObject> PopUp;
  eng::Handle<eng::GameObject> YesBtn, NoBtn;
  bool isNativeExtiOpened = false;
  static inline eng::Handle<ExitPopHandler> instance;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // What one press of the back key does.
  void BackKey();
  void YesClick();
  void NoClick();
};

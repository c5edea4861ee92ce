#pragma once
// The share pop-up: shares the game's link (paid ShareCoins 2 s later) and stores "IsFBShared";
// its close button grows in after 2.5 s.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class SharePopHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(SharePopHandler)
 public:
  eng::Handle<eng::GameObject> PopUp;
  eng::Handle<eng::GameObject> CloseBtn;
  eng::Handle<eng::Text> Desc;
  static inline eng::Handle<SharePopHandler> instance;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void ShareClick();
};

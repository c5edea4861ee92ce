#pragma once
// The rate pop-up: five stars; four or more offer the store page (paid RateCoins 2 s later),
// fewer a thank-you. Either answer stores "IsRated".
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class RatePopHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(RatePopHandler)
 public:
  using RateSuccessCheck = eng::Event<>;
  eng::Handle<eng::GameObject> PopUp;
  std::vector<eng::Handle<eng::GameObject>> FillStars;
  eng::Handle<eng::GameObject> RateBtn, ThankYouBtn;
  eng::Handle<eng::Text> Desc;
  static inline eng::Handle<RatePopHandler> instance;
  // Raised after an answer.
  static RateSuccessCheck& RateSuccessCallBack();

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
};

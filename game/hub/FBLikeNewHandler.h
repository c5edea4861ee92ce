#pragma once
// The like page: counts its showings ("ThisPageNavCount"), draws a like count once
// ("FBLikeCount", 103 to 199), and its like button shares the game's link without a reward.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class FBLikeNewHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(FBLikeNewHandler)
 public:
  void OnEnable() override;
  // Shows and hides the page (its object starts hidden).
  void Open();
  void Close();
  void LikeBtnClick();
};

// Cross-promotion messages of a network this game does not use: both do nothing.
class CBMessages : public eng::MonoBehaviour {
  ENG_COMPONENT(CBMessages)
 public:
  void showInterstitial() {}
  void hideInterstitial() {}
};

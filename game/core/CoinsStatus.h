#pragma once
// A coin counter on a page: shows the balance and follows every change while it is enabled.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class CoinsStatus : public eng::MonoBehaviour {
  ENG_COMPONENT(CoinsStatus)
 public:
  eng::Handle<eng::Text> txt;  // empty: the Text of the same object, taken when first enabled

  void OnEnable() override;
  void OnDisable() override;
  void updateCoins();

 private:
  int handler_ = 0;
};

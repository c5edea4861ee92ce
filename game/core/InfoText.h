#pragma once
// The level's floating text ("+1000" for a coin): fades in at its shown height, fades out 1.5 s
// later and is parked above the view again.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class InfoText : public eng::MonoBehaviour {
  ENG_COMPONENT(InfoText)
 public:
  eng::Vector3 pos;  // local position; its y switches between shown and parked
  static inline eng::Handle<InfoText> obj;

  void Start() override;
  void ShowText();
  void Showw();
  void Hidee();
  void ResetVal();
};

#pragma once
// Pops its object in and then pulses its scale for ever with the slowly decaying elastic ease:
// a new pulse starts every second while each lasts two, so the pulse never settles. The targets
// are negative scales, so the object shows mirrored and shrinks through 0 at each first pulse
// (markers carrying it are made for that).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Pingpong : public eng::MonoBehaviour {
  ENG_COMPONENT(Pingpong)
 public:
  void Start() override;
  void youBlink1();
  void youBlink2();
  void OnComplete();
  void OnComplete1() { OnComplete(); }
};

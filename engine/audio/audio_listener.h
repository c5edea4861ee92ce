#pragma once
// AudioListener: marks the object that hears. Sounds are not spatial, so its position plays no
// part; the static volume is the global gain over every source.
#include "engine/core/class_registry.h"
#include "engine/core/component.h"

namespace eng {

class AudioListener : public Behaviour {
  ENG_COMPONENT(AudioListener)

 public:
  // Global linear gain, 0..1 (clamped). It lasts across scene loads; a new runtime starts at 1.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace eng

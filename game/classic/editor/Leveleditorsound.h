#pragma once
// The editor's effect player: scene buttons play one of its clips once (cut half a second later)
// or in a loop on the audio source of its object.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_registry.h"

namespace eng {
class AudioSource;
}

class Leveleditorsound : public eng::MonoBehaviour {
  ENG_COMPONENT(Leveleditorsound)
 public:
  std::vector<std::shared_ptr<eng::AudioClip>> Sounds;

  void Checksound(int Number);
  void Checksoundloop(int Number);
  void Stopsound();

 private:
  // The audio source and the clip for a button's number; null (logged) when either is missing.
  eng::AudioSource* SourceFor(int Number);
};

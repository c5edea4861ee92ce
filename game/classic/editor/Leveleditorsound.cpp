/*
 * Plays numbered clips through the one audio source on its object. Both play methods go through
 * SourceFor, which checks the number and the source, so they can index Sounds without a further
 * check.
 */
#include "game/classic/editor/Leveleditorsound.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

ENG_CLASS(Leveleditorsound, eng::MonoBehaviour)
ENG_FIELD(Sounds)
ENG_METHOD(Checksound)
ENG_METHOD(Checksoundloop)
ENG_METHOD(Stopsound)
ENG_END()

eng::AudioSource* Leveleditorsound::SourceFor(int Number) {
  // The size is cast to int so that a negative number is compared as negative, not as a huge
  // unsigned value.
  if (Number < 0 || Number >= static_cast<int>(Sounds.size())) {
    eng::Log::Error(
        "Leveleditorsound has no clip " + std::to_string(Number) + " (it has " + std::to_string(Sounds.size()) + ")",
        this);
    return nullptr;
  }
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) eng::Log::Error("Leveleditorsound needs an audio source on its object", this);
  return source;
}

void Leveleditorsound::Checksound(int Number) {
  eng::AudioSource* source = SourceFor(Number);
  if (!source) return;
  const auto& clip = Sounds[static_cast<size_t>(Number)];
  source->SetClip(clip);
  // Nothing new is started while the source is still playing.
  if (!source->isPlaying()) source->PlayOneShot(clip);
  source->SetLoop(false);
  // Stopsound acts on the source, not on this clip: it stops whatever is playing by then.
  Invoke("Stopsound", 0.5f);
}

void Leveleditorsound::Checksoundloop(int Number) {
  eng::AudioSource* source = SourceFor(Number);
  if (!source) return;
  source->SetClip(Sounds[static_cast<size_t>(Number)]);
  if (!source->isPlaying()) source->Play();
  source->SetLoop(true);
}

void Leveleditorsound::Stopsound() {
  if (auto* source = GetComponent<eng::AudioSource>()) source->Stop();
}

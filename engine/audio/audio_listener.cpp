/*
 * Keeps one gain for the whole process and, when it changes, has the running module resend it to
 * voices already started.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_module.h"

namespace eng {

ENG_CLASS_NAMED(AudioListener, "AudioListener", eng::Behaviour)
ENG_END()

namespace {
float g_listenerVolume = 1.0f;
}

namespace audio_detail {
void ResetListenerVolume() { g_listenerVolume = 1.0f; }
}  // namespace audio_detail

float AudioListener::volume() { return g_listenerVolume; }

void AudioListener::SetVolume(float volume) {
  // NaN compares false with both bounds, so clamp would let it through.
  g_listenerVolume = volume != volume ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (AudioModule* m = AudioModule::Current()) m->RefreshGains();
}

}  // namespace eng

/*
 * Keeps each started voice as a record until Stop erases it, so the list mirrors what the sources
 * have asked to hear. Ids count upwards and are not handed out again after a stop; calls with an
 * unknown id do nothing.
 */
#include "engine/audio/backends/null/null_audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace eng {

VoiceId NullAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, const VoiceParams& params,
                                const AudioSource* owner, bool oneShot) {
  NullVoice v;
  v.id = nextId_++;
  v.owner = owner;
  v.clip = clip;
  v.clipName = clip ? clip->name : "";
  v.oneShot = oneShot;
  v.startOffset = offsetSeconds;
  v.params = params;
  voices_.push_back(std::move(v));
  ++startCount_;
  // v has been moved from by now, so the id comes from the stored record.
  return voices_.back().id;
}

NullVoice* NullAudioBackend::Find(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const NullVoice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  if (NullVoice* v = Find(voice)) v->params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (NullVoice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const NullVoice& v) { return v.id == voice; });
}

// The pointers refer to elements of voices_, so use them before the next Start or Stop.
std::vector<const NullVoice*> NullAudioBackend::VoicesOf(const AudioSource* source) const {
  std::vector<const NullVoice*> out;
  for (const NullVoice& v : voices_)
    if (v.owner == source) out.push_back(&v);
  return out;
}

}  // namespace eng

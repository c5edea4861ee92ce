#pragma once
// The silent output: plays nothing and records every voice, so tests can see what each source is
// playing. States (isPlaying, time) come from AudioSource on the audio clock, as with OpenAL.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

struct NullVoice {
  VoiceId id = 0;
  const AudioSource* owner = nullptr;  // for matching only; may be gone once the voice stopped
  std::shared_ptr<AudioClip> clip;
  std::string clipName;
  bool oneShot = false;
  double startOffset = 0;  // clip seconds at which the voice started
  VoiceParams params;
  bool paused = false;
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, const VoiceParams& params,
                const AudioSource* owner, bool oneShot) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;

  // Voices not yet stopped, in start order.
  const std::vector<NullVoice>& voices() const { return voices_; }
  std::vector<const NullVoice*> VoicesOf(const AudioSource* source) const;
  // Every Start so far, stopped voices included (a restart shows as a second start).
  int startCount() const { return startCount_; }

 private:
  NullVoice* Find(VoiceId id);
  std::vector<NullVoice> voices_;
  VoiceId nextId_ = 1;
  int startCount_ = 0;
};

}  // namespace eng

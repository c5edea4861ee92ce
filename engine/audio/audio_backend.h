#pragma once
// What the audio layer asks of an output: voices that play a clip from an offset with a gain and a
// pitch. Timing and states are kept by AudioSource on the audio clock, so every backend reports the
// same states; a backend only makes (or, for the null one, records) the sound.
#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;
class AudioSource;

struct VoiceParams {
  float gain = 1;   // final linear gain, 0..1 (source volume, one-shot scale, mute, listener volume)
  float pitch = 1;  // playback-rate factor, 0..10; 0 holds the voice where it is, silent
  bool loop = false;
};

using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts `clip` at `offsetSeconds` (0 <= offset < length). Returns 0 when the voice cannot be
  // made (the sound is then simply not heard; states do not depend on it).
  virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, const VoiceParams& params,
                        const AudioSource* owner, bool oneShot) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
};

}  // namespace eng

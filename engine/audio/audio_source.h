#pragma once
// AudioSource: plays clips on the audio clock (real seconds, unaffected by time scale). Sounds are
// not spatial: the source's position plays no part.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/class_registry.h"
#include "engine/core/component.h"

namespace eng {

class AudioModule;

class AudioSource : public Behaviour {
  ENG_COMPONENT(AudioSource)

 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the playing (or waiting) clip; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Linear gain, clamped to 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback-rate factor, clamped to 0..10. At 0 the source is silent and holds its position (it
  // still counts as playing).
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Play() when the source becomes enabled and active (activation, SetActive, enabling).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the clip from its start, replacing what the source was playing. A source that is disabled
  // or on an inactive object plays nothing (logged), as does one without a clip.
  void Play();
  // Play() after `delaySeconds` of the audio clock (negative counts as 0). Meanwhile isPlaying is true.
  void PlayDelayed(float delaySeconds);
  // Stops the clip and every one-shot, and forgets the position.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays `clip` once on its own voice, alongside whatever plays. It follows the source's volume
  // (times `volumeScale`, clamped to 0..1), pitch and mute, and ends at Stop or when disabled.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  // The clip is playing or waiting for its delay; paused, finished and one-shot sounds do not count.
  bool isPlaying() const;
  // Seconds into the clip (0 when stopped, finished or waiting for its delay).
  float time() const;
  // One-shots still sounding (or held by Pause or pitch 0).
  int oneShotCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine use: brings voices up to the clock (ends finished ones, starts those whose delay ran
  // out) and re-sends gains, e.g. after a listener volume change.
  void Settle();
  void PushParams();
  void DetachModule() { module_ = nullptr; }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceId id = 0;
    bool started = false;  // its delay ran out and the backend was asked to play it
    bool oneShot = false;
    float scale = 1;
    double anchor = 0;  // audio-clock time at which `base` held; the start time while waiting
    double base = 0;    // clip seconds at `anchor`
    bool paused = false;
    double pausedDelay = 0;  // delay left when paused while waiting
  };
  double Now() const;
  double Position(const Voice& v, double now) const;
  bool Ended(const Voice& v, double now) const;
  bool Loops(const Voice& v) const { return !v.oneShot && loop_; }
  void Reanchor(Voice& v, double now);
  VoiceParams ParamsOf(const Voice& v) const;
  void StartVoice(Voice& v, double now);
  void StopVoice(Voice& v);
  void StopMain();
  void Settle(double now);
  bool CanPlay(const char* what);
  void Normalise();
  AudioBackend* backend() const;
  template <class F>
  void ForEachVoice(F&& f) {
    if (main_) f(*main_);
    for (Voice& v : oneShots_) f(v);
  }

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = true;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  AudioModule* module_ = nullptr;
};

}  // namespace eng

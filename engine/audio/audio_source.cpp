/*
 * Works out playback state from the audio clock alone: the backend is told what to play but never
 * asked where it is. Each voice stores a clip position and the clock time at which it held, and
 * later positions follow from the pitch. Changes of pitch or looping settle the voices, reanchor
 * those affected under the old setting, then store the new one and push it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

ENG_CLASS_NAMED(AudioSource, "AudioSource", eng::Behaviour)
ENG_FIELD_NAMED("clip", clip_)
ENG_FIELD_NAMED("loop", loop_)
ENG_FIELD_NAMED("volume", volume_)
ENG_FIELD_NAMED("pitch", pitch_)
ENG_FIELD_NAMED("mute", mute_)
ENG_FIELD_NAMED("playOnAwake", playOnAwake_)
ENG_METHOD(Play)
ENG_METHOD(PlayDelayed)
ENG_METHOD(Stop)
ENG_METHOD(Pause)
ENG_METHOD(UnPause)
ENG_END()

namespace {
// Positions are compared with a little slack so that a clip of n frames ends on the frame whose
// clock reaches n / frequency despite rounding in the accumulated clock.
constexpr double kEndSlack = 1e-9;

float Clamp(float v, float lo, float hi) { return v != v ? lo : std::clamp(v, lo, hi); }
}  // namespace

AudioSource::AudioSource() {
  module_ = AudioModule::Current();
  if (module_) module_->Register(this);
}

AudioSource::~AudioSource() {
  ForEachVoice([&](Voice& v) { StopVoice(v); });
  if (module_) module_->Unregister(this);
}

AudioBackend* AudioSource::backend() const { return module_ ? &module_->backend() : nullptr; }
double AudioSource::Now() const { return AudioModule::ClockNow(); }

// With base 2, anchor 10 and pitch 1.5, clock 12 gives 2 + 2 * 1.5 = 5. Before the anchor, while a
// delay runs, the result stays at base. It is not wrapped for looping voices; callers apply fmod.
double AudioSource::Position(const Voice& v, double now) const {
  if (v.paused) return v.base;
  double dt = now - v.anchor;
  return dt <= 0 ? v.base : v.base + dt * pitch_;
}

bool AudioSource::Ended(const Voice& v, double now) const {
  if (!v.clip || Loops(v)) return false;
  return Position(v, now) >= v.clip->lengthSeconds() - kEndSlack;
}

// Folds the progress so far into base, so a new pitch or loop flag affects only the time from now
// on. It must run before the member changes, as Position and Loops read it. A looping 3 s clip at
// 7 s gets base 1; without the wrap, switching looping off would end it at once.
void AudioSource::Reanchor(Voice& v, double now) {
  if (v.paused || now < v.anchor) return;  // the position does not depend on the pitch then
  double p = Position(v, now);
  double len = v.clip ? v.clip->lengthSeconds() : 0;
  if (Loops(v) && len > 0) p = std::fmod(p, len);
  v.base = p;
  v.anchor = now;
}

VoiceParams AudioSource::ParamsOf(const Voice& v) const {
  VoiceParams p;
  p.gain = mute_ ? 0.0f : Clamp(volume_ * v.scale * AudioListener::volume(), 0, 1);
  p.pitch = pitch_;
  p.loop = Loops(v);
  return p;
}

void AudioSource::StartVoice(Voice& v, double now) {
  // Set even when there is no backend or Start gives 0, so Settle does not retry a refused voice
  // every frame and its state still follows the clock.
  v.started = true;
  AudioBackend* b = backend();
  if (!b) return;
  double len = v.clip->lengthSeconds();
  // A delay that ran out between frames is made up for: due at 5.00 and settled at 5.01 with pitch
  // 1, the voice begins 0.01 s in.
  double offset = std::max(0.0, Position(v, now));
  if (len > 0) offset = Loops(v) ? std::fmod(offset, len) : std::min(offset, len);
  v.id = b->Start(v.clip, offset, ParamsOf(v), this, v.oneShot);
}

void AudioSource::StopVoice(Voice& v) {
  if (v.id) {
    if (AudioBackend* b = backend()) b->Stop(v.id);
    v.id = 0;
  }
}

void AudioSource::StopMain() {
  if (!main_) return;
  StopVoice(*main_);
  main_.reset();
}

void AudioSource::Settle() { Settle(Now()); }

void AudioSource::Settle(double now) {
  auto settle = [&](Voice& v) {
    // Checked before starting, so a delayed voice whose whole length passed since the last settle
    // is dropped unheard.
    if (Ended(v, now)) {
      StopVoice(v);
      return true;
    }
    if (!v.started && !v.paused && now >= v.anchor) StartVoice(v, now);
    return false;
  };
  if (main_ && settle(*main_)) main_.reset();
  std::erase_if(oneShots_, settle);
}

void AudioSource::PushParams() {
  AudioBackend* b = backend();
  if (!b) return;
  ForEachVoice([&](Voice& v) {
    if (v.id) b->Update(v.id, ParamsOf(v));
  });
}

bool AudioSource::CanPlay(const char* what) {
  if (!IsActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource.") + what + ": the source is disabled or its object inactive; nothing plays",
                 this);
    return false;
  }
  return true;
}

void AudioSource::Normalise() {
  volume_ = Clamp(volume_, 0, 1);
  pitch_ = Clamp(pitch_, 0, 10);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  StopMain();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  double now = Now();
  // Settling under the old flag removes a clip that has already finished; turning looping on would
  // otherwise revive it.
  Settle(now);
  if (main_) Reanchor(*main_, now);
  loop_ = loop;
  PushParams();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp(volume, 0, 1);
  PushParams();
}

void AudioSource::SetPitch(float pitch) {
  float p = Clamp(pitch, 0, 10);
  if (p == pitch_) return;
  double now = Now();
  Settle(now);
  ForEachVoice([&](Voice& v) { Reanchor(v, now); });
  pitch_ = p;
  PushParams();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushParams();
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delaySeconds) {
  double now = Now();
  Settle(now);
  // The old voice stops before the checks, so a refused Play still ends what was playing.
  StopMain();
  if (!CanPlay("Play")) return;
  if (!clip_) {
    Log::Warning("AudioSource.Play: no clip", this);
    return;
  }
  if (clip_->samples() == 0) return;
  Voice v;
  v.clip = clip_;
  v.anchor = now + (delaySeconds > 0 ? delaySeconds : 0);
  main_ = v;
  if (now >= main_->anchor) StartVoice(*main_, now);
}

void AudioSource::Stop() {
  ForEachVoice([&](Voice& v) { StopVoice(v); });
  main_.reset();
  oneShots_.clear();
}

void AudioSource::Pause() {
  double now = Now();
  Settle(now);
  AudioBackend* b = backend();
  ForEachVoice([&](Voice& v) {
    if (v.paused) return;
    // A waiting voice keeps its remaining delay: due at 8 and paused at 5, it stores 3, and
    // UnPause at 20 moves the anchor to 23.
    if (now < v.anchor) {
      v.pausedDelay = v.anchor - now;
    } else {
      v.base = Position(v, now);
      v.anchor = now;
      v.pausedDelay = 0;
    }
    v.paused = true;
    if (v.id && b) b->SetPaused(v.id, true);
  });
}

void AudioSource::UnPause() {
  double now = Now();
  AudioBackend* b = backend();
  ForEachVoice([&](Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    // For a voice already under way the delay is 0, so the paused span adds nothing to its
    // position.
    v.anchor = now + v.pausedDelay;
    v.pausedDelay = 0;
    if (v.id && b) b->SetPaused(v.id, false);
  });
  Settle(now);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  double now = Now();
  Settle(now);
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot: no clip", this);
    return;
  }
  if (clip->samples() == 0) return;
  Voice v;
  v.clip = std::move(clip);
  v.oneShot = true;
  v.scale = Clamp(volumeScale, 0, 1);
  v.anchor = now;
  oneShots_.push_back(std::move(v));
  // Started after the push, so that the id and the started flag land on the stored element.
  StartVoice(oneShots_.back(), now);
}

bool AudioSource::isPlaying() const { return main_ && !main_->paused && !Ended(*main_, Now()); }

float AudioSource::time() const {
  double now = Now();
  if (!main_ || Ended(*main_, now)) return 0;
  double p = Position(*main_, now);
  double len = main_->clip->lengthSeconds();
  if (Loops(*main_) && len > 0) p = std::fmod(p, len);
  return static_cast<float>(p);
}

int AudioSource::oneShotCount() const {
  double now = Now();
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !Ended(v, now); }));
}

// Values written by a scene file or a copy bypass the setters.
void AudioSource::Awake() { Normalise(); }

void AudioSource::OnEnable() {
  Normalise();
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng

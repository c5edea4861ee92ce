/*
 * Music and effects take separate paths. Music goes through PlayMusicOn, which pairs a source with
 * the clip of the same index; effects go through PlayClip, which takes a source and its own clip
 * list. Each path checks its static mute flag first, so a switch made in one scene still holds for
 * the player of the next. The Enable and Disable methods change the flag together with the enabled
 * and mute states of the sources.
 */
#include "game/core/SoundManager.h"

#include "engine/core/log.h"
#include "game/core/PlayerPrefManager.h"

using eng::AudioSource;
using eng::Log;

ENG_CLASS(SoundManager, eng::MonoBehaviour)
ENG_FIELD(MUSICSOURCE)
ENG_FIELD(SORUCE1)
ENG_FIELD(SOURCE2)
ENG_FIELD(SOURCE3)
ENG_FIELD(SOURCE4)
ENG_FIELD(bg_music_clip)
ENG_FIELD(source1clips)
ENG_FIELD(source2clips)
ENG_FIELD(source3clips)
ENG_FIELD(source4clips)
ENG_FIELD(PlayMusicDefault)
ENG_FIELD(PlayMusicLoop)
ENG_FIELD(bgMusicDelay)
ENG_METHOD(PlayBgM)
ENG_METHOD(PlayBgM2)
ENG_METHOD(StopBgM)
ENG_METHOD(EnableMusic)
ENG_METHOD(DisableMusic)
ENG_METHOD(EnableSounds)
ENG_METHOD(DisableSounds)
ENG_METHOD(PlaySource1Clip)
ENG_METHOD(PlaySource2Clip)
ENG_METHOD(PlaySource3Clip)
ENG_METHOD(PlaySource4Clip)
ENG_METHOD(playBikeSound)
ENG_METHOD(setPitch)
ENG_METHOD(stopBikeSound)
ENG_METHOD(StopSource2)
ENG_END()

void SoundManager::Awake() {
  // The last player to awake is the one that `obj` refers to.
  obj = eng::Handle<SoundManager>(this);
  int musicStats = PlayerPrefManager::getIntVal(PlayerPrefManager::musicKEY, 1);
  // The stored setting is only logged; whether music starts here depends on PlayMusicDefault and
  // ismutemusic.
  Log::Info(std::string(" ismutemusic") + (ismutemusic ? "True" : "False") + " musicStats" +
            std::to_string(musicStats));
  if (PlayMusicDefault) PlayBgM(PlayMusicLoop, bgMusicDelay);
}

// `source` indexes both MUSICSOURCE and bg_music_clip, so the two lists must be kept in the same
// order.
void SoundManager::PlayMusicOn(size_t source, bool loop, float delay) {
  if (ismutemusic) return;
  // The scene may lack a music source or clip; then there is no music to play.
  AudioSource* s = source < MUSICSOURCE.size() ? MUSICSOURCE[source].Get() : nullptr;
  if (!s || source >= bg_music_clip.size() || !bg_music_clip[source]) {
    Log::Warning("no music source or clip " + std::to_string(source) + "; no music played", this);
    return;
  }
  s->SetClip(bg_music_clip[source]);
  s->SetLoop(loop);
  s->PlayDelayed(delay);
}

void SoundManager::PlayBgM(bool sloop, float _delay) { PlayMusicOn(0, sloop, _delay); }
void SoundManager::PlayBgM2(bool sloop, float _delay) { PlayMusicOn(1, sloop, _delay); }

// Acts on source 0 only; music that PlayBgM2 started on source 1 goes on.
void SoundManager::StopBgM() {
  if (ismutemusic) return;
  if (AudioSource* s = MUSICSOURCE.empty() ? nullptr : MUSICSOURCE[0].Get()) s->Stop();
}

void SoundManager::EnableMusic() {
  for (auto& h : MUSICSOURCE)
    if (AudioSource* s = h.Get()) {
      s->SetEnabled(true);
      s->SetMute(false);
    }
  // Cleared before PlayBgM, which would otherwise return without playing.
  ismutemusic = false;
  // Restarts the first track, looping and without delay, whatever PlayMusicLoop and bgMusicDelay
  // say.
  PlayBgM(true, 0);
  Log::Info("EnableMusic");
}

void SoundManager::DisableMusic() {
  Log::Info("DisableMusic");
  // The flag holds back later starts; the loop below silences the sources that exist now.
  ismutemusic = true;
  for (auto& h : MUSICSOURCE)
    if (AudioSource* s = h.Get()) {
      s->SetEnabled(false);
      s->SetMute(true);
    }
}

// Maps 0..3 to the four effect sources so that the switches can loop over them; the result is null
// for a source that is not set.
AudioSource* SoundManager::EffectSources(int i) const {
  switch (i) {
    case 0:
      return SORUCE1.Get();
    case 1:
      return SOURCE2.Get();
    case 2:
      return SOURCE3.Get();
    default:
      return SOURCE4.Get();
  }
}

void SoundManager::EnableSounds() {
  ismutesound = false;
  for (int i = 0; i < 4; ++i)
    if (AudioSource* s = EffectSources(i)) s->SetEnabled(true);
  for (int i = 0; i < 4; ++i)
    if (AudioSource* s = EffectSources(i)) s->SetMute(false);
}

void SoundManager::DisableSounds() {
  ismutesound = true;
  for (int i = 0; i < 4; ++i)
    if (AudioSource* s = EffectSources(i)) s->SetEnabled(false);
  for (int i = 0; i < 4; ++i)
    if (AudioSource* s = EffectSources(i)) s->SetMute(true);
}

// An index outside the list is ignored silently (three clips accept 0 to 2), while a missing
// source is logged. The index is checked first, so a bad index never gives the warning.
void SoundManager::PlayClip(AudioSource* source, const std::vector<std::shared_ptr<eng::AudioClip>>& clips, int index,
                            float delay) {
  if (ismutesound || index < 0 || index >= static_cast<int>(clips.size())) return;
  if (!source) {
    Log::Warning("effect source missing; clip " + std::to_string(index) + " not played", this);
    return;
  }
  source->SetClip(clips[index]);
  source->PlayDelayed(delay);
}

void SoundManager::PlaySource1Clip(int i, float d) { PlayClip(SORUCE1.Get(), source1clips, i, d); }
void SoundManager::PlaySource2Clip(int i, float d) { PlayClip(SOURCE2.Get(), source2clips, i, d); }
void SoundManager::PlaySource3Clip(int i, float d, std::string) { PlayClip(SOURCE3.Get(), source3clips, i, d); }

void SoundManager::PlaySource4Clip(int i, float d) {
  AudioSource* s = SOURCE4.Get();
  // A clip still playing is left to finish, so repeated calls do not restart it.
  if (s && s->isPlaying()) return;
  PlayClip(s, source4clips, i, d);
}

void SoundManager::playBikeSound(int i, float d, bool isloop) {
  // Repeats PlayClip's check so that a call that will play nothing leaves the source's loop
  // setting alone.
  if (ismutesound || i < 0 || i >= static_cast<int>(source4clips.size())) return;
  if (AudioSource* s = SOURCE4.Get()) s->SetLoop(isloop);
  // Unlike PlaySource4Clip, this replaces a clip that is already playing.
  PlayClip(SOURCE4.Get(), source4clips, i, d);
}

// Works while effects are muted too, so the pitch is current when they return.
void SoundManager::setPitch(float p) {
  if (AudioSource* s = SOURCE4.Get()) s->SetPitch(p);
}

void SoundManager::stopBikeSound() {
  if (ismutesound) return;
  if (AudioSource* s = SOURCE4.Get()) s->Stop();
}

void SoundManager::StopSource2() {
  if (ismutesound) return;
  if (AudioSource* s = SOURCE2.Get()) s->Stop();
}

bool SoundManager::IsSource2Playing() {
  AudioSource* s = SOURCE2.Get();
  return s && s->isPlaying();
}

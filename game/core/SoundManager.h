#pragma once
// The scene's music and sound player: music sources, four effect sources each with its own clip
// list, and the two switches (music, sound effects) that last for the run.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class SoundManager : public eng::MonoBehaviour {
  ENG_COMPONENT(SoundManager)
 public:
  std::vector<eng::Handle<eng::AudioSource>> MUSICSOURCE;
  eng::Handle<eng::AudioSource> SORUCE1;  // interface clicks and jingles
  eng::Handle<eng::AudioSource> SOURCE2;  // crash, pick-up, trigger effects
  eng::Handle<eng::AudioSource> SOURCE3;
  eng::Handle<eng::AudioSource> SOURCE4;  // the bike's engine loop
  std::vector<std::shared_ptr<eng::AudioClip>> bg_music_clip;
  std::vector<std::shared_ptr<eng::AudioClip>> source1clips;
  std::vector<std::shared_ptr<eng::AudioClip>> source2clips;
  std::vector<std::shared_ptr<eng::AudioClip>> source3clips;
  std::vector<std::shared_ptr<eng::AudioClip>> source4clips;
  bool PlayMusicDefault = true;
  bool PlayMusicLoop = true;
  float bgMusicDelay = 0;

  static inline bool ismutemusic = false;
  static inline bool ismutesound = false;
  static inline eng::Handle<SoundManager> obj;

  void Awake() override;

  void PlayBgM(bool sloop, float _delay);
  void PlayBgM2(bool sloop, float _delay);
  void StopBgM();
  void EnableMusic();
  void DisableMusic();
  void EnableSounds();
  void DisableSounds();
  void PlaySource1Clip(int clipindex, float delayy);
  void PlaySource2Clip(int clipindex, float delayy);
  void PlaySource3Clip(int clipindex, float delayy, std::string Empty);
  void PlaySource4Clip(int clipindex, float delayy);
  void playBikeSound(int clipindex, float _delay, bool isloop);
  void setPitch(float _pitch);
  void stopBikeSound();
  void StopSource2();
  bool IsSource2Playing();

 private:
  void PlayMusicOn(size_t source, bool loop, float delay);
  void PlayClip(eng::AudioSource* source, const std::vector<std::shared_ptr<eng::AudioClip>>& clips, int index,
                float delay);
  eng::AudioSource* EffectSources(int i) const;
};

#pragma once
// The wheel-collider bike's engine sound: a start sound, an idle loop whose pitch rises and
// volume falls with engine speed, a high-speed loop rising in both, a one-shot on each gear
// change, and one skid source shared by the rear and the front wheel.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class Pro_Bike;

class BikeSound : public eng::MonoBehaviour {
  ENG_COMPONENT(BikeSound)
 public:
  eng::Handle<Pro_Bike> linkToBike;
  int lastGear = 0;
  eng::Handle<eng::AudioSource> highRPMAudio;
  eng::Handle<eng::AudioSource> skidSound;
  std::shared_ptr<eng::AudioClip> engineStartSound, gearingSound, IdleRPM, highRPM, skid;
  bool isSkidingFront = false, isSkidingRear = false;

  void Start() override;
  void Update() override;
  eng::Coroutine playEngineWorkSound();

  // The main source: the object's first audio source (start, gear and idle sounds).
  eng::AudioSource* mainSource() const { return main_.Get(); }

 private:
  eng::Handle<eng::AudioSource> main_;
};

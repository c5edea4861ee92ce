/*
 * Mixes a motorcycle's engine and skid sounds over three audio sources. Start takes the object's
 * existing source, adds one for the high-speed loop and one for skids, and launches a coroutine
 * that brings in both loops a second later. Update then reads the bike's engine speed, gear, road
 * speed and wheel state and sets the sounds from them; it does nothing while the bike or one of
 * the sources is absent.
 */
#include "game/classic/ride/BikeSound.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/classic/ride/Pro_Bike.h"

ENG_CLASS(BikeSound, eng::MonoBehaviour)
ENG_FIELD(engineStartSound)
ENG_FIELD(gearingSound)
ENG_FIELD(IdleRPM)
ENG_FIELD(highRPM)
ENG_FIELD(skid)
ENG_END()

void BikeSound::Start() {
  // This lookup has to come before the sources below are added, or it could return one of those.
  main_ = eng::Handle<eng::AudioSource>(GetComponent<eng::AudioSource>());
  auto* high = gameObject()->AddComponent<eng::AudioSource>();
  high->SetLoop(true);
  high->SetPlayOnAwake(false);
  high->SetClip(highRPM);
  high->SetPitch(0);
  high->SetVolume(0);
  highRPMAudio = eng::Handle<eng::AudioSource>(high);
  auto* sk = gameObject()->AddComponent<eng::AudioSource>();
  sk->SetLoop(false);
  sk->SetPlayOnAwake(false);
  sk->SetClip(skid);
  sk->SetPitch(1);
  sk->SetVolume(1);
  skidSound = eng::Handle<eng::AudioSource>(sk);
  linkToBike = eng::Handle<Pro_Bike>(GetComponent<Pro_Bike>());
  if (eng::AudioSource* source = main_.Get()) source->PlayOneShot(engineStartSound);
  StartCoroutine(playEngineWorkSound());
  // Without this, a bike that starts in a gear other than 0 would sound a gear change in the first
  // Update.
  if (Pro_Bike* bike = linkToBike.Get()) lastGear = bike->CurrentGear;
}

eng::Coroutine BikeSound::playEngineWorkSound() {
  co_await eng::WaitForSeconds(1);
  // The handles are read after the wait, since a source may have gone during that second.
  if (eng::AudioSource* source = main_.Get()) {
    source->SetClip(IdleRPM);
    source->Play();
  }
  if (eng::AudioSource* high = highRPMAudio.Get()) high->Play();
}

void BikeSound::Update() {
  Pro_Bike* bike = linkToBike.Get();
  eng::AudioSource* source = main_.Get();
  eng::AudioSource* high = highRPMAudio.Get();
  eng::AudioSource* sk = skidSound.Get();
  if (!bike || !source || !high || !sk) return;
  // An engine without a top speed reads as idle.
  const float r = bike->MaxEngineRPM != 0 ? std::fabs(bike->EngineRPM / bike->MaxEngineRPM) : 0.0f;
  // At half the top engine speed r is 0.5: the idle loop gets pitch 1.5 and volume 0.5, the high
  // loop 0.5 for both. The absolute value makes negative engine speed sound like positive.
  source->SetPitch(r + 1);
  source->SetVolume(1 - r);
  high->SetPitch(r);
  high->SetVolume(r);

  if (eng::Input::GetKey(eng::KeyCode::R)) {
    source->Stop();
    source->SetPitch(1);
    source->PlayOneShot(engineStartSound);
    StartCoroutine(playEngineWorkSound());
  }

  if (bike->CurrentGear != lastGear) {
    source->PlayOneShot(gearingSound);
    lastGear = bike->CurrentGear;
  }

  if (eng::WheelCollider* rear = bike->coll_rearWheel.Get()) {
    const float stiffness = rear->sidewaysFriction().stiffness;
    // The flag lets Play run once per skid instead of once per frame.
    if (stiffness < 0.5f && !isSkidingRear && bike->bikeSpeed > 1) {
      sk->Play();
      isSkidingRear = true;
    } else if ((stiffness >= 0.5f && isSkidingRear) || bike->bikeSpeed <= 1) {
      sk->Stop();
      isSkidingRear = false;
    }
  }
  if (eng::WheelCollider* front = bike->coll_frontWheel.Get()) {
    const float torque = front->brakeTorque();
    if (torque >= bike->frontBrakePower && !isSkidingFront && bike->bikeSpeed > 1) {
      sk->Play();
      isSkidingFront = true;
    } else if ((torque < bike->frontBrakePower && isSkidingFront) || bike->bikeSpeed <= 1) {
      sk->Stop();
      isSkidingFront = false;
    }
  }
}

// The wheel-collider bike's engine sound: pitch and volume by engine speed, the start sound before
// the loops, the gear one-shot, and the one skid source the two wheels share.
#include "classic_test_support.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/physics3d/wheel_collider.h"
#include "game/classic/ride/BikeSound.h"
#include "game/classic/ride/Pro_Bike.h"

namespace classictest {
namespace {

// Puts a bike with two wheel colliders and its sound component on one object. Tests change the
// bike's fields, run a frame and read the audio sources, so the sound is checked as a follower of
// the bike's state.
class BikeSoundTest : public ClassicTest {
 protected:
  void MakeBike() {
    GameObject* g = GameObject::Create("Pro_Bike");
    // Kept inactive until wheels, clips and bike values are set, because the start sound is played
    // as soon as the object starts.
    g->SetActive(false);
    main_ = g->AddComponent<AudioSource>();
    bike_ = g->AddComponent<Pro_Bike>();
    bike_->MaxEngineRPM = 6000;
    bike_->frontBrakePower = 10;  // 300 once the bike has started
    // Well above the 1 km/h at which skidding is cleared, so the skid test can begin with a slide.
    bike_->bikeSpeed = 20;
    auto wheel = [&](const char* name) {
      GameObject* w = GameObject::Create(name);
      w->transform()->SetParent(g->transform(), false);
      return Handle<WheelCollider>(w->AddComponent<WheelCollider>());
    };
    bike_->coll_frontWheel = wheel("front");
    bike_->coll_rearWheel = wheel("rear");
    sound_ = g->AddComponent<BikeSound>();
    sound_->engineStartSound = Resources::Load<AudioClip>("audio/classic/engine_start");
    sound_->gearingSound = Resources::Load<AudioClip>("audio/classic/engine_gear");
    sound_->IdleRPM = Resources::Load<AudioClip>("audio/classic/engine_idle");
    sound_->highRPM = Resources::Load<AudioClip>("audio/classic/engine_high");
    sound_->skid = Resources::Load<AudioClip>("audio/classic/skid");
    // An ASSERT leaves only the function it stands in, so after a missing clip the calling test
    // would still go on.
    ASSERT_TRUE(sound_->engineStartSound && sound_->gearingSound && sound_->IdleRPM && sound_->highRPM && sound_->skid);
    g->SetActive(true);
    Frames(1);
  }
  void SetRearStiffness(float s) {
    // The curve is a copy; changing its stiffness has no effect on the wheel until it is set back.
    WheelFrictionCurve c = bike_->coll_rearWheel->sidewaysFriction();
    c.stiffness = s;
    bike_->coll_rearWheel->SetSidewaysFriction(c);
  }
  AudioSource* main_ = nullptr;
  Pro_Bike* bike_ = nullptr;
  BikeSound* sound_ = nullptr;
};

TEST_F(BikeSoundTest, PitchAndVolumeFollowTheEngineSpeed) {
  struct Row {
    float r;  // EngineRPM / MaxEngineRPM
    float idlePitch, idleVolume, highPitch, highVolume;
  };
  // With r taken without its sign, the idle loop has pitch 1 + r and volume 1 - r, and the high
  // loop has r for both. At 0.5, or 3000 of 6000, that gives 1.5, 0.5, 0.5 and 0.5. The row for -1
  // equals the row for 1.
  const Row rows[] = {{0, 1, 1, 0, 0}, {0.5f, 1.5f, 0.5f, 0.5f, 0.5f}, {1, 2, 0, 1, 1}, {-1, 2, 0, 1, 1}};
  MakeBike();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.r);
    bike_->EngineRPM = row.r * bike_->MaxEngineRPM;
    Frames(1);
    EXPECT_FLOAT_EQ(main_->pitch(), row.idlePitch);
    EXPECT_FLOAT_EQ(main_->volume(), row.idleVolume);
    EXPECT_FLOAT_EQ(sound_->highRPMAudio->pitch(), row.highPitch);
    EXPECT_FLOAT_EQ(sound_->highRPMAudio->volume(), row.highVolume);
  }
}

TEST_F(BikeSoundTest, TheLoopsBeginASecondAfterTheStartSound) {
  MakeBike();
  EXPECT_EQ(main_->oneShotCount(), 1);
  // The start sound is a one-shot and does not make the source count as playing, so this shows
  // that the idle loop has not begun.
  EXPECT_FALSE(main_->isPlaying());
  EXPECT_FALSE(sound_->highRPMAudio->isPlaying());
  EXPECT_TRUE(sound_->highRPMAudio->loop());
  RunFor(1.05f);
  EXPECT_TRUE(main_->isPlaying());
  EXPECT_EQ(main_->clip(), sound_->IdleRPM);
  EXPECT_TRUE(sound_->highRPMAudio->isPlaying());
  EXPECT_EQ(sound_->highRPMAudio->clip(), sound_->highRPM);
}

TEST_F(BikeSoundTest, AGearChangePlaysOneGearSound) {
  MakeBike();
  RunFor(1.05f);
  // The start sound is already in the count, so the gear sound is measured as a difference.
  const int before = main_->oneShotCount();
  bike_->CurrentGear = 2;
  Frames(1);
  EXPECT_EQ(main_->oneShotCount(), before + 1);
  EXPECT_EQ(sound_->lastGear, 2);
  // lastGear now equals the current gear, so further frames find no change and add no sound.
  Frames(3);
  EXPECT_EQ(main_->oneShotCount(), before + 1) << "one sound per change";
}

// The rear skid starts the shared source, the front one flags itself; when the rear slide ends the
// source stops although the front still slides; slowing to 1 km/h clears both.
TEST_F(BikeSoundTest, TheTwoWheelsShareOneSkidSource) {
  MakeBike();
  AudioSource* skid = sound_->skidSound.Get();
  ASSERT_FALSE(skid->loop());
  SetRearStiffness(0.3f);
  Frames(1);
  EXPECT_TRUE(sound_->isSkidingRear);
  EXPECT_TRUE(skid->isPlaying());
  // Reaches the front brake power the bike has after its start, which is what flags the front
  // wheel; the rear slide depends on sideways stiffness instead.
  bike_->coll_frontWheel->SetBrakeTorque(300);
  Frames(1);
  EXPECT_TRUE(sound_->isSkidingFront);
  // Ends the rear slide only: the front brake torque is still 300, so the front flag stays set.
  SetRearStiffness(1);
  Frames(1);
  EXPECT_FALSE(sound_->isSkidingRear);
  EXPECT_TRUE(sound_->isSkidingFront);
  EXPECT_FALSE(skid->isPlaying()) << "the end of the rear slide silences the front one";
  SetRearStiffness(0.3f);
  Frames(1);
  EXPECT_TRUE(sound_->isSkidingRear);
  // Stiffness is still 0.3 and the brake torque still 300, so the low speed alone clears both
  // flags and stops the source.
  bike_->bikeSpeed = 1;
  Frames(1);
  EXPECT_FALSE(sound_->isSkidingRear);
  EXPECT_FALSE(sound_->isSkidingFront);
  EXPECT_FALSE(skid->isPlaying());
}

}  // namespace
}  // namespace classictest

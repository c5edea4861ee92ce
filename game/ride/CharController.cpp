/*
 * The four pose methods end in SetPose, which passes the number to the animator; the two leans
 * first push a hip body through PushHip.
 */
#include "game/ride/CharController.h"

#include "engine/physics3d/rigidbody.h"
#include "game/ride/RBike.h"

ENG_CLASS(CharController, eng::MonoBehaviour)
ENG_FIELD(anim)
ENG_FIELD(hip)
ENG_FIELD(currentPose)
ENG_METHOD(LeanForward)
ENG_METHOD(LeanBackWard)
ENG_METHOD(LeanNormal)
ENG_METHOD(RidePose)
ENG_END()

void CharController::Start() {
  anim = GetComponent<eng::Animator>();
  if (gameObject()->tag != "Opponent") obj = this;
}

// The rider's own hip comes before the current bike's. With neither, or with no rigidbody on the
// target, the push is skipped and the pose still changes.
void CharController::PushHip(const eng::Vector3& force) {
  eng::GameObject* target = hip.Get();
  if (!target) {
    // Riders of scenes without a current bike (the classic bikes) only change pose.
    RBike* bike = RBike::obj.Get();
    if (!bike || !bike->Hipp) return;
    target = bike->Hipp.Get();
  }
  if (auto* body = target->GetComponent<eng::Rigidbody>()) body->AddForce(force);
}

void CharController::SetPose(int pose) {
  // Without an animator the number is still stored in currentPose.
  if (eng::Animator* a = anim.Get()) a->SetInteger("CharPoseNo", pose);
  currentPose = pose;
}

void CharController::LeanForward() {
  PushHip(eng::Vector3(0, 400, 0));
  SetPose(1);
}

void CharController::LeanBackWard() {
  PushHip(eng::Vector3(-200, 400, 0));
  SetPose(2);
}

void CharController::LeanNormal() { SetPose(0); }

void CharController::RidePose() { SetPose(3); }

/*
 * Runs the opponent's bike with the same bike_drive helpers as RBike, but its axes arrive through
 * PassJoyStickValues instead of from touches. Each physics step poses its own rider, pushes it,
 * drives the wheels and caps the speed. In multiplayer a crash is a respawn at the position saved
 * by Awake, with isRegenerating keeping a second one out; in other modes the rider's release and
 * the bike's hand-over each happen once.
 */
#include "game/ride/RBikeOpponent.h"

#include <cmath>
#include <string>

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/core/OutfitTexture.h"
#include "game/core/SoundManager.h"
#include "game/ride/BikeDrive.h"
#include "game/ride/CharController.h"
#include "game/ride/GameController.h"
#include "game/ride/RiderRagdoll.h"

using eng::GameObject;
using eng::Rigidbody;
using eng::Rigidbody2D;
using eng::Vector2;
using eng::Vector3;

ENG_CLASS(RBikeOpponent, eng::MonoBehaviour)
ENG_FIELD(body)
ENG_FIELD(frontwheel)
ENG_FIELD(backwheel)
ENG_FIELD(charbody)
ENG_FIELD(backwheeljoint)
ENG_FIELD(frontwheeljoint)
ENG_FIELD(FSuspension)
ENG_FIELD(BWheelRod)
ENG_FIELD(COM)
ENG_FIELD(_horizontal)
ENG_FIELD(_vertical)
ENG_FIELD(AnChar)
ENG_FIELD(PhChar)
ENG_FIELD(bike3d_col)
ENG_FIELD(movingforce)
ENG_FIELD(Hipp)
ENG_FIELD(rightLeg)
ENG_FIELD(leftleg)
ENG_FIELD(righthand)
ENG_FIELD(lefthand)
ENG_FIELD(BikeParent)
ENG_FIELD(oppPic)
ENG_FIELD(maxRight)
ENG_FIELD(maxLeft)
ENG_FIELD(Speed_txt)
ENG_FIELD(forceAdding)
ENG_FIELD(BoostSpeed)
ENG_FIELD(anim_helmet)
ENG_FIELD(ragdoll_helmet)
ENG_FIELD(anim_jacket)
ENG_FIELD(ragdoll_jacket)
ENG_FIELD(anim_pant)
ENG_FIELD(ragdoll_pant)
ENG_METHOD(PassJoyStickValues)
ENG_METHOD(ApplyTorqueBike)
ENG_METHOD(SetBoosterForce)
ENG_METHOD(Addangularforce)
ENG_METHOD(AddExtraForce)
ENG_METHOD(ResetForce)
ENG_METHOD(ConvertAnimToPhyChar)
ENG_METHOD(ConvertBodyTo3D)
ENG_METHOD(Exploid)
ENG_METHOD(ClearBikeSet)
ENG_END()

using bike_drive::BodyOf;
using bike_drive::Freeze;

// Searches the scene while the cached handle is empty and gives null when there is no opponent, so
// callers must test the result.
RBikeOpponent* RBikeOpponent::Instance() {
  if (!_instance) _instance = eng::FindObjectOfType<RBikeOpponent>();
  return _instance.Get();
}

void RBikeOpponent::Awake() {
  // The respawn point, taken before the bike has been driven.
  PositionUpdated = transform()->position();
  if (eng::Renderer* pic = oppPic.Get()) pic->SetEnabled(false);
}

void RBikeOpponent::Start() {
  LeanJoyStick = GameObject::Find("LeanJoyStick");
  body = GetComponent<Rigidbody2D>();
  if (body && COM) body->SetCenterOfMass(Vector2(COM->localPosition().x, COM->localPosition().y));
  if (PhChar) {
    PhChar->SetActive(false);
    PhChar->SetActive(true);
  }
  // Its rider's lean poses push this bike's hip.
  if (CharController* rider = Rider()) rider->hip = Hipp;
  if (frontwheel)
    if (auto* circle = frontwheel->GetComponentInChildren<eng::CircleCollider2D>(true)) wheelradius = circle->radius();
  holded = 0;
  IsMobile = true;
  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->stopBikeSound();
    sound->playBikeSound(1, 0, true);
  }
}

// Goes through this bike's own AnChar and not through CharController::obj, which RBike uses, so
// each bike poses its own rider.
CharController* RBikeOpponent::Rider() const { return AnChar ? AnChar->GetComponent<CharController>() : nullptr; }

Rigidbody* RBikeOpponent::HipsBody() const { return BodyOf(Hipp); }

// Values are taken as given, with no ramp or clamp, and hold until the next call: passing 0.5 sets
// the axis to 0.5 at once.
void RBikeOpponent::PassJoyStickValues(float _horiz, float _vert) {
  _horizontal = _horiz;
  _vertical = _vert;
}

// ---- physics step ----------------------------------------------------------------------------

void RBikeOpponent::FixedUpdate() {
  Rigidbody2D* frame = body.Get();
  Rigidbody2D* front = frontwheel.Get();
  Rigidbody2D* rear = backwheel.Get();
  if (!frame || !front || !rear) return;

  CharController* rider = Rider();
  ChoosePose(rider);
  bike_drive::PushRider(*this, rider, HipsBody());
  bike_drive::DriveStep(*this, *frame, *front, *rear);
  // Read before CapSpeed runs, so the text can show more than the cap.
  if (eng::Text* speed = Speed_txt.Get())
    speed->text = "Speed : " + eng::FormatFloat(frame->velocity().x) + " : " + eng::FormatFloat(_horizontal);
  bike_drive::CapSpeed(*frame);
}

void RBikeOpponent::ChoosePose(CharController* rider) {
  // No touches are read: the pose follows the frame's angle.
  bike_drive::PoseByFrameAngle(rider, transform()->localRotation().eulerAngleZ());
}

void RBikeOpponent::ApplyTorqueBike(float force) { bike_drive::ApplyTorque(*this, force); }

// ---- boosters, bounce pads, scene events ---------------------------------------------------------

void RBikeOpponent::SetBoosterForce() {
  // While Isbooster is set, a further booster starts no second sequence.
  if (!Isbooster) StartCoroutine(BoosterForce());
}

eng::Coroutine RBikeOpponent::BoosterForce() { return bike_drive::BoosterSequence(*this); }

eng::Coroutine RBikeOpponent::Addangularforce() { return bike_drive::PadSequence(eng::Handle<RBikeOpponent>(this)); }

// Sets the force outright; ResetForce returns it to 1500 after `delay` seconds.
void RBikeOpponent::AddExtraForce(int totalforce, float delay) {
  movingforce = totalforce;
  Invoke("ResetForce", delay);
}

void RBikeOpponent::ResetForce() { movingforce = 1500; }

void RBikeOpponent::SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_helmet, ragdoll_helmet, txtr);
}

void RBikeOpponent::SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_jacket, ragdoll_jacket, txtr);
}

void RBikeOpponent::SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_pant, ragdoll_pant, txtr);
}

// ---- respawn and crash ---------------------------------------------------------------------------

void RBikeOpponent::Regenerate(Vector3 SafePoint) { Regenerate(SafePoint, 1); }

// A request during a pending respawn is dropped, so the first one's point and wait stand: after
// Regenerate(A, 3), a call of Regenerate(B, 1) one second later still leads to A at three seconds.
void RBikeOpponent::Regenerate(Vector3 SafePoint, float waitTime) {
  if (isRegenerating) return;
  isRegenerating = true;
  StartCoroutine(RegenerateAfter(SafePoint, waitTime));
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait. The
// flag is cleared last, once the bike stands upright two units above the point.
eng::Coroutine RBikeOpponent::RegenerateAfter(Vector3 SafePoint, float waitTime) {
  co_await eng::WaitForSeconds(waitTime);
  transform()->SetPosition(SafePoint + Vector3(0, 2, 0));
  transform()->SetRotation(eng::Quaternion::identity());
  isRegenerating = false;
}

void RBikeOpponent::ConvertAnimToPhyChar() {
  // The opponent rides only in multiplayer, where a crash is a respawn at its start.
  if (MenuSession::IsMultiPlayer) {
    Regenerate(PositionUpdated);
    return;
  }
  // Outside multiplayer the release happens once; a later sensor hit changes nothing.
  if (released_) return;
  released_ = true;
  Vector2 v = body ? body->velocity() : Vector2(0, 0);
  if (PhChar)
    if (auto* ragdoll = PhChar->GetComponent<RiderRagdoll>()) ragdoll->Release(Vector3(v.x, v.y, 0));
  bike_drive::DetachForCrash(*this);
}

void RBikeOpponent::ConvertBodyTo3D() {
  // Neither the follow camera nor the player's fail state: the opponent's crash is its own.
  if (MenuSession::IsMultiPlayer || GameController::isLevelCompleted || handedOver_) return;
  handedOver_ = true;
  // Read before the freeze stops the frame; a missing body counts as standing still.
  Vector2 v = body ? body->velocity() : Vector2(0, 0);
  Freeze(body.Get());
  Freeze(frontwheel.Get());
  Freeze(backwheel.Get());
  if (Rigidbody* copy = BodyOf(bike3d_col)) {
    // Made dynamic first, because a kinematic body ignores a velocity. From (6, -1) the copy
    // leaves at (12, -1), doubled along x alone.
    copy->SetIsKinematic(false);
    copy->SetVelocity(Vector3(2 * v.x, v.y, 0));
  }
}

void RBikeOpponent::Exploid() {
  eng::Log::Error("Explod---");
  // An object tagged Opponent ignores explosions altogether.
  if (CompareTag("Opponent")) return;
  ConvertBodyTo3D();
  ConvertAnimToPhyChar();
  if (MenuSession::IsMultiPlayer) return;
  // The bike goes forward and up, the rider's hips backward and up, which drives the two apart.
  if (Rigidbody* copy = BodyOf(bike3d_col)) copy->AddForce(Vector3(500, 2000, 0));
  if (Rigidbody* hips = HipsBody()) hips->AddForce(Vector3(-500, 6000, 0));
}

void RBikeOpponent::ClearBikeSet() { bike_drive::DestroyBikeSet(*this); }

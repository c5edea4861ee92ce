#pragma once
// What the player's bike (RBike) and the opponent (RBikeOpponent) do alike: the physics-step drive
// (wheel rays, lean and throttle, suspension parts, the speed cap), the rider's push, the booster
// and bounce-pad sequences, the pose chosen from the frame's angle and the crash's detaching of
// the bike set. Both bikes carry the same field names, so each piece is a template over the bike.
#include <cmath>
#include <initializer_list>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/rigidbody.h"
#include "game/ride/CharController.h"

namespace bike_drive {

inline constexpr float kLeanSpeed = -80.0f;  // degrees per second per unit of lean input
inline constexpr float kSpeedCap = 17.0f;
inline constexpr float kStepWait = 0.01f;  // shorter than a frame: one sequence step per frame

inline eng::Rigidbody* BodyOf(const eng::Handle<eng::GameObject>& g) {
  return g ? g->GetComponent<eng::Rigidbody>() : nullptr;
}

inline void Freeze(eng::Rigidbody2D* rb) {
  if (!rb) return;
  rb->SetIsKinematic(true);
  rb->SetVelocity(eng::Vector2(0, 0));
  rb->SetAngularVelocity(0);
}

// The rider's pose when no lean input decides it.
inline void PoseByFrameAngle(CharController* rider, float z) {
  if (!rider) return;
  if (z > 45 && z < 90)
    rider->LeanForward();
  else if (z > 270 && z < 315)
    rider->LeanBackWard();
  else if (z > 10 && z < 45)
    rider->RidePose();
  else if (z > 355 && z <= 360)
    rider->RidePose();
  else
    rider->LeanNormal();
}

// Throttle along the bike's direction, only between -15 and 18 units per second.
template <class Bike>
void ApplyTorque(Bike& bike, float force) {
  eng::Rigidbody2D* frame = bike.body.Get();
  if (!frame) return;
  const float vx = frame->velocity().x;
  if (vx >= -15 && vx <= 18) frame->AddForce(bike.BikeDirection * bike._vertical * force);
}

// Throttle alone puts the rider in the ride pose and pushes the hips forward; no throttle lets
// them settle back.
template <class Bike>
void PushRider(Bike& bike, CharController* rider, eng::Rigidbody* hips) {
  if (bike._vertical > 0 && bike._horizontal == 0) {
    if (rider) rider->RidePose();
    bike.aa = 200;
    if (hips) hips->AddForce(eng::Vector3(-200, 400, 0));
  }
  if (bike._vertical == 0) {
    if (hips) hips->AddForce(eng::Vector3(10, 50, 0));
    bike.runOnce = true;
  }
}

// One physics step of driving: the wheels' ground rays, the direction, lean and throttle, and the
// suspension parts that follow the wheels. The speed cap is CapSpeed, after the caller's reads.
template <class Bike>
void DriveStep(Bike& bike, eng::Rigidbody2D& frame, eng::Rigidbody2D& front, eng::Rigidbody2D& rear) {
  eng::Vector2 up(bike.transform()->up());
  const float reach = bike.wheelradius + 0.01f;
  eng::Vector2 frontPos(front.transform()->position());
  eng::Vector2 rearPos(rear.transform()->position());
  bike.rayHit_front = eng::Physics2D::Raycast(frontPos - up * reach, -up, reach, eng::Physics2D::DefaultRaycastLayers);
  bike.rayHit_back = eng::Physics2D::Raycast(rearPos - up * reach, -up, reach, eng::Physics2D::DefaultRaycastLayers);

  bike.BikeDirection = (front.position() - rear.position()).normalized();
  bike.angvel = bike._horizontal * kLeanSpeed;
  const bool rearDown = bike.RearOnGround();

  if (rearDown && bike.angvel >= 0) bike.ApplyTorqueBike(static_cast<float>(bike.movingforce));
  if (bike.angvel > 0) frame.SetAngularVelocity(bike.angvel);
  if (bike.angvel < 0) {
    if (!bike.FrontOnGround()) frame.SetAngularVelocity(bike.angvel);
    if (rearDown) {
      bike.ApplyTorqueBike(1500);
      if (frame.velocity().x <= 0.2f) frame.SetAngularVelocity(bike.angvel);
      front.AddTorque(bike._vertical * -500);
    }
    if (!rearDown && frame.velocity().x <= 0.2f) frame.SetAngularVelocity(bike.angvel);
  }
  if (!rearDown) rear.AddTorque(bike._vertical * -100);

  if (bike.FSuspension) bike.FSuspension->transform()->SetPosition(front.transform()->position());
  if (bike.BWheelRod) {
    eng::Transform* rod = bike.BWheelRod->transform();
    eng::Vector3 d = rear.transform()->position() - rod->position();
    eng::Vector3 e = rod->eulerAngles();
    rod->SetEulerAngles(eng::Vector3(e.x, e.y, std::atan2(d.y, d.x) * 57.29578f));
  }
}

inline void CapSpeed(eng::Rigidbody2D& frame) {
  eng::Vector2 v = frame.velocity();
  if (v.x >= kSpeedCap) frame.SetVelocity(eng::Vector2(kSpeedCap, v.y));
}

// The booster: 200 steps of push along the bike while the rear wheel is down.
template <class Bike>
eng::Coroutine BoosterSequence(Bike& bike) {
  for (int i = 0; i < 200; ++i) {
    if (bike.RearOnGround())
      if (eng::Rigidbody2D* frame = bike.body.Get()) {
        frame->AddForce(bike.BikeDirection * bike.BoostSpeed);
        bike.Isbooster = true;
      }
    co_await eng::WaitForSeconds(kStepWait);
  }
  bike.Isbooster = false;
}

// The bounce pad: 100 steps of lift and push. The pad hosts this sequence, so the bike may be
// gone between steps.
template <class Bike>
eng::Coroutine PadSequence(eng::Handle<Bike> self) {
  for (int i = 0; i < 100; ++i) {
    Bike* bike = self.Get();
    if (!bike) co_return;
    if (bike->RearOnGround())
      if (eng::Rigidbody2D* frame = bike->body.Get()) {
        frame->AddForce(eng::Vector2(bike->transform()->up()) * 12000);
        frame->AddForce(bike->BikeDirection * 2000);
      }
    co_await eng::WaitForSeconds(kStepWait);
  }
}

// At a crash: the rider's holders go, the bike set is recorded, the bike moves under its 3D copy
// and the ragdoll leaves the bike.
template <class Bike>
void DetachForCrash(Bike& bike) {
  for (const auto* holder : {&bike.rightLeg, &bike.leftleg, &bike.righthand, &bike.lefthand})
    if (eng::GameObject* g = holder->Get()) g->SetActive(false);
  eng::Transform* parent = bike.transform()->parent();
  bike.fullset = parent ? parent->gameObject() : nullptr;
  if (bike.bike3d_col) {
    bike.bike3d_col->transform()->SetParent(nullptr);
    bike.transform()->SetParent(bike.bike3d_col->transform());
  }
  if (bike.PhChar) bike.PhChar->transform()->SetParent(nullptr);
  if (bike.holded == 0) bike.holded = 1;
}

// Destroys the bike set recorded at the crash with the 3D copy and both riders. When the set is a
// holder that carries other bikes too, only this bike's own object goes with its parts.
template <class Bike>
void DestroyBikeSet(Bike& bike) {
  eng::GameObject* set = bike.fullset.Get();
  if (set)
    for (Bike* other : set->template GetComponentsInChildren<Bike>(true))
      if (other != &bike) {
        set = bike.gameObject();
        break;
      }
  for (eng::GameObject* g : {set, bike.bike3d_col.Get(), bike.PhChar.Get(), bike.AnChar.Get()})
    if (g) eng::Object::Destroy(g);
}

}  // namespace bike_drive

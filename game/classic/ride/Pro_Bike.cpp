/*
 * Rides a rigid body on two wheel colliders, mostly by editing its velocity directly. Awake caches
 * the body and wheel renderers that Start and the later steps use. Each physics step derives
 * engine speed and gear from the rear wheel, places the visible wheels, sets drag, turns touches
 * into _horizontal and _vertical, then spends those on the rider and the bike. Engine speed and
 * gear do not feed back into the push. Setting crashed cuts drag updates, throttle and brake until
 * ResetBike clears it.
 */
#include "game/classic/ride/Pro_Bike.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/ride/CharController.h"
#include "game/ride/SmoothFollowCs.h"

ENG_CLASS(Pro_Bike, eng::MonoBehaviour)
ENG_FIELD(coll_frontWheel)
ENG_FIELD(coll_rearWheel)
ENG_FIELD(meshFrontWheel)
ENG_FIELD(meshRearWheel)
ENG_FIELD(tmpMassShift)
ENG_FIELD(crashed)
ENG_FIELD(CoM)
ENG_FIELD(normalCoM)
ENG_FIELD(rearPendulumn)
ENG_FIELD(suspensionFront_down)
ENG_FIELD(frontBrakePower)
ENG_FIELD(airRes)
ENG_FIELD(MaxEngineRPM)
ENG_FIELD(EngineRedline)
ENG_FIELD(MinEngineRPM)
ENG_FIELD(EngineRPM)
ENG_FIELD(GearRatio)
ENG_FIELD(CurrentGear)
ENG_FIELD(smoothFollowRef)
ENG_FIELD(CharBody)
ENG_FIELD(UICamera)
ENG_METHOD(ResetBike)
ENG_METHOD(ResetScene)
ENG_END()

using eng::Vector3;

namespace {
// Change per touch and physics step, so one finger held on a zone takes about ten steps to bring
// an input from 0 to full.
constexpr float kInputStep = 0.1f;

eng::Renderer* RendererOf(const eng::Handle<eng::GameObject>& g) {
  return g ? g->GetComponent<eng::Renderer>() : nullptr;
}
}  // namespace

void Pro_Bike::Awake() {
  eng::Input::SetMultiTouchEnabled(true);
  thisRigidBody = eng::Handle<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
  MFWheelRenderer = eng::Handle<eng::Renderer>(RendererOf(meshFrontWheel));
  MRWheelRenderer = eng::Handle<eng::Renderer>(RendererOf(meshRearWheel));
  if (SmoothFollowCs* follow = smoothFollowRef.Get()) follow->player = eng::Handle<eng::Transform>(transform());
}

void Pro_Bike::Start() {
  if (!thisRigidBody) eng::Log::Error("the bike has no rigid body; it cannot ride", this);
  ApplyCentreOfMass();
  PaintWheels();
  if (eng::Rigidbody* rb = thisRigidBody.Get()) rb->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
  frontBrakePower *= 30;
}

// Moving the CoM transform has no effect on the physics until this copies it to the body, so call
// it after every move. The local position goes in unconverted, so CoM's parent must share the
// body's frame.
void Pro_Bike::ApplyCentreOfMass() {
  eng::Rigidbody* rb = thisRigidBody.Get();
  if (rb && CoM) rb->SetCenterOfMass(CoM->localPosition());
}

void Pro_Bike::PaintWheels() {
  for (eng::Renderer* r : {MFWheelRenderer.Get(), MRWheelRenderer.Get()})
    if (r) r->material()->SetColor("_Color", eng::Color::black());
}

void Pro_Bike::PaintRear(const eng::Color& c) {
  if (eng::Renderer* r = MRWheelRenderer.Get()) r->material()->SetColor("_Color", c);
}

void Pro_Bike::UpdateEngine(float wheelRpm) {
  if (GearRatio.empty()) {
    if (!warnedNoGears_) eng::Log::Warning("the bike has no gear ratios; the engine speed stays 0", this);
    warnedNoGears_ = true;
    EngineRPM = 0;
    return;
  }
  // The table is known to be non-empty here, which the clamp needs for a valid upper bound. With
  // five ratios, gear 7 becomes 4 and gear -1 becomes 0.
  if (CurrentGear < 0 || CurrentGear >= static_cast<int>(GearRatio.size())) {
    eng::Log::Warning("gear " + std::to_string(CurrentGear) + " is not in the gear table; taking the nearest", this);
    CurrentGear = std::clamp(CurrentGear, 0, static_cast<int>(GearRatio.size()) - 1);
  }
  EngineRPM = wheelRpm * GearRatio[CurrentGear];
  // Past the redline the speed falls back to MaxEngineRPM, which still passes the >= test in
  // ShiftGear, so the search for a new gear runs in this same step.
  if (EngineRPM > EngineRedline) EngineRPM = MaxEngineRPM;
  ShiftGear(wheelRpm);
}

// Too fast, it takes the first gear in the table that brings the engine under the maximum; too
// slow, the last one that keeps it above the minimum. With ratios 4, 3, 2 and a maximum of 3500, a
// wheel at 1000 rpm gives 4000, then 3000, so gear 1 is chosen. If no ratio fits, the gear stays.
// EngineRPM is not recomputed here, so the new ratio shows in the next step.
void Pro_Bike::ShiftGear(float wheelRpm) {
  const int gears = static_cast<int>(GearRatio.size());
  if (EngineRPM >= MaxEngineRPM) {
    for (int g = 0; g < gears; ++g)
      if (wheelRpm * GearRatio[g] < MaxEngineRPM) {
        CurrentGear = g;
        break;
      }
  }
  if (EngineRPM <= MinEngineRPM) {
    for (int g = gears - 1; g >= 0; --g)
      if (wheelRpm * GearRatio[g] > MinEngineRPM) {
        CurrentGear = g;
        break;
      }
  }
}

void Pro_Bike::PlaceWheel(eng::WheelCollider* wheel, float dt) {
  if (!wheel) return;
  eng::Transform* t = wheel->transform();
  if (t->childCount() == 0) return;
  eng::Transform* visible = t->GetChild(0);
  const Vector3 centre = t->TransformPoint(wheel->center());
  const Vector3 up = t->up();
  if (eng::Physics::Raycast(centre, -up, hit, wheel->suspensionDistance() + wheel->radius()))
    visible->SetPosition(hit.point + up * wheel->radius());
  else
    visible->SetPosition(centre - up * wheel->suspensionDistance());
  visible->Rotate(Vector3(1, 0, 0), dt * wheel->rpm() / 60.0f * 360.0f);
}

// Inputs build up over steps and fall to 0 only once every finger is lifted; a finger resting
// outside the zones, or a missing camera, leaves them as they were. Two fingers on one zone add
// two steps at once. The zones are colliders recognised by exact object name, so renaming one
// disconnects it.
void Pro_Bike::ReadTouches() {
  const int count = eng::Input::touchCount();
  if (count == 0) {
    _horizontal = 0;
    _vertical = 0;
    return;
  }
  eng::Camera* cam = UICamera.Get();
  if (!cam) {
    if (!warnedNoCamera_) eng::Log::Warning("touches ignored: the bike has no control camera", this);
    warnedNoCamera_ = true;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const eng::Touch touch = eng::Input::GetTouch(i);
    const eng::Ray ray = cam->ScreenPointToRay(Vector3(touch.position.x, touch.position.y, 0));
    // Limits the ray to layers the control camera draws, minus those that raycasts skip by
    // default.
    if (!eng::Physics::Raycast(ray, hit, cam->farClipPlane, cam->cullingMask & eng::Physics::DefaultRaycastLayers) ||
        !hit.collider)
      continue;
    const std::string& name = hit.collider->gameObject()->name;
    if (name == "ForwardInput")
      _vertical = std::min(_vertical + kInputStep, 1.0f);
    else if (name == "BackwardInput")
      _vertical = std::max(_vertical - kInputStep, -1.0f);
    else if (name == "LeftLean")
      _horizontal = std::max(_horizontal - kInputStep, -1.0f);
    else if (name == "RightLean")
      _horizontal = std::min(_horizontal + kInputStep, 1.0f);
  }
}

void Pro_Bike::FixedUpdate() {
  eng::Rigidbody* rb = thisRigidBody.Get();
  eng::WheelCollider* front = coll_frontWheel.Get();
  eng::WheelCollider* rear = coll_rearWheel.Get();
  if (!rb || !front || !rear) return;
  const float dt = eng::Time::deltaTime();

  UpdateEngine(rear->rpm());
  PlaceWheel(front, dt);
  PlaceWheel(rear, dt);

  if (eng::Transform* arm = rearPendulumn.Get(); arm && meshRearWheel) {
    eng::Quaternion q = arm->localRotation();
    q.x = 100 * meshRearWheel->transform()->localPosition().y - 8;
    arm->SetLocalRotation(q);
  }
  if (eng::Transform* fork = suspensionFront_down.Get(); fork && meshFrontWheel) {
    eng::Transform* wheel = meshFrontWheel->transform();
    Vector3 f = fork->localPosition();
    f.y = wheel->localPosition().y - 0.15f;
    fork->SetLocalPosition(f);
    Vector3 w = wheel->localPosition();
    w.z += (f.y + 0.4f) / -5.0f;
    wheel->SetLocalPosition(w);
  }
  // Back to black every step, so the green or red set further down lasts only while throttle or
  // brake is acting.
  PaintWheels();

  const Vector3 velocity = rb->velocity();
  const float speed = velocity.magnitude();
  // Drag grows with speed: at 21 m/s and airRes 1 it is 0.1, with angular drag 8.05. After a crash
  // the last values stay on the body.
  if (!crashed) {
    rb->SetDrag(speed / 210.0f * airRes);
    rb->SetAngularDrag(speed / 20.0f + 7);
  }
  // Metres per second to km/h, rounded in tenths: 12.34 m/s is 44.424 km/h and is stored as 44.4.
  bikeSpeed = eng::Mathf::Round(speed * 3.6f * 10) * 0.1f;

  ReadTouches();
  if (CharController* rider = CharController::obj.Get()) {
    if (_horizontal > 0)
      rider->LeanForward();
    else if (_horizontal < 0)
      rider->LeanBackWard();
    else
      rider->LeanNormal();
  }
  bodyforce = _horizontal * 1500;
  if (eng::Rigidbody* body = CharBody.Get()) body->AddForce(transform()->forward() * bodyforce);

  const bool grounded = front->isGrounded() || rear->isGrounded();
  if (!crashed && grounded && _vertical != 0) {
    if (_vertical > 0) {
      // Added per physics step without scaling by dt, so a different fixed step changes the
      // acceleration. Full throttle adds 0.55 m/s a step; the brake branch adds at most 0.1
      // backwards, since _vertical is negative there.
      rb->SetVelocity(rb->velocity() + transform()->forward() * _vertical * 0.55f);
      PaintRear(eng::Color::green());
    } else {
      rb->SetVelocity(rb->velocity() + transform()->forward() * _vertical * 0.1f);
      PaintRear(eng::Color::red());
    }
    if (eng::Transform* com = CoM.Get()) {
      // The mass stays shifted along z after the input ends; ResetBike is what puts z back to 0.
      com->SetLocalPosition(Vector3(com->localPosition().x, normalCoM, tmpMassShift));
      ApplyCentreOfMass();
    }
  }

  if (!rear->isGrounded()) {
    rear->SetMotorTorque(_vertical * 500);
  } else {
    const Vector3 v = rb->velocity().normalized();
    const Vector3 f = transform()->forward().normalized();
    if (v.x * f.x + v.y * f.y > 0) rb->SetVelocity(rb->velocity() * 0.95f);
  }

  if (eng::Input::GetKey(eng::KeyCode::R)) ResetBike();
}

// Stands the bike upright where it is, keeping its heading, and lifts it 0.1. With right shift
// held it goes to the fixed start point first, so it ends at height 1.1 with heading 0. Velocities
// and wheel torques are cleared so that no earlier motion carries on. FixedUpdate calls this on
// every step while R is down, not once per press.
void Pro_Bike::ResetBike() {
  eng::Transform* t = transform();
  if (eng::Input::GetKey(eng::KeyCode::RightShift)) {
    t->SetPosition(Vector3(0, 1, -11));
    t->SetRotation(eng::Quaternion::identity());
  }
  crashed = false;
  t->SetPosition(t->position() + Vector3(0, 0.1f, 0));
  t->SetLocalRotation(eng::Quaternion::Euler(0, t->localEulerAngles().y, 0));
  if (eng::Rigidbody* rb = thisRigidBody.Get()) {
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
  }
  if (eng::Transform* com = CoM.Get()) com->SetLocalPosition(Vector3(0, normalCoM, 0));
  for (eng::WheelCollider* w : {coll_frontWheel.Get(), coll_rearWheel.Get()}) {
    if (!w) continue;
    w->SetMotorTorque(0);
    w->SetBrakeTorque(0);
  }
  ApplyCentreOfMass();
  eng::Log::Info("bike got reset", this);
}

void Pro_Bike::ResetScene() { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex); }

#include "game/ride/RBikeOpponent.h"

#include <cmath>
#include <string>

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/core/OutfitTexture.h"
#include "game/core/SoundManager.h"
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

namespace {
constexpr float kLeanSpeed = -80.0f;
constexpr float kSpeedCap = 17.0f;
constexpr float kStepWait = 0.01f;

Rigidbody* BodyOf(const eng::Handle<GameObject>& g) { return g ? g->GetComponent<Rigidbody>() : nullptr; }

void Freeze(Rigidbody2D* rb) {
  if (!rb) return;
  rb->SetIsKinematic(true);
  rb->SetVelocity(Vector2(0, 0));
  rb->SetAngularVelocity(0);
}
}  // namespace

RBikeOpponent* RBikeOpponent::Instance() {
  if (!_instance) _instance = eng::FindObjectOfType<RBikeOpponent>();
  return _instance.Get();
}

void RBikeOpponent::Awake() {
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

CharController* RBikeOpponent::Rider() const { return AnChar ? AnChar->GetComponent<CharController>() : nullptr; }

Rigidbody* RBikeOpponent::HipsBody() const { return BodyOf(Hipp); }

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
  Rigidbody* hips = HipsBody();
  if (_vertical > 0 && _horizontal == 0) {
    if (rider) rider->RidePose();
    aa = 200;
    if (hips) hips->AddForce(Vector3(-200, 400, 0));
  }
  if (_vertical == 0) {
    if (hips) hips->AddForce(Vector3(10, 50, 0));
    runOnce = true;
  }

  Vector2 up(transform()->up());
  const float reach = wheelradius + 0.01f;
  Vector2 frontPos(front->transform()->position());
  Vector2 rearPos(rear->transform()->position());
  rayHit_front = eng::Physics2D::Raycast(frontPos - up * reach, -up, reach, eng::Physics2D::DefaultRaycastLayers);
  rayHit_back = eng::Physics2D::Raycast(rearPos - up * reach, -up, reach, eng::Physics2D::DefaultRaycastLayers);

  BikeDirection = (front->position() - rear->position()).normalized();
  angvel = _horizontal * kLeanSpeed;

  if (RearOnGround() && angvel >= 0) ApplyTorqueBike(static_cast<float>(movingforce));
  if (angvel > 0) frame->SetAngularVelocity(angvel);
  if (angvel < 0) {
    if (!FrontOnGround()) frame->SetAngularVelocity(angvel);
    if (RearOnGround()) {
      ApplyTorqueBike(1500);
      if (frame->velocity().x <= 0.2f) frame->SetAngularVelocity(angvel);
      front->AddTorque(_vertical * -500);
    }
    if (!RearOnGround() && frame->velocity().x <= 0.2f) frame->SetAngularVelocity(angvel);
  }
  if (!RearOnGround()) rear->AddTorque(_vertical * -100);

  if (FSuspension) FSuspension->transform()->SetPosition(front->transform()->position());
  if (BWheelRod) {
    eng::Transform* rod = BWheelRod->transform();
    Vector3 d = rear->transform()->position() - rod->position();
    Vector3 e = rod->eulerAngles();
    rod->SetEulerAngles(Vector3(e.x, e.y, std::atan2(d.y, d.x) * 57.29578f));
  }

  Vector2 v = frame->velocity();
  if (eng::Text* speed = Speed_txt.Get())
    speed->text = "Speed : " + eng::FormatFloat(v.x) + " : " + eng::FormatFloat(_horizontal);
  if (v.x >= kSpeedCap) frame->SetVelocity(Vector2(kSpeedCap, v.y));
}

void RBikeOpponent::ChoosePose(CharController* rider) {
  // No touches are read: the pose follows the frame's angle.
  if (!rider) return;
  const float z = transform()->localEulerAngles().z;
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

void RBikeOpponent::ApplyTorqueBike(float force) {
  Rigidbody2D* frame = body.Get();
  if (!frame) return;
  const float vx = frame->velocity().x;
  if (vx >= -15 && vx <= 18) frame->AddForce(BikeDirection * _vertical * force);
}

// ---- boosters, bounce pads, scene events ---------------------------------------------------------

void RBikeOpponent::SetBoosterForce() {
  if (!Isbooster) StartCoroutine(BoosterForce());
}

eng::Coroutine RBikeOpponent::BoosterForce() {
  for (int i = 0; i < 200; ++i) {
    if (RearOnGround())
      if (Rigidbody2D* frame = body.Get()) {
        frame->AddForce(BikeDirection * BoostSpeed);
        Isbooster = true;
      }
    co_await eng::WaitForSeconds(kStepWait);
  }
  Isbooster = false;
}

eng::Coroutine RBikeOpponent::Addangularforce() {
  eng::Handle<RBikeOpponent> self(this);
  for (int i = 0; i < 100; ++i) {
    RBikeOpponent* bike = self.Get();
    if (!bike) co_return;
    if (bike->RearOnGround())
      if (Rigidbody2D* frame = bike->body.Get()) {
        frame->AddForce(Vector2(bike->transform()->up()) * 12000);
        frame->AddForce(bike->BikeDirection * 2000);
      }
    co_await eng::WaitForSeconds(kStepWait);
  }
}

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

void RBikeOpponent::Regenerate(Vector3 SafePoint, float waitTime) {
  if (isRegenerating) return;
  isRegenerating = true;
  StartCoroutine(RegenerateAfter(SafePoint, waitTime));
}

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
  if (released_) return;
  released_ = true;
  Vector2 v = body ? body->velocity() : Vector2(0, 0);
  if (PhChar)
    if (auto* ragdoll = PhChar->GetComponent<RiderRagdoll>()) ragdoll->Release(Vector3(v.x, v.y, 0));
  for (const auto* holder : {&rightLeg, &leftleg, &righthand, &lefthand})
    if (GameObject* g = holder->Get()) g->SetActive(false);
  eng::Transform* parent = transform()->parent();
  fullset = parent ? parent->gameObject() : nullptr;
  if (bike3d_col) {
    bike3d_col->transform()->SetParent(nullptr);
    transform()->SetParent(bike3d_col->transform());
  }
  if (PhChar) PhChar->transform()->SetParent(nullptr);
  if (holded == 0) holded = 1;
}

void RBikeOpponent::ConvertBodyTo3D() {
  // Neither the follow camera nor the player's fail state: the opponent's crash is its own.
  if (MenuSession::IsMultiPlayer || GameController::isLevelCompleted || handedOver_) return;
  handedOver_ = true;
  Vector2 v = body ? body->velocity() : Vector2(0, 0);
  Freeze(body.Get());
  Freeze(frontwheel.Get());
  Freeze(backwheel.Get());
  if (Rigidbody* copy = BodyOf(bike3d_col)) {
    copy->SetIsKinematic(false);
    copy->SetVelocity(Vector3(2 * v.x, v.y, 0));
  }
}

void RBikeOpponent::Exploid() {
  eng::Log::Error("Explod---");
  if (CompareTag("Opponent")) return;
  ConvertBodyTo3D();
  ConvertAnimToPhyChar();
  if (MenuSession::IsMultiPlayer) return;
  if (Rigidbody* copy = BodyOf(bike3d_col)) copy->AddForce(Vector3(500, 2000, 0));
  if (Rigidbody* hips = HipsBody()) hips->AddForce(Vector3(-500, 6000, 0));
}

void RBikeOpponent::ClearBikeSet() {
  GameObject* set = fullset.Get();
  if (set)
    for (RBikeOpponent* other : set->GetComponentsInChildren<RBikeOpponent>(true))
      if (other != this) {
        set = gameObject();
        break;
      }
  for (GameObject* g : {set, bike3d_col.Get(), PhChar.Get(), AnChar.Get()})
    if (g) eng::Object::Destroy(g);
}

/*
 * Runs the player's bike from touch input to crash. In each physics step of a ride, ReadControls
 * turns touches into the _horizontal and _vertical axes, ChoosePose sets the rider's lean, and the
 * bike_drive helpers push the rider, drive the wheels and cap the speed. In single player a crash
 * has two halves, ConvertAnimToPhyChar for the rider and ConvertBodyTo3D for the bike; they may
 * come in either order, each takes effect once, and both start from the velocity saved by
 * CrashVelocity. In multiplayer a crash puts the bike back at its start instead.
 */
#include "game/ride/RBike.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/core/OutfitTexture.h"
#include "game/core/SoundManager.h"
#include "game/ride/BikeDrive.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/CharController.h"
#include "game/ride/GameController.h"
#include "game/ride/RiderRagdoll.h"
#include "game/ride/SmoothFollowCs.h"

using eng::GameObject;
using eng::Log;
using eng::Rigidbody;
using eng::Rigidbody2D;
using eng::Vector2;
using eng::Vector3;

ENG_CLASS(RBike, eng::MonoBehaviour)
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
ENG_METHOD(ApplyTorqueBike)
ENG_METHOD(SetBoosterForce)
ENG_METHOD(Addangularforce)
ENG_METHOD(AddExtraForce)
ENG_METHOD(ResetForce)
ENG_METHOD(ConvertAnimToPhyChar)
ENG_METHOD(ConvertBodyTo3D)
ENG_METHOD(NotifyLevelFail)
ENG_METHOD(Exploid)
ENG_METHOD(ClearBikeSet)
ENG_METHOD(Regenerate)
ENG_METHOD(ValuesUpdate)
ENG_END()

namespace {
// Added per touch and per physics step: one finger takes an axis from 0 to 1 in ten steps, two
// fingers on the same control in five.
constexpr float kInputStep = 0.1f;
}  // namespace

using bike_drive::BodyOf;
using bike_drive::Freeze;

// ---- first frame -----------------------------------------------------------------------------

void RBike::Start() {
  MenuSession::goingtoFail = false;
  if (MenuSession::IsMultiPlayer) SafePointPos_MultiPlayer = transform()->position();

  if (auto controls = eng::Resources::Load<eng::Prefab>("UICamera(Controls)")) {
    if (GameObject* copy = eng::Instantiate(controls)) UICamera = copy->GetComponentInChildren<eng::Camera>(true);
  }
  if (!UICamera)
    Log::Error("the control camera \"UICamera(Controls)\" could not be created; the bike cannot be steered", this);

  LeanJoyStick = GameObject::Find("LeanJoyStick");
  obj = this;

  body = GetComponent<Rigidbody2D>();
  if (body && COM) body->SetCenterOfMass(Vector2(COM->localPosition().x, COM->localPosition().y));

  if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get()) {
    cam->player = transform();
    if (Hipp) cam->playerhead = Hipp->transform();
  }

  // Ends active whatever state the template had. ShowRagdoll then switches off its renderers
  // alone, so the unseen ragdoll stays an active object.
  if (PhChar) {
    PhChar->SetActive(false);
    PhChar->SetActive(true);
  }
  // The animated rider is the one seen while riding; the ragdoll shows from the crash on.
  ShowRagdoll(false);
  if (frontwheel)
    if (auto* circle = frontwheel->GetComponentInChildren<eng::CircleCollider2D>(true)) wheelradius = circle->radius();
  holded = 0;
  IsMobile = true;

  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->stopBikeSound();
    sound->playBikeSound(1, 0, true);
  }
  if (MenuSession::IsMultiPlayer) InvokeRepeating("ValuesUpdate", 0, 0.1f);
}

// ---- physics step ----------------------------------------------------------------------------

void RBike::FixedUpdate() {
  // Any crash state ends driving: the frame is kinematic from the hand-over on.
  if (BikeUpgrade::IsGamePaused || holded != 0) return;
  Rigidbody2D* frame = body.Get();
  Rigidbody2D* front = frontwheel.Get();
  Rigidbody2D* rear = backwheel.Get();
  if (!frame || !front || !rear) return;

  bool touched = eng::Input::touchCount() > 0;
  // Controls come first because ChoosePose and the throttle test below read the axes set here.
  ReadControls();
  ChoosePose(touched);

  bike_drive::PushRider(*this, CharController::obj.Get(), HipsBody());
  // A long view lasts only while the throttle is forward and the bike moves right faster than 2:
  // throttle 0.3 at speed 1.5 clears it, and so does coasting at speed 8.
  if (_vertical <= 0) ClearLongViews();
  if (frame->velocity().x <= 2) ClearLongViews();

  bike_drive::DriveStep(*this, *frame, *front, *rear);
  bike_drive::CapSpeed(*frame);
}

// With no touch both axes drop to 0 at once instead of ramping down. While some finger is down, an
// axis that no finger is working keeps its value: at throttle 0.6, sliding off the pedal while
// still holding a lean leaves _vertical at 0.6.
void RBike::ReadControls() {
  int count = eng::Input::touchCount();
  if (count == 0) {
    _horizontal = 0;
    _vertical = 0;
    onPress = false;
    return;
  }
  eng::Camera* cam = UICamera.Get();
  if (!cam) {
    if (!warnedNoCamera_) Log::Warning("touches ignored: the bike has no control camera", this);
    warnedNoCamera_ = true;
    return;
  }
  for (int i = 0; i < count; ++i) {
    eng::Touch touch = eng::Input::GetTouch(i);
    eng::Ray ray = cam->ScreenPointToRay(Vector3(touch.position.x, touch.position.y, 0));
    // The ray reaches as far as the camera draws and hits only layers that it draws and that
    // raycasts accept by default. A touch that hits nothing is skipped and the next one is still
    // read.
    if (!eng::Physics::Raycast(ray, hit, cam->farClipPlane, cam->cullingMask & eng::Physics::DefaultRaycastLayers) ||
        !hit.collider)
      continue;
    const std::string& name = hit.collider->gameObject()->name;
    if (name == "ForwardInput") {
      _vertical = std::min(_vertical + kInputStep, 1.0f);
    } else if (name == "BackwardInput") {
      _vertical = std::max(_vertical - kInputStep, -1.0f);
    } else if (name == "LeftLean") {
      _horizontal = std::max(_horizontal - kInputStep, -1.0f);
    } else if (name == "RightLean") {
      _horizontal = std::min(_horizontal + kInputStep, 1.0f);
    } else if (name == "LeanJoyStick") {
      onPress = true;
      initXpos = touch.position.x;
    }
  }
}

// A lean held by touch wins over the frame's angle; with _horizontal at 0 the angle decides.
void RBike::ChoosePose(bool touched) {
  CharController* rider = CharController::obj.Get();
  if (!rider) return;
  if (touched && _horizontal > 0) {
    rider->LeanForward();
    return;
  }
  if (touched && _horizontal < 0) {
    rider->LeanBackWard();
    return;
  }
  bike_drive::PoseByFrameAngle(rider, transform()->localRotation().eulerAngleZ());
}

void RBike::ClearLongViews() {
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get()) {
    cam->Islongview = false;
    cam->Islongview2 = false;
    cam->Islongview3 = false;
  }
}

void RBike::ApplyTorqueBike(float force) { bike_drive::ApplyTorque(*this, force); }

// ---- boosters, bounce pads, scene events ---------------------------------------------------------

void RBike::SetBoosterForce() {
  if (!Isbooster) StartCoroutine(BoosterForce());
}

eng::Coroutine RBike::BoosterForce() { return bike_drive::BoosterSequence(*this); }

eng::Coroutine RBike::Addangularforce() { return bike_drive::PadSequence(eng::Handle<RBike>(this)); }

// Replaces the force and does not add to it: AddExtraForce(2500, 3) sets 2500, and three seconds
// later ResetForce puts back 1500.
void RBike::AddExtraForce(int totalforce, float delay) {
  movingforce = totalforce;
  Invoke("ResetForce", delay);
}

void RBike::ResetForce() { movingforce = 1500; }

// Both riders get the texture, so the outfit stays the same when the ragdoll takes the animated
// rider's place.
void RBike::SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_helmet, ragdoll_helmet, txtr);
}

void RBike::SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_jacket, ragdoll_jacket, txtr);
}

void RBike::SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr) {
  SetOutfitTexture(anim_pant, ragdoll_pant, txtr);
}

// ---- crash -------------------------------------------------------------------------------------

Vector2 RBike::FrameVelocity() const {
  Rigidbody2D* frame = body.Get();
  return frame ? frame->velocity() : Vector2(0, 0);
}

// The first caller stores the frame's velocity and later callers get that copy. ConvertBodyTo3D
// freezes the frame, so a rider released after it would otherwise start from a stopped bike.
Vector2 RBike::CrashVelocity() {
  if (!crashVelocityTaken_) {
    crashVelocity_ = FrameVelocity();
    crashVelocityTaken_ = true;
  }
  return crashVelocity_;
}

Rigidbody* RBike::HipsBody() const { return BodyOf(Hipp); }

void RBike::ShowRagdoll(bool ragdoll) {
  if (PhChar)
    for (auto* r : PhChar->GetComponentsInChildren<eng::Renderer>(true)) r->SetEnabled(ragdoll);
  if (AnChar)
    for (auto* r : AnChar->GetComponentsInChildren<eng::Renderer>(true)) r->SetEnabled(!ragdoll);
}

// In multiplayer this schedules one respawn a second later, and further hits are ignored until
// Regenerate clears isRegenerating. The release flag is left alone there, so the bike can crash
// again.
void RBike::ConvertAnimToPhyChar() {
  if (MenuSession::IsMultiPlayer) {
    if (!isRegenerating) {
      isRegenerating = true;
      Invoke("Regenerate", 1);
    }
    return;
  }
  // A second sensor, the water or the leg must not release the rider again: that would take
  // the ragdoll's speed from a frame that has stopped.
  if (released_) return;
  released_ = true;
  Vector2 v = CrashVelocity();

  // The ragdoll takes over at the rider's pose, moving with the frame; its hips are thrown ahead.
  if (PhChar) {
    // The hips are set after Release so that their tripled forward speed is the last one written:
    // a frame at (8, 1) passes (8, 1) to Release and gives the hips (24, 1).
    if (auto* ragdoll = PhChar->GetComponent<RiderRagdoll>()) ragdoll->Release(Vector3(v.x, v.y, 0));
    if (eng::Transform* hips = PhChar->transform()->Find("Hips001"))
      if (auto* rb = hips->gameObject()->GetComponent<Rigidbody>()) rb->SetVelocity(Vector3(3 * v.x, v.y, 0));
  }
  bike_drive::DetachForCrash(*this);
  // Ignored while the copy is still kinematic; the hand-over sets it again once it is dynamic.
  if (Rigidbody* copy = BodyOf(bike3d_col)) copy->SetVelocity(Vector3(2 * v.x, v.y, 0));
  ShowRagdoll(true);
}

// Swaps the 2D bike for its 3D copy and schedules the level fail. Once the level is completed it
// does nothing, so a crash after the finish schedules no fail.
void RBike::ConvertBodyTo3D() {
  if (MenuSession::IsMultiPlayer || GameController::isLevelCompleted) return;
  if (handedOver_) return;
  handedOver_ = true;
  MenuSession::goingtoFail = true;
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get()) cam->Islongview2 = false;

  Vector2 v = CrashVelocity();
  Freeze(body.Get());
  Freeze(frontwheel.Get());
  Freeze(backwheel.Get());
  if (Rigidbody* copy = BodyOf(bike3d_col)) {
    // The copy must be dynamic before it gets a velocity, since a kinematic body ignores one; from
    // (8, 1) it leaves at (16, 1).
    copy->SetIsKinematic(false);
    copy->SetVelocity(Vector3(2 * v.x, v.y, 0));
  }

  // Editor scenes reach NotifyLevelFail after half a second, where just its log line runs;
  // elsewhere the crash plays for two seconds before the fail is raised.
  if (IsEditorScene()) {
    Invoke("NotifyLevelFail", 0.5f);
  } else {
    Log::Info("notify lfail to GameCOntroller");
    Invoke("NotifyLevelFail", 2);
  }
  if (SoundManager* sound = SoundManager::obj.Get())
    if (!GameController::isLevelCompleted) sound->PlaySource2Clip(1, 0);
}

bool RBike::IsEditorScene() {
  std::string scene = eng::SceneManager::GetActiveScene().name;
  return scene == "LevelEditor" || scene == "LEVEL_USERS";
}

void RBike::NotifyLevelFail() {
  Log::Info("Notifying level fail.. in Rbike " + eng::SceneManager::GetActiveScene().name);
  if (!IsEditorScene()) GameController::NotifyLevelFail();
}

// Hands over the bike, then the rider, and adds the blast last so that the bike's copy is already
// dynamic. The bike is pushed forward and up, the rider's hips backward and three times as hard
// upward, 6000 against 2000. In multiplayer it stops after the respawn is scheduled.
void RBike::Exploid() {
  Log::Error("Explod---");
  if (CompareTag("Opponent")) return;
  ConvertBodyTo3D();
  ConvertAnimToPhyChar();
  if (MenuSession::IsMultiPlayer) return;
  if (Rigidbody* copy = BodyOf(bike3d_col)) copy->AddForce(Vector3(500, 2000, 0));
  if (Rigidbody* hips = HipsBody()) hips->AddForce(Vector3(-500, 6000, 0));
}

void RBike::ClearBikeSet() {
  bike_drive::DestroyBikeSet(*this);
  // Start created this camera apart from the bike, so it is destroyed separately.
  if (eng::Camera* cam = UICamera.Get()) eng::Object::Destroy(cam->gameObject());
}

void RBike::Regenerate() {
  // Lifts the bike two units above the start position saved by Start: (4, 1, 0) becomes (4, 3, 0).
  transform()->SetPosition(SafePointPos_MultiPlayer + Vector3(0, 2, 0));
  transform()->SetRotation(eng::Quaternion::identity());
  isRegenerating = false;
}

void RBike::ValuesUpdate() {}

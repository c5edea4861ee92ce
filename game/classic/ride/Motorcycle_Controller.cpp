/*
 * Turns touches into button flags once a frame and the flags into forces on the bike's rigid
 * bodies at each physics step. Drive ends by probing the ground, so the onGround and inAir it acts
 * on were found in the step before. A crash is requested through the static crash; Update carries
 * it out once, releases the rider and clears isControllable, which ends both the reading of
 * buttons and the driving. The fail page follows from a coroutine a moment later.
 */
#include "game/classic/ride/Motorcycle_Controller.h"

#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/core/ClassicLevelSession.h"
#include "game/ride/SmoothFollowCs.h"

using eng::Vector3;

// Before the crash set-up, so that a raised crash is carried out before the flag is cleared.
ENG_CLASS(Motorcycle_Controller, eng::MonoBehaviour)
ENG_ORDER(-20)
ENG_FIELD(forMobile)
ENG_FIELD(throttleTexture)
ENG_FIELD(brakeTexture)
ENG_FIELD(leftTexture)
ENG_FIELD(rightTexture)
ENG_FIELD(stuntmode)
ENG_FIELD(is2D)
ENG_FIELD(body)
ENG_FIELD(frontFork)
ENG_FIELD(frontWheel)
ENG_FIELD(rearFork)
ENG_FIELD(rearWheel)
ENG_FIELD(speed)
ENG_FIELD(frontTireSpeed)
ENG_FIELD(hips)
ENG_FIELD(leftHand)
ENG_FIELD(rightHand)
ENG_FIELD(leftFoot)
ENG_FIELD(rightFoot)
ENG_FIELD(dirt)
ENG_FIELD(ongroundRotationSpeed)
ENG_FIELD(righttiltvalue)
ENG_FIELD(valuee)
ENG_METHOD(Lookcam)
ENG_METHOD(Reloadlevel)
ENG_END()

namespace {

eng::Rigidbody* BodyOf(const eng::Handle<eng::Transform>& t) { return t ? t->GetComponent<eng::Rigidbody>() : nullptr; }

eng::GuiTexture* ButtonNamed(const char* name) {
  eng::GameObject* go = eng::GameObject::Find(name);
  return go ? go->GetComponent<eng::GuiTexture>() : nullptr;
}

// Without a main camera or a SmoothFollowCs on it the view keeps its present target.
void SetFollowTarget(eng::Transform* target) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  if (auto* follow = cam->GetComponent<SmoothFollowCs>()) follow->player = eng::Handle<eng::Transform>(target);
}

// Lets a ray that starts at a wheel's centre be measured from the edge of the tyre; a part without
// a collider counts as 0.
float HalfHeight(const eng::Handle<eng::Transform>& t) {
  auto* c = t ? t->GetComponent<eng::Collider>() : nullptr;
  return c ? c->bounds().extents.y : 0.0f;
}

}  // namespace

void Motorcycle_Controller::Start() {
  throttleTexture = eng::Handle<eng::GuiTexture>(ButtonNamed("Accel"));
  brakeTexture = eng::Handle<eng::GuiTexture>(ButtonNamed("Brake"));
  leftTexture = eng::Handle<eng::GuiTexture>(ButtonNamed("Left"));
  rightTexture = eng::Handle<eng::GuiTexture>(ButtonNamed("Right"));
  eng::Input::SetMultiTouchEnabled(true);
  // The crash flags are static and survive a reload, so a new attempt has to clear them before the
  // first Update.
  crash = false;
  crashed = false;
  isControllable = true;
  score = 0;
  forMobile = true;
  if (!ClassicLevelSession::EditorlevelComplete && body) SetFollowTarget(body->transform());
  const int motorcycle = eng::Project::NameToLayer("Motorcycle");
  const int ragdoll = eng::Project::NameToLayer("Ragdoll");
  eng::Physics::IgnoreLayerCollision(motorcycle, motorcycle, true);
  // The layer matrix outlives the scene, and a crash of an earlier attempt ended this pair's
  // ignore: the rider's limbs would collide with the bike they are jointed to.
  eng::Physics::IgnoreLayerCollision(motorcycle, ragdoll, true);
  // These limits cap how fast the wheels can spin, however long the throttle's torque acts on
  // them.
  if (auto* rb = BodyOf(frontWheel)) rb->SetMaxAngularVelocity(static_cast<float>(frontTireSpeed));
  if (auto* rb = BodyOf(rearWheel)) rb->SetMaxAngularVelocity(speed);
}

void Motorcycle_Controller::Update() {
  if (isControllable) {
    ReadButtons();
    if (body) ScoreFlip(body->transform()->rotation().eulerAngleZ());
  }
  // Testing crashed as well keeps the wreck from being processed again if crash is raised a second
  // time.
  if (crash && !crashed) CarryOutCrash();
}

// Rebuilds the flags from the touches of this frame, so a button is released simply by not being
// hit. Several touches may hold several buttons at once.
void Motorcycle_Controller::ReadButtons() {
  accelerate = brake = left = right = false;
  // The lean speed used in Drive starts again from 1 each frame, so its steps of 0.2 add up over
  // the physics steps that fall between two frames.
  valuee = 1;
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) continue;
    if (throttleTexture && throttleTexture->HitTest(touch.position)) {
      accelerate = true;
      // The help moves on in a fixed order: throttle, brake, right, left. A brake press while
      // count is still 0 brakes the bike but does not advance the help.
      if (Leveltarget::count == 0) Leveltarget::count = 1;
    }
    if (brakeTexture && brakeTexture->HitTest(touch.position)) {
      brake = true;
      if (Leveltarget::count == 1) Leveltarget::count = 2;
    }
    if (leftTexture && leftTexture->HitTest(touch.position)) {
      left = true;
      if (Leveltarget::count == 3) Leveltarget::count = 4;
    }
    if (rightTexture && rightTexture->HitTest(touch.position)) {
      right = true;
      if (Leveltarget::count == 2) Leveltarget::count = 3;
    }
  }
}

// Takes the bike's angle in degrees from 0 to 360. Passing 210 to 220, nearly upside down, arms
// the flip, and coming upright again pays it once. Turning upwards through 215 to 325 earns 100;
// turning downwards through 215 to 25 earns 150. A frame that jumps from 209 to 221 does not arm
// it.
void Motorcycle_Controller::ScoreFlip(float z) {
  if (z > 210 && z < 220) flip = true;
  if (z > 320 && flip) {
    flip = false;
    ShowFlipEffect();
    score += 100;
  }
  if (z < 30 && flip) {
    flip = false;
    ShowFlipEffect();
    score += 150;
  }
}

void Motorcycle_Controller::ShowFlipEffect() {
  eng::GameObject* point = eng::GameObject::Find("Particlepoint");
  if (!point) return;
  point->transform()->SetLocalPosition({3.7f, 0.4f, 9.6f});
  auto prefab = eng::Resources::Load<eng::Prefab>("FlipEffect");
  if (!prefab) return;
  eng::GameObject* effect = eng::Instantiate(prefab, point->transform()->position(), point->transform()->rotation());
  if (!effect) return;
  // Parented after it is placed, so the effect moves along with the point for its 1.5 seconds.
  effect->transform()->SetParent(point->transform());
  Destroy(effect, 1.5f);
}

// Order matters little to the player but all of it happens in one frame: the view moves to the
// rider, the hinges that hold hands and feet go, and rider and bike may collide from now on.
void Motorcycle_Controller::CarryOutCrash() {
  if (!ClassicLevelSession::EditorlevelComplete && hips) SetFollowTarget(hips.Get());
  for (const auto* limb : {&rightFoot, &leftFoot, &rightHand, &leftHand}) {
    if (!*limb) continue;
    if (auto* joint = (*limb)->GetComponent<eng::HingeJoint>()) Destroy(joint);
  }
  eng::Physics::IgnoreLayerCollision(eng::Project::NameToLayer("Motorcycle"), eng::Project::NameToLayer("Ragdoll"),
                                     false);
  // A bike held to a plane by constraints can tumble freely once they are lifted; with is2D set
  // the wreck stays in its plane.
  if (!is2D) {
    eng::Rigidbody* parts[] = {BodyOf(hips),       body.Get(),       BodyOf(frontFork),
                               BodyOf(frontWheel), BodyOf(rearFork), BodyOf(rearWheel)};
    for (eng::Rigidbody* rb : parts)
      if (rb) rb->SetConstraints(eng::RigidbodyConstraints::None);
  }
  isControllable = false;
  crashed = true;
  StartCoroutine(reloadlevel(0.4f));
}

void Motorcycle_Controller::Lookcam() {
  if (body) SetFollowTarget(body->transform());
}

void Motorcycle_Controller::Reloadlevel() { StartCoroutine(reloadlevel(0.4f)); }

// Loads no scene, despite its name: after the wait it brings up the fail page, moves the touch
// buttons out of view and sets ispaused, which hides the pause button and the clock. In the three
// scenes named here it ends without doing so.
eng::Coroutine Motorcycle_Controller::reloadlevel(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  const std::string scene = eng::SceneManager::GetActiveScene().name;
  if (scene == "LevelEditor" || scene == "TutorialScene" || scene == "LEVEL_USERS") co_return;
  Leveltarget::ShowFailPage();
  if (eng::GameObject* controls = eng::GameObject::Find("Controls")) controls->transform()->SetPosition({10, 0, 0});
  Leveltarget::ispaused = true;
}

void Motorcycle_Controller::FixedUpdate() { Drive(eng::Time::deltaTime()); }

// Spares a component search at each physics step. The stored pointer is reused while the part and
// its component version are the same, so it relies on that version changing when a body is added
// or removed. A part without a body is remembered as null too.
eng::Rigidbody* Motorcycle_Controller::Linked(const eng::Handle<eng::Transform>& part, BodyLink& link) {
  eng::Transform* t = part.Get();
  if (!t) return nullptr;
  const eng::GameObject* g = t->gameObject();
  if (!(link.of == part) || link.version != g->componentsVersion()) {
    link.of = part;
    link.version = g->componentsVersion();
    link.body = g->GetComponent<eng::Rigidbody>();
  }
  return link.body;
}

void Motorcycle_Controller::Drive(float dt) {
  if (!isControllable) {
    if (dirt) dirt->Stop();
    return;
  }
  eng::Rigidbody* rb = body.Get();
  eng::Rigidbody* rear = Linked(rearWheel, rearLink_);
  eng::Rigidbody* front = Linked(frontWheel, frontLink_);
  eng::Rigidbody* hip = Linked(hips, hipLink_);
  // The frame and both wheels are required from here on; the hips are optional and tested at each
  // use.
  if (!rb || !rear || !front) return;
  const float d = static_cast<float>(direction);
  // Scales the forces on the rider with the solver's iterations. The divisions are whole-numbered:
  // n / 6 is 1 for 6 to 11 and 0 below 6, which removes that part of the force.
  const int n = eng::Physics::defaultSolverIterations();
  const auto impulse = eng::ForceMode::Impulse;

  // A body at rest may have been put to sleep by the physics engine, so it is woken before it is
  // driven. One wheel is woken per step, the rear first.
  if (rear->IsSleeping()) {
    eng::Log::Info("Wake rear up", this);
    rear->WakeUp();
  } else if (front->IsSleeping()) {
    eng::Log::Info("Wake front up", this);
    front->WakeUp();
  }

  // Soft limits for flight: a forward speed of 19 drops to 18.5 in one step, and a fall faster
  // than 10 is slowed by 0.25 per step instead of being cut off.
  if (!onGround) {
    Vector3 v = rb->velocity();
    if (v.x > 18.5f) v.x -= 0.5f;
    if (v.y < -10) v.y += 0.25f;
    rb->SetVelocity(v);
  }

  if (accelerate) {
    // Undoes a wheel lock left by the brake; if the brake is held too, the block below locks the
    // wheel again.
    rear->SetFreezeRotation(false);
    rb->AddForce(onGround ? Vector3(230 * d, 0, 0) : Vector3(10 * d, -100, 0));
    if (onGround) {
      // An impulse multiplied by dt gives the same turning push per second whatever the length of
      // the step.
      rear->AddTorque({0, 0, -120 * d * dt}, impulse);
      if (dirt) {
        if (!dirt->isPlaying()) dirt->Play();
        dirt->transform()->SetPosition(rearWheel->position() + Vector3(-0.3f, 0, 0.2f * d));
      }
    } else {
      if (dirt) dirt->Stop();
      if (right) {
        rear->AddTorque({0, 0, -360 * d * dt}, impulse);
        front->AddTorque({0, 0, -333.3333f * d * dt}, impulse);
      } else {
        front->AddTorque({0, 0, -66.66666f * d * dt}, impulse);
        if (!stuntmode && hip) hip->AddRelativeForce({0, 80, 10 * d * static_cast<float>(n / 6)});
        rear->AddTorque({0, 0, -124.99999f * d * dt}, impulse);
      }
    }
  } else {
    if (dirt) dirt->Stop();
    if (hip) hip->AddRelativeForce({0, 50, -10 * d * static_cast<float>(n / 6)});
  }

  if (brake) {
    Vector3 v = rb->velocity();
    // With direction 1, a speed of 10 falls to 9.6 in a step and -1 rises to -0.6. From 0 to 3 the
    // speed is left alone and no new lock is set, but wheels locked earlier stay locked until the
    // brake or the throttle frees them.
    if (v.x > 3 || v.x < 0) {
      v.x = (v.x > 3 ? v.x - 0.4f : v.x + 0.4f) * d;
      rb->SetVelocity(v);
      rear->SetFreezeRotation(true);
      front->SetFreezeRotation(true);
    }
  } else {
    rear->SetFreezeRotation(false);
    front->SetFreezeRotation(false);
    front->SetIsKinematic(false);
  }

  // Left is tested first, so it wins when both lean buttons are held.
  if (left) {
    if (hip) hip->AddRelativeForce({0, 100, -300 * d * static_cast<float>(n / 6)});
    const float vx = rb->velocity().x;
    if (accelerate) {
      if (!inAir)
        rb->AddForce(vx < 10 ? Vector3(300 * d, 0, 0) : Vector3(-200 * d, 100, 0));
      else
        rb->AddForce(vx < 10 ? Vector3(50 * d, 100, 0) : Vector3(-100 * d, 100, 0));
      const float spin = inAir && vx < 10 ? 3.0f : ongroundRotationSpeed;
      // Sets the turning speed outright instead of adding torque, so the lean answers at once and
      // does not build up while the button is held.
      rb->SetAngularVelocity({0, 0, spin * d});
    } else if (!inAir) {
      if (vx < -0.1f) rb->AddForce({2300 * d, -500, 0});
    } else {
      rb->AddForce({10 * d, 100, 0});
      rb->SetAngularVelocity({0, 0, 2 * d});
    }
  } else if (right) {
    if (!stuntmode && hip)
      hip->AddRelativeForce({0, 280.0f * static_cast<float>(n / 10), 15 * d * static_cast<float>(n) / 1.5f});
    if (accelerate) {
      // This z is a component of the quaternion, not an angle: 0.3 is the sine of half the turn,
      // so a pure roll passes it at about 35 degrees.
      if (rb->rotation().z > 0.3f) {
        valuee += 0.2f;
        if (valuee >= righttiltvalue) valuee = righttiltvalue;
        rb->SetAngularVelocity({0, 0, valuee * d});
        rb->AddForce({10, 0, 0});
      } else {
        rb->SetAngularVelocity({0, 0, -d});
        rb->AddForce({50 * d, 0, 0});
      }
    } else if (!inAir) {
      const Vector3 down = -rb->transform()->up();
      // Pushes back only if something lies within 2 units below the front tyre and the bike is not
      // rolling backwards.
      if (eng::Physics::Raycast(frontWheel->position(), down, HalfHeight(frontWheel) + 2) && rb->velocity().x > -0.1f)
        rb->AddForce({-800 * d, 100, 0});
    }
  }

  const Vector3 down = -rb->transform()->up();
  // The ray reaches 0.2 beyond the tyre along the bike's own down direction, so it tilts with the
  // bike. Hitting anything ends inAir, but onGround also needs the tag "Ground"; on an untagged
  // surface both are false, and the throttle then acts as it does in flight.
  if (eng::Physics::Raycast(rearWheel->position(), down, hit, HalfHeight(rearWheel) + 0.2f)) {
    onGround = hit.collider && hit.collider->gameObject()->tag == "Ground";
    inAir = false;
  } else {
    onGround = false;
    inAir = true;
  }
}

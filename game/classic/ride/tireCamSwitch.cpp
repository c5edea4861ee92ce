/*
 * Turns contacts with objects named "Booster" and "Dynamite" into two static flags, and pushes the
 * bike's parts while a flag is up. Contact raises the flags, FixedUpdate applies the boost and
 * Update applies the blast; both start a delayed coroutine that lowers the flag again. Being
 * static, the flags are shared by all instances, and Start does not clear them.
 */
#include "game/classic/ride/tireCamSwitch.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/classic/ride/Motorcycle_Controller.h"

using eng::GameObject;
using eng::Vector3;

ENG_CLASS(tireCamSwitch, eng::MonoBehaviour)
ENG_FIELD(boostValue)
ENG_END()

namespace {

// Ignores a missing object or one without a Rigidbody, so callers can pass the result of Get()
// unchecked.
void Push(GameObject* g, const Vector3& force) {
  if (!g) return;
  if (auto* rb = g->GetComponent<eng::Rigidbody>()) rb->AddForce(force);
}

}  // namespace

void tireCamSwitch::Start() {
  obj = eng::Handle<GameObject>(GameObject::Find("body"));
  objex = eng::Handle<GameObject>(GameObject::Find("Explosion"));
}

void tireCamSwitch::OnTriggerEnter(eng::Collider* other) {
  if (other) Contact(other->gameObject());
}

void tireCamSwitch::Contact(GameObject* other) {
  if (!other) return;
  if (other->name == "Booster") {
    boosterEnable = true;
    eng::Log::Info(std::string("boosterEnable") + (boosterEnable ? "True" : "False"), this);
    // FixedUpdate only logs this angle; its push is the same {1500, 0, 0} whatever the booster's
    // tilt.
    boostValue = other->transform()->eulerAngles().z;
  }
  if (other->name == "Dynamite") {
    GameObject* ex = objex.Get();
    // The explosion has to be moved before Play below, so that it bursts at the dynamite.
    if (ex) ex->transform()->SetPosition(other->transform()->position());
    Motorcycle_Controller::crash = true;
    bombblasted = true;
    eng::Transform* parent = other->transform()->parent();
    eng::Log::Info((parent ? parent->gameObject()->tag : std::string()) + ":: BombTag", this);
    if (ex)
      if (auto* ps = ex->GetComponent<eng::ParticleSystem>(); ps && !ps->isPlaying()) ps->Play();
    GameObject* ffork = GameObject::Find("front fork");
    GameObject* rfork = GameObject::Find("rear fork");
    frontFork = eng::Handle<GameObject>(ffork);
    rearfork = eng::Handle<GameObject>(rfork);
    // The forks are hidden only if both were found and "polySurface1" exists; the crash and the
    // blast go ahead either way.
    if (ffork && rfork && GameObject::Find("polySurface1")) {
      ffork->SetActive(false);
      rfork->SetActive(false);
    }
  }
}

eng::Coroutine tireCamSwitch::EndBoostAfter(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  boosterEnable = false;
}

eng::Coroutine tireCamSwitch::EndBlastAfter(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  bombblasted = false;
}

void tireCamSwitch::FixedUpdate() {
  if (!boosterEnable) return;
  // Each step with the flag up starts another countdown; the first to finish ends the boost.
  StartCoroutine(EndBoostAfter(1));
  eng::Log::Info(std::to_string(boostValue) + " valuee", this);
  Push(obj.Get(), {1500, 0, 0});
}

void tireCamSwitch::Update() {
  if (!bombblasted) return;
  // While time stands still the pushes would pile up and fling the bike on resume.
  if (eng::Time::timeScale() == 0) return;
  StartCoroutine(EndBlastAfter(1));
  Push(obj.Get(), {-200, 400, 0});
  frontWheel = eng::Handle<GameObject>(GameObject::Find("front wheel"));
  rearWheel = eng::Handle<GameObject>(GameObject::Find("rear wheel"));
  Push(frontWheel.Get(), {-30, 50, 0});
  Push(rearWheel.Get(), {-10, 10, 0});
}

/*
 * Acts when the collider named "coll_front_wheel" enters. The tag picks at most one action, a
 * camera view or the booster; the name is tested separately afterwards, so one trigger can do
 * both. The camera, bike and sound manager are reached through shared handles, and a missing one
 * only drops its own part.
 */
#include "game/ride/Checkcamtrigger.h"

#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/core/SoundManager.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"

ENG_CLASS(Checkcamtrigger, eng::MonoBehaviour)
ENG_FIELD(orginalName)
ENG_END()

void Checkcamtrigger::Start() {
  if (eng::Renderer* r = GetComponent<eng::Renderer>()) r->SetEnabled(false);
}

void Checkcamtrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->name != "coll_front_wheel") return;
  // Tags are compared as text: a level may use these tags before the project lists them.
  const std::string& tag = gameObject()->tag;
  SmoothFollowCs* cam = SmoothFollowCs::mee.Get();
  if (tag == "Longview" || tag == "Longview2" || tag == "Longview3") {
    if (cam) {
      // All three flags are written together, so entering one long view leaves the others:
      // "Longview2" gives false, true, false.
      cam->Islongview = tag == "Longview";
      cam->Islongview2 = tag == "Longview2";
      cam->Islongview3 = tag == "Longview3";
    }
  } else if (tag == "Normalview") {
    if (cam) cam->Islongview = cam->Islongview2 = cam->Islongview3 = false;
  } else if (tag == "Booster") {
    if (RBike* bike = RBike::obj.Get()) bike->SetBoosterForce();
  }

  orginalName = gameObject()->name;
  // Position 0 makes this a prefix test: "Fire_trigger3" matches and looks for "Fire_trigger3a".
  if (orginalName.rfind("Fire_trigger", 0) == 0) {
    if (eng::GameObject* partner = eng::GameObject::Find(orginalName + "a")) {
      if (auto* fire = partner->GetComponent<eng::ParticleSystem>())
        fire->Play();
      else
        eng::Log::Warning("\"" + partner->name + "\" has no particle system to play", this);
    }
    if (SoundManager* sound = SoundManager::obj.Get()) sound->PlaySource2Clip(8, 0);
  }
}

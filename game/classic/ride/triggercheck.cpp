/*
 * Sorts the bike's contacts with track triggers by tag and then, separately, by name. Start sets
 * the time scale to 1; the "Trigger" and "Finish" branches set it again, at once outside
 * "LEVEL_USERS" and once more after a delay. Progress goes into statics that other classes share:
 * the save position and the Leveltarget flags.
 */
#include "game/classic/ride/triggercheck.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"

using eng::GameObject;

ENG_CLASS(triggercheck, eng::MonoBehaviour)
ENG_METHOD(Gotolevel1)
ENG_END()

namespace {

bool InUserLevels() { return eng::SceneManager::GetActiveScene().name == "LEVEL_USERS"; }

}  // namespace

void triggercheck::Start() { eng::Time::SetTimeScale(1); }

void triggercheck::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  GameObject* g = other->gameObject();
  Contact(g->name, g->tag, g->transform()->position());
}

eng::Coroutine triggercheck::NormalTimeAfter(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  eng::Time::SetTimeScale(1);
}

void triggercheck::Contact(const std::string& name, const std::string& tag, const eng::Vector3& position) {
  if (tag == "Trigger") {
    if (!InUserLevels()) eng::Time::SetTimeScale(1);
    StartCoroutine(NormalTimeAfter(2));
  } else if (tag == "Longtrigger") {
    eng::Log::Info("troggered ppmg", this);
  } else if (tag == "Finish" && !Motorcycle_Controller::crash) {
    if (GameObject* body = GameObject::Find("body trigger"))
      if (auto* box = body->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    if (!InUserLevels()) eng::Time::SetTimeScale(1);
    StartCoroutine(NormalTimeAfter(5));
  } else if (tag == "Savepoint1") {
    // This is the trigger object's own position, not the bike's. It is written through a reference
    // to ClassicLevelSession::savepos, where zero means no save point.
    savepos = position;
  } else if (tag == "Helpfinish") {
    // The one-second wait outlasts the fade below, which ends after 0.01 + 0.5 = 0.51 seconds. The
    // method is named by a string, so a rename must change it here too.
    Invoke("Gotolevel1", 1);
    Leveltarget::isreset = true;
    if (GameObject* a = GameObject::Find("Alpha"))
      eng::Tween::FadeTo(a, eng::Args{{"alpha", 1}, {"time", 0.5}, {"delay", 0.01}, {"easetype", "easeInExpo"}});
    if (GameObject* c = GameObject::Find("Controls")) c->transform()->SetPosition({10, 0, 0});
  }
  // Not part of the tag chain: an object named "Boost" is handled whatever its tag.
  if (name == "Boost") {
    Leveltarget::isboost = true;
    for (const char* arrow : {"Accelhelp", "Brakehelp", "Lefthelp", "Righthelp"})
      if (GameObject* g = GameObject::Find(arrow))
        eng::Tween::MoveTo(g, eng::Args{{"y", -1.5}, {"time", 0.5}, {"delay", 0.5}, {"easeType", "easeInExpo"}});
  }
}

void triggercheck::Gotolevel1() {
  eng::SceneManager::LoadScene("LEVEL1");
  // Drops calls still pending from repeated "Helpfinish" contacts, each of which schedules one.
  CancelInvoke("Gotolevel1");
}

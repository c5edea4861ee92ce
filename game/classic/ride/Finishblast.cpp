/*
 * A crossing of the line starts the ending on several timers at once: the Fireworks coroutine and
 * two delayed calls by name. In LevelEditor and LEVEL_USERS the coroutine stops after the
 * fireworks and lvlcomplete ends the level through BodyTriggerCs. In other scenes lvlcomplete does
 * no more than log, and the coroutine loads the completion scene.
 */
#include "game/classic/ride/Finishblast.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/collider.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicMenuSession.h"

using eng::GameObject;

ENG_CLASS(Finishblast, eng::MonoBehaviour)
ENG_FIELD(blastobj)
ENG_FIELD(blastobj2)
ENG_FIELD(Targetobject)
ENG_METHOD(lvlcomplete)
ENG_METHOD(Stoprecording)
ENG_END()

namespace {

std::string ActiveSceneName() { return eng::SceneManager::GetActiveScene().name; }

}  // namespace

void Finishblast::Start() {
  Targetobject = eng::Handle<GameObject>(GameObject::Find("Leveltarget"));
  isfinished = false;
}

void Finishblast::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->tag == "Frontwheel") Cross();
}

void Finishblast::Cross() {
  // `crash` is cleared by the crash set-up in the frame it is raised, so the wreck's `crashed`
  // decides too: a bike that has crashed does not finish.
  if (Motorcycle_Controller::crash || Motorcycle_Controller::crashed) return;
  eng::Log::Info("TriggerChecking", this);
  isfinished = true;
  // At x 10 the touch buttons lie far outside the view, while the object itself stays active and
  // can still be found by name.
  if (GameObject* c = GameObject::Find("Controls")) c->transform()->SetPosition({10, 0, 0});
  StartCoroutine(Fireworks());
  // Sent by name to Leveltarget::Changeclip, so a rename there must be made here too.
  if (GameObject* target = Targetobject.Get()) target->SendMessage("Changeclip");
  Invoke("lvlcomplete", 3);
  Invoke("Stoprecording", 2.6f);
}

void Finishblast::Volley(eng::Transform* markers) {
  if (!markers) return;
  auto prefab = eng::Resources::Load<eng::Prefab>("FireworksEffect");
  if (!prefab) return;
  for (int i = 0; i < markers->childCount(); ++i) {
    eng::Transform* m = markers->GetChild(i);
    if (GameObject* fx = eng::Instantiate(prefab, m->position(), m->rotation())) Destroy(fx, 2);
  }
}

// Counted from the crossing, the volleys go off at 0.5 and 1.25 seconds and the scene loads at
// 4.25, which leaves room for lvlcomplete at 3 seconds.
eng::Coroutine Finishblast::Fireworks() {
  co_await eng::WaitForSeconds(0.5f);
  Volley(blastobj.Get());
  co_await eng::WaitForSeconds(0.75f);
  Volley(blastobj2.Get());
  co_await eng::WaitForSeconds(3);
  const std::string scene = ActiveSceneName();
  if (scene == "LEVEL_USERS" || scene == "LevelEditor") co_return;
  eng::SceneManager::LoadScene(ClassicMenuSession::Levelnumber == 13 ? "Gamewin" : "NewLevelComplete");
}

void Finishblast::lvlcomplete() {
  eng::Log::Info(std::string(ClassicMenuSession::Isdialymode ? "True" : "False") + " finish blast is dailymode", this);
  BodyTriggerCs* body = BodyTriggerCs::mee.Get();
  const std::string scene = ActiveSceneName();
  if (scene == "LevelEditor") {
    if (body) body->Levelcomplete();
  } else if (scene == "LEVEL_USERS" && body) {
    if (ClassicMenuSession::Isdialymode)
      body->Dailymodecompleted();
    else
      body->Downloadedlevel();
  }
}

void Finishblast::Stoprecording() {}

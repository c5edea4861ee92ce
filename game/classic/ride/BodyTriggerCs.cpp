/*
 * Judges what the rider's body touches and runs the ending that follows. OnTriggerEnter hands a
 * collider's name and tag to Contact, which tests for level end, then finish, then crash, so the
 * order of its checks decides what a contact means. A level end schedules one of three methods by
 * name, 3 seconds ahead. Results go into static flags that other classes own, such as
 * Motorcycle_Controller::crash. Update serves only the tutorial's button that opens the level
 * editor.
 */
#include "game/classic/ride/BodyTriggerCs.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Crashsetup.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/loading.h"
#include "game/ride/GameController.h"
#include "game/ride/SmoothFollowCs.h"

using eng::GameObject;

ENG_CLASS(BodyTriggerCs, eng::MonoBehaviour)
ENG_METHOD(Levelcomplete)
ENG_METHOD(Dailymodecompleted)
ENG_METHOD(Downloadedlevel)
ENG_END()

namespace {

std::string ActiveSceneName() { return eng::SceneManager::GetActiveScene().name; }

// Only the textures of the direct children are switched; the objects themselves stay active.
void SetControlTextures(bool on) {
  GameObject* controls = GameObject::Find("Controls");
  if (!controls) return;
  eng::Transform* t = controls->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* tex = t->GetChild(i)->GetComponent<eng::GuiTexture>()) tex->SetEnabled(on);
}

}  // namespace

void BodyTriggerCs::Start() {
  // These two are static and outlast a scene load, so a new rider has to clear them.
  Islevelcompleted = false;
  finish = false;
  mee = eng::Handle<BodyTriggerCs>(this);
}

void BodyTriggerCs::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  GameObject* g = other->gameObject();
  Contact(g->name, g->tag);
}

void BodyTriggerCs::Contact(const std::string& name, const std::string& tag) {
  eng::Log::Info(name + "  +++ lvl complete??", this);
  if (name == "LevelComplete_End" || name == "LevelComplete_End1") {
    Islevelcompleted = true;
    GameController::isLevelCompleted = true;
    if (ActiveSceneName() != "LEVEL_USERS") {
      eng::Log::Info("LevelCompleted", this);
      // This also keeps contacts during the 3-second wait from counting as a crash, through the
      // check further down.
      EditorlevelComplete = true;
      Invoke("Levelcomplete", 3);
    } else {
      UserCreatedLevelComple = true;
      // Daily mode leaves for another scene, while a downloaded level shows its panel in the
      // present one.
      Invoke(ClassicMenuSession::Isdialymode ? "Dailymodecompleted" : "Downloadedlevel", 3);
    }
  }
  // A rider who has already crashed can't finish. The return keeps the finish contact itself from
  // being taken for a crash.
  if (tag == "Finish" && !Motorcycle_Controller::crash) {
    finish = true;
    GameController::isLevelCompleted = true;
    Motorcycle_Controller::isControllable = false;
    return;
  }
  // While crash stays set, later contacts stop here, so a fall that touches five colliders adds 1
  // to the count, not 5.
  if (Motorcycle_Controller::crash || EditorlevelComplete) return;
  // Anything not listed by tag here or by name below counts as a crash, so a new kind of pickup
  // needs an entry.
  if (tag == "Coin" || tag == "Inventory" || tag == "Savepoint1") return;
  if (name == "Head001" || name == "Spine003" || name == "LeftArm001" || name == "RightArm001" || name == "Savepoint1")
    return;
  Motorcycle_Controller::crash = true;
  Leveltarget::count += 1;
  eng::Log::Info("Now Crash :: " + name, this);
}

void BodyTriggerCs::Update() {
  if (!eng::Input::GetMouseButtonDown(0) || ActiveSceneName() != "TutorialScene") return;
  GameObject* yes = GameObject::Find("createlvlyes");
  if (!yes) return;
  auto* tex = yes->GetComponent<eng::GuiTexture>();
  if (!tex || !tex->HitTest(eng::Input::mousePosition())) return;
  // Both flags are static: left set, EditorlevelComplete would stop Contact from raising a crash
  // in the next ride, and inTutorialMoode would bring up the tutorial's ending there.
  ClassicLevelSession::inTutorialMoode = false;
  EditorlevelComplete = false;
  loading::levelname = "LevelEditor";
  eng::SceneManager::LoadScene("Loading");
}

void BodyTriggerCs::Levelcomplete() {
  eng::Log::Info(std::string("tut completed 111  ") + (ClassicLevelSession::inTutorialMoode ? "True" : "False"), this);
  if (ClassicLevelSession::inTutorialMoode) {
    // The timing is copied for each tween, so one tween's target doesn't reach the next.
    const eng::Args ease{{"time", 1}, {"delay", 0.5}, {"easetype", "easeOutExpo"}};
    if (GameObject* g = GameObject::Find("tutorcompleteimage")) {
      eng::Args a = ease;
      a.Set("y", 0.352613);
      eng::Tween::MoveTo(g, a);
    }
    if (GameObject* g = GameObject::Find("createlvlyes")) {
      eng::Args a = ease;
      a.Set("y", 0.26);
      eng::Tween::MoveTo(g, a);
    }
    if (GameObject* g = GameObject::Find("createAlpha")) {
      eng::Args a = ease;
      a.Set("alpha", 0.3);
      eng::Tween::FadeTo(g, a);
    }
    return;
  }
  SetControlTextures(false);
}

void BodyTriggerCs::Dailymodecompleted() { eng::SceneManager::LoadScene("Userlevelcomplete"); }

void BodyTriggerCs::Downloadedlevel() {
  eng::Log::Info("BodyTrigger Downloadedlevel existing complete", this);
  if (Crashsetup* setup = Crashsetup::mee.Get())
    if (GameObject* panel = setup->NewlevelCompletesetup.Get()) panel->SetActive(true);
  if (GameObject* cam = GameObject::Find("Main Camera")) {
    // A follower left enabled could move the camera away from the origin again.
    if (auto* follow = cam->GetComponent<SmoothFollowCs>()) follow->SetEnabled(false);
    cam->transform()->SetPosition({0, 0, 0});
  }
  SetControlTextures(false);
}

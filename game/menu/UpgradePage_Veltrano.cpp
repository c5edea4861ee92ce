/*
 * Stages the showroom around the catalogue and starts the level from it. Open takes the main
 * camera from its animator, places camera and bike and lets the catalogue show its item; from then
 * on the catalogue calls back into moveCamTo, SetBikesRotation and AnimateBikeObject. Those start
 * tweens and delayed calls on the shared camera and bike, so each stops the tween before it, and
 * Close ends them all before it puts the scene back. GotoLevel asks the catalogue first and loads
 * only when the shown item was already unlocked.
 */
#include "game/menu/UpgradePage_Veltrano.h"

#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/MenuSession.h"
#include "game/core/PageEntry.h"
#include "game/core/ServicesHub.h"
#include "game/core/loading.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/Menu_Veltrano.h"
#include "game/menu/ObjectOrbitRotator.h"
#include "game/menu/UpgradeController_QX.h"
#include "game/ride/LevelsManager.h"

using eng::Args;
using eng::Log;
using eng::Tween;
using eng::Vector3;

ENG_CLASS(UpgradePage_Veltrano, eng::MonoBehaviour)
ENG_FIELD(lvlSelctionScript)
ENG_FIELD(menuScriptRef)
ENG_FIELD(upgradeCtrScriptRef)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(upgradeCamPos)
ENG_FIELD(trouserCamPos)
ENG_FIELD(pantCamPos)
ENG_FIELD(helmetPos)
ENG_FIELD(bikeObjectRef)
ENG_FIELD(set1)
ENG_FIELD(set2)
ENG_FIELD(set3)
ENG_FIELD(bikeUpgradeEffect)
ENG_FIELD(val)
ENG_FIELD(_gLoadingPage)
ENG_FIELD(targPos)
ENG_FIELD(targRotation)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenLvlSelection)
ENG_METHOD(GotoLevel)
ENG_METHOD(GotoLvlFromWC)
ENG_METHOD(moveCamTo)
ENG_METHOD(SetBikesRotation)
ENG_METHOD(AnimateBikeObject)
ENG_METHOD(completeAnim)
ENG_METHOD(hidebikeEffect)
ENG_END()

namespace {
void Switch(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}

eng::GameObject* MainCamera() {
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->gameObject() : nullptr;
}

void SetCameraAnimator(eng::GameObject* camera, bool on) {
  if (!camera) return;
  if (auto* animator = camera->GetComponent<eng::Animator>()) animator->SetEnabled(on);
}

// Changes the height alone and keeps x and z. Unlike the helpers around it, it needs a non-null
// object.
void SetLocalY(eng::GameObject* g, float y) {
  Vector3 p = g->transform()->localPosition();
  p.y = y;
  g->transform()->SetLocalPosition(p);
}

void SetRotator(eng::GameObject* bike, bool on) {
  if (!bike) return;
  if (auto* rotator = bike->GetComponent<ObjectOrbitRotator>()) rotator->SetEnabled(on);
}
}  // namespace

void UpgradePage_Veltrano::Awake() {
  // Stored before the page switches itself off, so the instance can be reached while the page is
  // hidden.
  instance = this;
  gameObject()->SetActive(false);
}

void UpgradePage_Veltrano::OnEnable() {
  // The empty braces stand for the third object group, which this page does not have.
  PlayPageEntry(PageEntry::Upgrade, objectsType1, objectsType2, {}, val, 0);
  ++bikeUpgradeVisits;
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(ServicesHub::PageType::Upgrade, 1, 0);
}

void UpgradePage_Veltrano::Open() {
  gameObject()->SetActive(true);
  if (Menu_Veltrano* menu = menuScriptRef.Get()) Switch(menu->menuSet, true);
  eng::GameObject* camera = MainCamera();
  if (!camera) Log::Warning("upgrade page: the scene has no main camera to move", this);
  // Switched off before the pose is set, because a running animator could write its own pose over
  // it.
  SetCameraAnimator(camera, false);
  if (camera && upgradeCamPos) {
    camera->transform()->SetPosition(upgradeCamPos->position());
    camera->transform()->SetRotation(upgradeCamPos->rotation());
  }
  if (eng::GameObject* bike = bikeObjectRef.Get()) {
    SetRotator(bike, true);
    SetLocalY(bike, kShowHeight);
  }
  Switch(set1, false);
  Switch(set2, true);
  Switch(set3, true);
  // Comes last because showing the item starts the bike's turn and the effect, which need the bike
  // and the sets in place.
  if (UpgradeController_QX* catalogue = upgradeCtrScriptRef.Get()) catalogue->ShowCurrentCategoryItem();
}

void UpgradePage_Veltrano::Close() {
  gameObject()->SetActive(false);
  if (Menu_Veltrano* menu = menuScriptRef.Get()) Switch(menu->menuSet, false);
  // Nothing started on this page may go on moving the bike, the camera or the effect.
  CancelInvoke("completeAnim");
  // With the delayed hide cancelled nothing else would switch the effect off, so the next line
  // does it.
  CancelInvoke("hidebikeEffect");
  Switch(bikeUpgradeEffect, false);
  eng::GameObject* camera = MainCamera();
  if (camera) {
    // Stopped before the pose is reset; a tween still running would drag the camera away again.
    Tween::Stop(camera);
    SetCameraAnimator(camera, true);
    camera->transform()->SetPosition(Vector3(0, 2, 0));
    camera->transform()->SetRotation(eng::Quaternion::identity());
  }
  if (eng::GameObject* bike = bikeObjectRef.Get()) {
    Tween::Stop(bike);
    SetRotator(bike, false);
    SetLocalY(bike, kRestHeight);
    bike->transform()->SetRotation(eng::Quaternion::identity());
  }
  // The exact reverse of the three switches in Open.
  Switch(set1, true);
  Switch(set2, false);
  Switch(set3, false);
}

void UpgradePage_Veltrano::OpenLvlSelection() {
  Close();
  if (LevelSelection_Veltrano* levels = lvlSelctionScript.Get())
    levels->Open();
  else
    Log::Warning("upgrade page: no level-selection page to go back to", this);
}

void UpgradePage_Veltrano::GotoLevel() {
  if (MenuSession::IsMultiPlayer) return;
  UpgradeController_QX* catalogue = upgradeCtrScriptRef.Get();
  if (!catalogue) {
    Log::Warning("upgrade page: no catalogue to ask whether the item is unlocked; the level does not start", this);
    return;
  }
  // This call can spend coins: a locked item is bought if the balance allows, and the press ends
  // here either way.
  if (catalogue->isItemLocked()) return;
  // The level numbers differ by one: selected level 1 loads as 0. It is set before the load begins
  // so that the new scene finds it.
  LevelsManager::levelToLoad = MenuSession::SelectedLevel - 1;
  Switch(_gLoadingPage, true);
  loading::LoadTheLevel("Game_Main");
}

void UpgradePage_Veltrano::GotoLvlFromWC() {
  // Starts the selected level without the multiplayer test, the lock test or the loading page that
  // GotoLevel uses.
  LevelsManager::levelToLoad = MenuSession::SelectedLevel - 1;
  loading::LoadTheLevel("Game_Main");
}

void UpgradePage_Veltrano::moveCamTo(int i) {
  // Categories 1 to 3 have a pose of their own; every other number, 0 and 4 included, takes the
  // general one.
  eng::Transform* pose = i == 3   ? pantCamPos.Get()
                         : i == 2 ? helmetPos.Get()
                         : i == 1 ? trouserCamPos.Get()
                                  : upgradeCamPos.Get();
  if (!pose) {
    Log::Warning("upgrade page: no camera pose for category " + std::to_string(i), this);
    // The bike still turns to the front and the effect still plays; only the camera stays where it
    // is.
    SetBikesRotation();
    return;
  }
  targPos = pose->position();
  targRotation = pose->eulerAngles();
  SetBikesRotation();
  eng::GameObject* camera = MainCamera();
  if (!camera) return;
  // Ends the move of an earlier category change, so two quick changes do not pull the camera both
  // ways.
  Tween::Stop(camera);
  Tween::MoveTo(camera, Args{{"position", targPos}, {"time", 1}});
  Tween::RotateTo(camera, Args{{"rotation", targRotation}, {"time", 1}});
}

void UpgradePage_Veltrano::SetBikesRotation() {
  if (eng::GameObject* bike = bikeObjectRef.Get()) {
    // Also ends a drop begun by AnimateBikeObject: during a next or previous step chooseItem gets
    // here about one second in.
    Tween::Stop(bike);
    Tween::RotateTo(bike, Args{{"rotation", Vector3(0, 0, 0)}, {"time", 1}});
  }
  Switch(bikeUpgradeEffect, true);
  Invoke("hidebikeEffect", 1);
}

void UpgradePage_Veltrano::hidebikeEffect() {
  Switch(bikeUpgradeEffect, false);
  // Clears further hides still waiting from repeated calls, so that an old one cannot cut a later
  // effect short.
  CancelInvoke("hidebikeEffect");
}

void UpgradePage_Veltrano::AnimateBikeObject() {
  Log::Info(" bef Complete", this);
  eng::GameObject* bike = bikeObjectRef.Get();
  if (!bike) return;
  Tween::Stop(bike);
  // The target is taken from the present height after the stop, five units lower in local space.
  Tween::MoveTo(bike, Args{{"y", bike->transform()->localPosition().y - 5},
                           {"time", 1},
                           {"islocal", true},
                           {"easetype", eng::EaseType::easeInOutBack}});
  Tween::RotateBy(bike, Args{{"y", 0.6f}, {"time", 1.5f}});
  // Fires just after the one-second drop. The turn is set for 1.5 s, so completeAnim cuts off
  // whatever is left of it.
  Invoke("completeAnim", 1.1f);
}

void UpgradePage_Veltrano::completeAnim() {
  Log::Info(" on Complete", this);
  eng::GameObject* bike = bikeObjectRef.Get();
  if (!bike) return;
  Tween::Stop(bike);
  // Returns to the fixed show height rather than adding five units, so an interrupted drop leaves
  // no lasting offset.
  Tween::MoveTo(bike,
                Args{{"y", kShowHeight}, {"time", 0.5f}, {"easetype", eng::EaseType::easeOutBack}, {"islocal", true}});
  Tween::RotateTo(bike, Args{{"rotation", Vector3(0, 0, 0)}, {"time", 1}, {"easetype", eng::EaseType::easeOutBack}});
}

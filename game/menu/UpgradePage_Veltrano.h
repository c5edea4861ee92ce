#pragma once
// The upgrade page: the last menu page before a level. It shows the chosen bike with its rider in
// the 3D showroom, moves the scene's main camera to the view of each catalogue category, animates
// the bike when an item is chosen, and starts the selected level once the shown item is unlocked.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

class LevelSelection_Veltrano;
class Menu_Veltrano;
class UpgradeController_QX;

class UpgradePage_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(UpgradePage_Veltrano)
 public:
  eng::Handle<LevelSelection_Veltrano> lvlSelctionScript;
  eng::Handle<Menu_Veltrano> menuScriptRef;  // its menuSet is shown with this page
  eng::Handle<UpgradeController_QX> upgradeCtrScriptRef;
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2;  // entry animation groups
  // Camera poses: bike and pack, jersey, pants, helmet.
  eng::Handle<eng::Transform> upgradeCamPos, trouserCamPos, pantCamPos, helmetPos;
  eng::Handle<eng::GameObject> bikeObjectRef;  // "BIKE OBJECT", carrying ObjectOrbitRotator
  eng::Handle<eng::GameObject> set1, set2, set3;
  eng::Handle<eng::GameObject> bikeUpgradeEffect;
  float val = 150;
  static inline int bikeUpgradeVisits = 0;  // not read
  static inline eng::Handle<UpgradePage_Veltrano> instance;
  eng::Handle<eng::GameObject> _gLoadingPage;
  eng::Vector3 targPos, targRotation;

  void Awake() override;
  void OnEnable() override;

  void Open();
  void Close();
  void OpenLvlSelection();
  void GotoLevel();
  void GotoLvlFromWC();
  void moveCamTo(int i);
  void SetBikesRotation();
  void AnimateBikeObject();
  void completeAnim();
  void hidebikeEffect();

  // The bike's local height on this page and on the others.
  static constexpr float kShowHeight = 0.8f;
  static constexpr float kRestHeight = 0.07f;
};

#pragma once
// One level tile of the row: grows when it comes to rest at the focus point, which makes its
// level the selected one, and is drawn faint while locked.
#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

class SliderControllerNew;
class LevelButtonsCreator_QX;

class LevelSObject : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelSObject)
 public:
  eng::Handle<eng::Transform> objToCheck;  // the focus point of the row
  eng::Handle<eng::Transform> selected;    // not read
  eng::Handle<eng::TextMesh> lvlNumber;    // the tile's level as decimal text
  int _iLevelNum = 0;
  eng::Handle<eng::SpriteRenderer> skin;
  eng::Handle<SliderControllerNew> sliderControlerRef;  // not read
  eng::Handle<LevelButtonsCreator_QX> levelsBtnCreatorRef;
  int isLock = 0;  // 1 locked, 0 unlocked
  eng::Vector3 orgPos;
  eng::Handle<eng::GameObject> _gBtnSel;  // shown while unlocked
  // Set 0.5 s after the tile's first frame and after every build of the row; until then the
  // tile neither takes focus nor taps.
  bool canCheck = false;
  eng::Color col1, col2;

  void Start() override;
  void LateUpdate() override;

  void UpdateSprite();
  // Distance from the tile to the focus point, rounded to the nearest integer.
  int checkFocusedBtn() const;
  // Clears canCheck and sets it again 0.5 s later.
  void Rearm();
  void ActiveChecking();
  // The level written on the tile, or 0 when the text holds none.
  int LevelOnTile() const;
};

/*
 * Scales a level tile by its distance to the focus point and publishes the level of the tile in
 * focus through MenuSession::SelectedLevel, which the level-selection page reads. Focus work waits
 * until canCheck is set, while the lock colour and the marker are refreshed in every LateUpdate.
 */
#include "game/menu/LevelSObject.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/MenuSession.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/SliderControllerNew.h"

using eng::Log;

ENG_CLASS(LevelSObject, eng::MonoBehaviour)
ENG_FIELD(objToCheck)
ENG_FIELD(selected)
ENG_FIELD(lvlNumber)
ENG_FIELD(_iLevelNum)
ENG_FIELD(skin)
ENG_FIELD(sliderControlerRef)
ENG_FIELD(levelsBtnCreatorRef)
ENG_FIELD(isLock)
ENG_FIELD(_gBtnSel)
ENG_FIELD(canCheck)
ENG_METHOD(UpdateSprite)
ENG_METHOD(ActiveChecking)
ENG_END()

namespace {
constexpr float kFocusDistance = 3;
constexpr float kArmDelay = 0.5f;
}  // namespace

void LevelSObject::Start() {
  orgPos = transform()->localPosition();
  Rearm();
  UpdateSprite();
  if (eng::SpriteRenderer* s = skin.Get()) {
    col1 = s->color;
    col1.a = 1;
    col2 = s->color;
    col2.a = 0.3f;
  }
}

void LevelSObject::Rearm() {
  canCheck = false;
  // Drops a call still pending from an earlier Rearm, which would otherwise arm the tile before
  // the full delay has passed.
  CancelInvoke("ActiveChecking");
  Invoke("ActiveChecking", kArmDelay);
}

void LevelSObject::ActiveChecking() { canCheck = true; }

int LevelSObject::LevelOnTile() const {
  eng::TextMesh* t = lvlNumber.Get();
  if (!t) return 0;
  int n = 0;
  const std::string& s = t->text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text has to be a number: "12" gives 12, while "12a" and an empty text give 0.
  return ec == std::errc() && end == s.data() + s.size() ? n : 0;
}

int LevelSObject::checkFocusedBtn() const {
  eng::Transform* focus = objToCheck.Get();
  // Without a focus point the tile counts as far away, so it never makes its level the selected
  // one.
  if (!focus) return 1 << 20;
  return static_cast<int>(std::lround((transform()->position() - focus->position()).magnitude()));
}

void LevelSObject::UpdateSprite() {
  LevelButtonsCreator_QX* row = levelsBtnCreatorRef.Get();
  int index = LevelOnTile() - 1;
  if (!row || index < 0 || index >= static_cast<int>(row->_sprits.size())) {
    Log::Info("level tile: no tile picture for level " + std::to_string(index + 1) + "; the picture stays", this);
    return;
  }
  if (eng::SpriteRenderer* s = skin.Get()) s->sprite = row->_sprits[static_cast<size_t>(index)];
}

void LevelSObject::LateUpdate() {
  if (canCheck) {
    // The distance is already rounded, so focus reaches to just under 3.5 units: 3.4 becomes 3 and
    // the tile grows, 3.6 becomes 4 and it shrinks.
    if (checkFocusedBtn() > kFocusDistance) {
      eng::Tween::ScaleTo(gameObject(), eng::Args{{"scale", eng::Vector3(1, 1, 1)}, {"time", 0.5}});
    } else {
      eng::Tween::ScaleTo(gameObject(), eng::Args{{"scale", eng::Vector3(1.5f, 1.5f, 1.5f)}, {"time", 0.5}});
      _iLevelNum = LevelOnTile();
      MenuSession::SelectedLevel = _iLevelNum;
    }
  }
  bool locked = isLock == 1;
  if (eng::SpriteRenderer* s = skin.Get()) s->color = locked ? col2 : col1;
  if (eng::GameObject* marker = _gBtnSel.Get()) marker->SetActive(!locked);
}

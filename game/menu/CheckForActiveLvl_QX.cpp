#include "game/menu/CheckForActiveLvl_QX.h"

#include "game/core/MenuSession.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/LevelSObject.h"

ENG_CLASS(CheckForActiveLvl_QX, eng::MonoBehaviour)
ENG_FIELD(lvlBtnCreatorRef)
ENG_FIELD(btn)
ENG_METHOD(chkForActLvls)
ENG_END()

void CheckForActiveLvl_QX::OnEnable() {
  // Until the first check the selected level may still be the one of an earlier opening.
  if (eng::Button* b = btn.Get()) b->interactable = false;
  InvokeRepeating("chkForActLvls", 1, 0.5f);
}

void CheckForActiveLvl_QX::OnDisable() { CancelInvoke("chkForActLvls"); }

void CheckForActiveLvl_QX::chkForActLvls() {
  LevelButtonsCreator_QX* row = lvlBtnCreatorRef.Get();
  LevelSObject* tile = row ? row->TileOfLevel(MenuSession::SelectedLevel) : nullptr;
  if (!tile) return;  // no such level in the row: the button stays as it is
  if (eng::Button* b = btn.Get()) b->interactable = tile->isLock == 0;
}

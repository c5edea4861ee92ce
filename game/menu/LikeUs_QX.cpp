/*
 * Shows and hides the page by switching its own object, so each opening runs the entry animation
 * through OnEnable.
 */
#include "game/menu/LikeUs_QX.h"

#include "game/core/PageEntry.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menu/Menu_Veltrano.h"

ENG_CLASS(LikeUs_QX, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenMenu)
ENG_METHOD(LikeUs)
ENG_END()

// The like-us and login pages share the daily bonus page's entry animation.
void LikeUs_QX::OnEnable() { PlayPageEntry(PageEntry::DailyBonus, objectsType1, objectsType2, objectsType3, val, 0); }

void LikeUs_QX::Open() { gameObject()->SetActive(true); }

void LikeUs_QX::Close() { gameObject()->SetActive(false); }

// Hides this page first, then shows the main page without an entry delay.
void LikeUs_QX::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}

// Stores the flag only; the page stays open.
void LikeUs_QX::LikeUs() { PlayerPrefManager::setIntVal(PlayerPrefManager::liked, 1); }

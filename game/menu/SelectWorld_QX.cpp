/*
 * Switches the world page on and off and hands the pressed world on through shared menu state.
 * Activating the object runs OnEnable, which plays the entry animation; both ways out close this
 * page before the next one opens.
 */
#include "game/menu/SelectWorld_QX.h"

#include "game/core/PageEntry.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/Menu_Veltrano.h"

ENG_CLASS(SelectWorld_QX, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(lvlSelection)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenLevelSelection)
ENG_METHOD(OpenMenu)
ENG_END()

void SelectWorld_QX::OnEnable() {
  // The flag is shared: the upgrade page's GotoLevel returns at once while it is true, so this
  // path must clear it.
  MenuSession::IsMultiPlayer = false;
  PlayPageEntry(PageEntry::WorldSelection, objectsType1, objectsType2, objectsType3, val, 0);
}

void SelectWorld_QX::Open() { gameObject()->SetActive(true); }

void SelectWorld_QX::Close() { gameObject()->SetActive(false); }

void SelectWorld_QX::OpenLevelSelection(int woldNumber) {
  MenuSession::IsMultiPlayer = false;
  Close();
  // Set before the level selection opens: its tile builder and title read it when switched on.
  selectedWorld = woldNumber;
  if (LevelSelection_Veltrano* page = lvlSelection.Get()) page->Open();
}

void SelectWorld_QX::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}

/*
 * Switches the settings page on and off. The entry animation hangs on OnEnable rather than on
 * Open, so it plays on activation whoever causes it, and OpenMenu closes this page before the main
 * page opens.
 */
#include "game/menu/Settings_Veltrano.h"

#include "game/core/PageEntry.h"
#include "game/menu/Menu_Veltrano.h"

ENG_CLASS(Settings_Veltrano, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenMenu)
ENG_END()

void Settings_Veltrano::OnEnable() {
  PlayPageEntry(PageEntry::Settings, objectsType1, objectsType2, objectsType3, val, 0);
}

void Settings_Veltrano::Open() { gameObject()->SetActive(true); }

void Settings_Veltrano::Close() { gameObject()->SetActive(false); }

void Settings_Veltrano::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}

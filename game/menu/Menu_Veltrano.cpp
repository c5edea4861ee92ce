#include "game/menu/Menu_Veltrano.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/screen.h"
#include "game/core/PageEntry.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/PageCall.h"
#include "game/menu/SelectWorld_QX.h"

ENG_CLASS(Menu_Veltrano, eng::MonoBehaviour)
ENG_FIELD(lvlSelection)
ENG_FIELD(settingsRef)
ENG_FIELD(selectWorldRef)
ENG_FIELD(loginScriptRef)
ENG_FIELD(menuSet)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(objectsType4)
ENG_FIELD(signInBtn)
ENG_FIELD(gSignSkins)
ENG_FIELD(moveValue)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(OpenLevelSelection)
ENG_METHOD(OpenWorldSelection)
ENG_METHOD(OpenSettings)
ENG_METHOD(OpenLogInPop)
ENG_METHOD(GotoScene)
ENG_METHOD(OpenUserLevels)
ENG_METHOD(showAchivs)
ENG_METHOD(showLBs)
ENG_METHOD(MoreGames)
ENG_END()

void Menu_Veltrano::Awake() { instance = this; }

void Menu_Veltrano::Start() {
  moveValue = 0.2f * static_cast<float>(eng::Screen::height());
  signInFromLB = false;
  signInFromAch = false;
}

void Menu_Veltrano::Open(float delay) {
  gameObject()->SetActive(true);
  PlayPageEntry(PageEntry::MainPage, objectsType1, objectsType2, {}, moveValue, delay);
  if (eng::GameObject* set = menuSet.Get()) set->SetActive(true);
}

void Menu_Veltrano::Close() {
  if (eng::GameObject* set = menuSet.Get()) set->SetActive(false);
  gameObject()->SetActive(false);
  IsMultiPlayer = false;
}

void Menu_Veltrano::OpenLevelSelection() {
  Close();
  if (LevelSelection_Veltrano* page = lvlSelection.Get()) page->Open();
}

void Menu_Veltrano::OpenWorldSelection(bool isMultiPlayer) {
  Close();
  if (isMultiPlayer) return;  // no multiplayer page: nothing opens
  if (SelectWorld_QX* page = selectWorldRef.Get()) page->Open();
}

void Menu_Veltrano::OpenSettings() {
  Close();
  if (eng::Behaviour* page = settingsRef.Get()) CallPage(page, "Open");
}

void Menu_Veltrano::OpenLogInPop() {
  if (Menu_Veltrano* main = instance.Get()) main->Close();
  // The main page is closed either way, so the login page opens unless it is already open.
  eng::Behaviour* login = loginScriptRef.Get();
  if (!login) return;
  CallPage(login, login->gameObject()->activeInHierarchy() ? "Close" : "Open");
}

void Menu_Veltrano::GotoScene() {
  // The editor scene is not part of every build; the scene manager logs a name it does not know
  // and the page stays as it is.
  eng::SceneManager::LoadScene("LevelEditor");
}

void Menu_Veltrano::OpenUserLevels() { IsMultiPlayer = false; }

bool Menu_Veltrano::isMenuOpen() const { return gameObject()->activeInHierarchy(); }

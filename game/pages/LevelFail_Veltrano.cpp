/*
 * Shows the canvas fail page and leaves the level through the menu scene. Activating the object
 * runs OnEnable, which restores normal time, starts the entry animation, draws a caption and
 * reports `LFPage` to the hub. GoHome is the single exit: Replay closes the page, sets the menu's
 * start page and then goes through it.
 */
#include "game/pages/LevelFail_Veltrano.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/MenuSession.h"
#include "game/core/ServicesHub.h"
#include "game/core/loading.h"
#include "game/ride/GameController.h"

using eng::GameObject;
using PageType = ServicesHub::PageType;

ENG_CLASS(LevelFail_Veltrano, eng::MonoBehaviour)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(val)
ENG_FIELD(textToShow)
ENG_FIELD(failText)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(GoHome)
ENG_METHOD(Replay)
ENG_END()

void LevelFail_Veltrano::OnEnable() {
  eng::Time::SetTimeScale(1);
  PlayPageEntry(PageEntry::LevelFail, {&objectsType1, &objectsType2}, val, 0);
  if (failText.empty()) {
    eng::Log::Warning("no fail captions; the caption stays as it is", this);
  } else if (eng::Text* t = textToShow.Get()) {
    t->text = failText[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(failText.size())))];
  }
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::LFPage, MenuSession::SelectedLevel, 0);
}

void LevelFail_Veltrano::Open() { gameObject()->SetActive(true); }

void LevelFail_Veltrano::Close() {
  gameObject()->SetActive(false);
  eng::Time::SetTimeScale(1);
}

void LevelFail_Veltrano::GoHome() {
  loading::LoadTheLevel("MENU_VELTRANO");
  // This static count outlives the scene, so it is reset on the way out.
  GameController::totalFails = 0;
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::LF, MenuSession::SelectedLevel, 0);
}

void LevelFail_Veltrano::Replay() {
  Close();
  // Must be set before GoHome, because the menu it loads starts from this value.
  MenuSession::startwithPage = 1;
  GoHome();
}

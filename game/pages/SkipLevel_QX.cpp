#include "game/pages/SkipLevel_QX.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/pages/LevelComplte_Veltrano.h"
#include "game/pages/LevelFail_Veltrano.h"
#include "game/pages/Levelfail.h"
#include "game/ride/GameController.h"

using eng::GameObject;
using eng::Log;

ENG_CLASS(SkipLevel_QX, eng::MonoBehaviour)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(levelCompRef)
ENG_FIELD(_levelFailRef)
ENG_FIELD(levelFail_BMRef)
ENG_FIELD(gameControllerRef)
ENG_FIELD(coinsHave)
ENG_FIELD(coinsToSpend)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(SkipLevel)
ENG_METHOD(GoHome)
ENG_END()

void SkipLevel_QX::OnEnable() {
  eng::Time::SetTimeScale(1);
  PlayPageEntry(PageEntry::SkipLevel, {&objectsType1, &objectsType2}, val, 0);
  const int balance = StoreManager::GetCoins();
  if (eng::Text* t = coinsHave.Get()) t->text = std::to_string(balance);
  Log::Info("coinsHave" + std::to_string(balance));
}

void SkipLevel_QX::Open() { gameObject()->SetActive(true); }

void SkipLevel_QX::Close() {
  gameObject()->SetActive(false);
  if (Levelfail* fail = _levelFailRef.Get()) fail->gameObject()->SetActive(true);
  eng::Time::SetTimeScale(1);
}

void SkipLevel_QX::SkipLevel() {
  Log::Info("Befor skip" + std::to_string(StoreManager::GetCoins()));
  if (StoreManager::GetCoins() < coinsToSpend) return;
  StoreManager::DeductCoins(coinsToSpend);
  Close();
  if (GameController* gc = gameControllerRef.Get())
    gc->UnlockNextLevel();
  else
    Log::Warning("the skip pop-up has no game controller; nothing unlocked", this);
  if (LevelComplte_Veltrano* next = levelCompRef.Get())
    next->NextLevel();
  else
    Log::Warning("the skip pop-up has no level-complete page to go on with", this);
  Log::Info("After skip success " + std::to_string(StoreManager::GetCoins()));
}

void SkipLevel_QX::GoHome() { loading::LoadTheLevel("MENU_VELTRANO"); }

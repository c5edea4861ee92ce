/*
 * Runs the page shown after a finished level and the ways out of it. Open activates the object,
 * and OnEnable then does the work of a showing: it animates the element groups, schedules the
 * badge, settles a daily challenge and reports `LCPage` to the hub. Replay reloads the current
 * scene, while NextLevel lets the hub check for an unlock pop-up first and then leaves through
 * GoHome. Session values are passed between scenes in statics of MenuSession and GameController,
 * so they are set or reset here.
 */
#include "game/pages/LevelComplte_Veltrano.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/MenuSession.h"
#include "game/core/ServicesHub.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/ride/GameController.h"

using eng::GameObject;
using eng::Log;
using eng::Vector3;
using PageType = ServicesHub::PageType;

ENG_CLASS(LevelComplte_Veltrano, eng::MonoBehaviour)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(objectsType4)
ENG_FIELD(objectsType5)
ENG_FIELD(objectsType6)
ENG_FIELD(val)
ENG_FIELD(dailyChallangeObject)
ENG_FIELD(textToShow)
ENG_FIELD(BadgeNames)
ENG_FIELD(canShare)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(Replay)
ENG_METHOD(GoHome)
ENG_METHOD(NextLevel)
ENG_METHOD(InviteFriends)
ENG_METHOD(RetryLevelEditor)
ENG_METHOD(Shareit)
ENG_METHOD(Publish)
ENG_METHOD(Anim2)
ENG_END()

namespace {
constexpr int kDailyChallengeCoins = 1000;
constexpr size_t kDailyHiddenEntry = 2;  // of objectsType2: the cash line a daily challenge replaces
constexpr size_t kClearedTextEntry = 5;  // of objectsType2: its text is cleared on every showing

// The entry of `list`, or null with one log line when the page's list is too short for it.
GameObject* Entry(const std::vector<eng::Handle<GameObject>>& list, size_t i, const char* step,
                  const eng::Object* page) {
  GameObject* g = i < list.size() ? list[i].Get() : nullptr;
  if (!g) Log::Warning("objectsType2[" + std::to_string(i) + "] missing; " + step + " skipped", page);
  return g;
}
}  // namespace

void LevelComplte_Veltrano::OnEnable() {
  if (GameObject* g = Entry(objectsType2, kClearedTextEntry, "clearing its text", this)) {
    eng::Text* t = g->GetComponent<eng::Text>();
    // The text may sit on the entry itself or on one of its children.
    if (!t) t = g->GetComponentInChildren<eng::Text>();
    if (t)
      t->text.clear();
    else
      Log::Warning("objectsType2[5] has no text to clear", this);
  }

  PlayPageEntry(PageEntry::LevelComplete, {&objectsType1, &objectsType2, &objectsType3, &objectsType4, &objectsType5},
                val, 0);

  // The badge stays hidden until Anim2, so it is not seen at rest before its own entry.
  for (auto& h : objectsType6)
    if (GameObject* g = h.Get()) g->SetActive(false);
  // The wait grows with the one-by-one pop-in of objectsType3: six entries give 0.2 + 0.6 = 0.8
  // seconds. Anim2 is named by a string here, so renaming the method means changing this too.
  Invoke("Anim2", 0.2f + 0.1f * static_cast<float>(objectsType3.size()));

  GameController::savepoint = Vector3(1, 1, 1);

  if (MenuSession::isDailyChalLevelPlaying) {
    if (GameObject* g = Entry(objectsType2, kDailyHiddenEntry, "hiding the cash line", this)) g->SetActive(false);
    if (GameObject* g = dailyChallangeObject.Get()) g->SetActive(true);
    StoreManager::AddCoins(kDailyChallengeCoins, true);
    // Cleared once the coins are paid, so showing the page again does not pay the same challenge
    // twice.
    MenuSession::isDailyChalLevelPlaying = false;
    MenuSession::DailyChallangeActive = false;
  }

  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::LCPage, MenuSession::SelectedLevel, 0);
}

void LevelComplte_Veltrano::Anim2() {
  // An empty list has no index to draw, so the caption stays while the badge is still shown and
  // animated.
  if (BadgeNames.empty()) {
    Log::Warning("no badge names; the badge keeps its caption", this);
  } else if (eng::Text* t = textToShow.Get()) {
    t->text = BadgeNames[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(BadgeNames.size())))];
  }
  for (auto& h : objectsType6)
    if (GameObject* g = h.Get()) g->SetActive(true);
  PlayPageEntry(PageEntry::LevelCompleteBadge, {&objectsType6}, val, 0);
}

void LevelComplte_Veltrano::Open() {
  gameObject()->SetActive(true);
  const int level = MenuSession::SelectedLevel;
  // Levels 5, 10 and 15 tick the toggle; on a level such as 7 it keeps its state rather than being
  // unticked.
  if (level % 5 == 0 && level != 1)
    if (eng::Toggle* share = canShare.Get()) share->SetIsOn(true);
}

void LevelComplte_Veltrano::Close() {
  gameObject()->SetActive(false);
  // The time scale is global and outlives the page, so it is put back to normal before another
  // scene loads.
  eng::Time::SetTimeScale(1);
}

void LevelComplte_Veltrano::Replay() {
  Close();
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}

void LevelComplte_Veltrano::GoHome() {
  Close();
  loading::LoadTheLevel("MENU_VELTRANO");
  GameController::totalFails = 0;
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::LC, MenuSession::SelectedLevel, 0);
}

void LevelComplte_Veltrano::NextLevel() {
  // The hub's pop-up may close after this level scene is gone; then there is nothing to leave.
  eng::Handle<LevelComplte_Veltrano> self(this);
  // Handed to the hub to run when its pop-up check is over, or run at once when there is no hub.
  // The start page is set before GoHome, which loads the menu that uses it.
  auto goOn = [self] {
    Log::Error("---- Checkanyupgradepopupinlevelcomplete Finished");
    MenuSession::startwithPage = 1;
    GameController::starsCollected = 0;
    if (LevelComplte_Veltrano* page = self.Get()) page->GoHome();
  };
  if (ServicesHub* hub = ServicesHub::Get())
    hub->CheckUpgradeUnlockPopup(MenuSession::SelectedLevel, goOn);
  else
    goOn();
}

void LevelComplte_Veltrano::InviteFriends() {}
void LevelComplte_Veltrano::RetryLevelEditor() {}
void LevelComplte_Veltrano::Shareit() {}
void LevelComplte_Veltrano::Publish() {}

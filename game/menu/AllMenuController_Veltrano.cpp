/*
 * Start resets the shared level state, picks the opening page from startwithPage and then animates
 * the controller's own decoration in through Open. For start page 0 it also launches
 * OpeningSequence, which takes the camera animator away during the titles and afterwards reports
 * the menu to ServicesHub. Later input arrives through CheckBack, which sends the player back from
 * whichever sub-page is open. Scene lists are read through Entry, so a missing object costs one
 * step and a log line.
 */
#include "game/menu/AllMenuController_Veltrano.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/PageEntry.h"
#include "game/core/ServicesHub.h"
#include "game/core/loading.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/Menu_Veltrano.h"
#include "game/menu/PageCall.h"
#include "game/menu/SelectWorld_QX.h"
#include "game/ride/GameController.h"

using eng::Log;

ENG_CLASS(AllMenuController_Veltrano, eng::MonoBehaviour)
ENG_FIELD(pagePops)
ENG_FIELD(lvlScriptRef)
ENG_FIELD(menuScriptRef)
ENG_FIELD(settingsScriptRef)
ENG_FIELD(dailyChallangeRef)
ENG_FIELD(upgradeScriptRef)
ENG_FIELD(selectWorldRef)
ENG_FIELD(dailyBonusRef)
ENG_FIELD(loginScriptRef)
ENG_FIELD(multiplayerButton)
ENG_FIELD(comingSoonTxt)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(camAnimator)
ENG_FIELD(_gLoadingObj)
ENG_FIELD(titleObjs)
ENG_FIELD(delayy)
ENG_FIELD(moveValue)
ENG_METHOD(Open)
ENG_METHOD(CheckBack)
ENG_METHOD(CheckAllPops)
ENG_METHOD(runActions)
ENG_METHOD(Show_Terms)
ENG_METHOD(Show_PrivacyPolicy)
ENG_END()

namespace {
// The entry of a scene list, or null with a log line when the list has no such entry.
eng::GameObject* Entry(const std::vector<eng::Handle<eng::GameObject>>& list, size_t i, const char* what) {
  // A list that is too short and a handle that points to nothing end the same way: a warning and
  // null, which callers must test.
  if (i < list.size())
    if (eng::GameObject* g = list[i].Get()) return g;
  Log::Warning(std::string("main menu: ") + what + " has no entry " + std::to_string(i) + "; step skipped");
  return nullptr;
}

void SwitchOn(const std::vector<eng::Handle<eng::GameObject>>& list, size_t i, const char* what, bool on = true) {
  if (eng::GameObject* g = Entry(list, i, what)) g->SetActive(on);
}
}  // namespace

void AllMenuController_Veltrano::Start() {
  ClassicLevelSession::EditorlevelComplete = false;
  ClassicLevelSession::Islevelcompleted = false;
  ClassicLevelSession::isreset = true;
  ClassicLevelSession::savepos = eng::Vector3();
  Log::Info("slected level" + std::to_string(MenuSession::SelectedLevel));

  // A load started from this scene that the engine gives up on leaves the scene as it is.
  loading::loadFailed.Add(eng::Handle<AllMenuController_Veltrano>(this), &AllMenuController_Veltrano::OnLoadFailed);

  const int page = startwithPage;
  // A start page outside 0 to 3 skips this whole block, so delayy keeps its scene value and no
  // page is switched here.
  if (page >= 0 && page <= 3) {
    SwitchOn(pagePops, 0, "pagePops");
    Menu_Veltrano* main = nullptr;
    if (eng::GameObject* g = Entry(pagePops, 0, "pagePops")) main = g->GetComponent<Menu_Veltrano>();
    if (page == 0) {
      // The decoration waits 5 seconds so that it comes in after the title sequence, which hands
      // the camera back at about 3.1 seconds (0.1 + 3).
      delayy = 5;
      if (main) main->Open(5);
      StartCoroutine(OpeningSequence());
    } else {
      delayy = 0;
      // The delayed call is placed on the main page's component while that page is switched on;
      // the page is switched off again a few lines below.
      if (page == 1 && main) main->Invoke("OpenLevelSelection", 0.2f);
      if (page == 2) SwitchOn(pagePops, 6, "pagePops");
      if (page == 3) SwitchOn(pagePops, 7, "pagePops");
      SwitchOn(pagePops, 0, "pagePops", false);
      // On this path OpeningSequence does not run, so nothing in this class turns the animator
      // back on.
      if (eng::Animator* a = camAnimator.Get()) a->SetEnabled(false);
      for (size_t i = 0; i < 3; ++i) SwitchOn(titleObjs, i, "titleObjs");
    }
  }
  Open(delayy);
  // The start page is static and outlives the scene, so it is reset here; otherwise the next visit
  // would open the same page again.
  startwithPage = 0;
  GameController::savepoint = eng::Vector3(1, 1, 1);
  MenuSession::isDailyChalLevelPlaying = false;
}

eng::Coroutine AllMenuController_Veltrano::OpeningSequence() {
  co_await eng::WaitForSeconds(0.1f);
  if (eng::Animator* a = camAnimator.Get()) a->SetEnabled(false);
  for (size_t i = 0; i < 4; ++i) SwitchOn(titleObjs, i, "titleObjs");
  // The tweens overlap on purpose of their delays: counted from here, the elements run from 0 to
  // 1.0, 0.6 to 1.6, 1.0 to 1.8 and 2.0 to 2.5 seconds. The 3 second wait below therefore outlasts
  // the last one by half a second, and a longer tween needs a longer wait.
  const auto ease = eng::EaseType::easeInSine;
  if (eng::GameObject* t = Entry(titleObjs, 0, "titleObjs"))
    eng::Tween::FadeFrom(t, eng::Args{{"alpha", 0}, {"time", 1.0}, {"delay", 0}, {"easetype", ease}});
  if (eng::GameObject* t = Entry(titleObjs, 1, "titleObjs"))
    eng::Tween::FadeFrom(t, eng::Args{{"alpha", 0}, {"time", 1.0}, {"delay", 0.6}, {"easetype", ease}});
  if (eng::GameObject* t = Entry(titleObjs, 2, "titleObjs"))
    eng::Tween::MoveFrom(t, eng::Args{{"x", -50}, {"time", 0.8}, {"delay", 1.0}, {"easetype", ease}});
  if (eng::GameObject* t = Entry(titleObjs, 3, "titleObjs"))
    eng::Tween::ScaleFrom(t, eng::Args{{"scale", eng::Vector3(20, 20, 20)},
                                       {"time", 0.5},
                                       {"delay", 2.0},
                                       {"easetype", eng::EaseType::easeInOutElastic}});
  co_await eng::WaitForSeconds(3);
  // The showroom places the camera itself while it is open.
  if (!UpgradePageOpen())
    if (eng::Animator* a = camAnimator.Get()) a->SetEnabled(true);
  Log::Info("Run menu actions..");
  // Reached only through start page 0, and also when the upgrade page has been opened during the
  // wait; just the camera step depends on that page.
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(ServicesHub::PageType::Menu, 1, 0);
}

// Hides the loading page so that the menu shows again; the scene's name is not used.
void AllMenuController_Veltrano::OnLoadFailed(std::string) {
  if (eng::GameObject* page = _gLoadingObj.Get()) page->SetActive(false);
}

bool AllMenuController_Veltrano::UpgradePageOpen() const {
  // An unset reference counts as closed, and so does a page whose parent is inactive, because the
  // whole hierarchy is tested.
  eng::Behaviour* upgrade = upgradeScriptRef.Get();
  return upgrade && upgrade->gameObject()->activeInHierarchy();
}

void AllMenuController_Veltrano::Open(float delay) {
  PlayPageEntry(PageEntry::MainController, objectsType1, objectsType2, objectsType3, moveValue, delay);
}

void AllMenuController_Veltrano::CheckBack() {
  Log::Info(" -- CheckBack ");
  // At most one page reacts per call, in the order level selection, settings, upgrade; with none
  // of them open nothing happens. The last two are held as plain Behaviours, so their methods are
  // called by name.
  if (LevelSelection_Veltrano* lvl = lvlScriptRef.Get(); lvl && lvl->gameObject()->activeInHierarchy()) {
    lvl->OpenWorldSelection();
  } else if (eng::Behaviour* settings = settingsScriptRef.Get();
             settings && settings->gameObject()->activeInHierarchy()) {
    CallPage(settings, "OpenMenu");
  } else if (UpgradePageOpen()) {
    CallPage(upgradeScriptRef.Get(), "OpenLvlSelection");
  }
}

void AllMenuController_Veltrano::Show_Terms() {
  if (ServicesHub* hub = ServicesHub::Get()) hub->Termsofserviceuttonfunction();
}

void AllMenuController_Veltrano::Show_PrivacyPolicy() {
  if (ServicesHub* hub = ServicesHub::Get()) hub->Privacypolicybuttonfunction();
}

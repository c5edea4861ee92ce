#pragma once
// Shared by the tests that load the classic level scene: the process-wide values a classic ride
// leaves behind, put back as a fresh start has them.
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/classic/ride/tireCamSwitch.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/props/pendulumTrigger.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"

namespace classictest {

// Lets go of the classic controls' keys (before the runtime goes).
inline void ReleaseClassicControls() {
  for (const char* c : {"Accel", "Brake", "Left", "Right"}) eng::Input::SimulateControl(c, false);
}

// After the runtime has gone: time scale, the ride's flags and the level choice as at a fresh
// start, and the preference store closed.
inline void ResetClassicLevelStatics() {
  eng::Time::SetTimeScale(1);
  tireCamSwitch::bombblasted = tireCamSwitch::boosterEnable = false;
  Motorcycle_Controller::crash = Motorcycle_Controller::crashed = false;
  pendulumTrigger::canMovePend = false;
  ClassicLevelSession::savepos = {};
  ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
  ClassicMenuSession::Levelnumber = 1;
  LevelsManager::levelToLoad = 1;
  MenuSession::selectedWorld = 1;
  GameController::isLevelCompleted = false;
  Finishblast::isfinished = false;
  Leveltarget::ispaused = false;
  eng::Prefs::Close();
}

}  // namespace classictest

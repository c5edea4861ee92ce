#pragma once
// Session values of the classic level flow that the current follow camera reads when a level
// starts and that both main menus reset. They live here so that the riding and menu code need no
// include from the classic folders; the classic classes (triggercheck.savepos, Leveltarget.isreset,
// Introcam.isskiped, BodyTriggerCs.EditorlevelComplete, BodyTriggerCs.Islevelcompleted,
// BodyTriggerCs.UserCreatedLevelComple, Finishblast.isfinished, TutorialCheck.inTutorialMoode)
// use these same variables. None of them is stored.
#include "engine/core/vector.h"

struct ClassicLevelSession {
  // triggercheck.savepos: the save point reached in the classic level; zero for a fresh start.
  static inline eng::Vector3 savepos{};
  // Leveltarget.isreset: the classic level was restarted from the beginning.
  static inline bool isreset = false;
  // Introcam.isskiped: the intro camera does not play (a level resumed from a save point).
  static inline bool isskiped = false;
  // BodyTriggerCs.EditorlevelComplete: an editor level was finished.
  static inline bool EditorlevelComplete = false;
  // BodyTriggerCs.Islevelcompleted: the classic level was finished.
  static inline bool Islevelcompleted = false;
  // BodyTriggerCs.UserCreatedLevelComple: a user level was finished in "LEVEL_USERS".
  static inline bool UserCreatedLevelComple = false;
  // Finishblast.isfinished: the finish line of the classic level was crossed.
  static inline bool isfinished = false;
  // TutorialCheck.inTutorialMoode: the classic tutorial level is being played.
  static inline bool inTutorialMoode = false;
};

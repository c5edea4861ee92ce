#pragma once
// The levels per world, as the older tile-row builder carried them. The menu scene places no such
// builder; the counts are read by the level play and the daily challenge.
#include "game/core/MenuSession.h"

struct CreateLevelButtons_QX {
  static inline int& totalLevelsInGame = MenuSession::totalLevelsInGame;
  static inline int& totalLevelsInGameW1 = MenuSession::totalLevelsInGameW1;
  static inline int& totalLevelsInGameW2 = MenuSession::totalLevelsInGameW2;
};

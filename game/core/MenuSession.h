#pragma once
// Session values owned by the menu pages but read by the core and riding code. They live here so
// that lower folders need no upward include; the menu classes refer to these same variables.
// None of them is stored: every process starts with these values.

struct MenuSession {
  // SelectWorld_QX.selectedWorld: 3 until a world button is pressed (3 builds no tiles).
  static inline int selectedWorld = 3;
  // LevelSelection_Veltrano.SelectedLevel: the selected level, 1-based; 0 at process start.
  static inline int SelectedLevel = 0;
  // CreateLevelButtons_QX: levels per world.
  static inline int totalLevelsInGame = 15;
  static inline int totalLevelsInGameW1 = 15;
  static inline int totalLevelsInGameW2 = 15;
  // DailyChallangePage_QX.isDailyChalLevelPlaying: the level being ridden is the daily challenge.
  static inline bool isDailyChalLevelPlaying = false;
  // AllMenuController_Veltrano.startwithPage: page opened when the menu scene starts.
  static inline int startwithPage = 0;
  // DailyChallengeTimer.DailyChallangeActive: the daily challenge may be played; cleared once it
  // has been finished.
  static inline bool DailyChallangeActive = true;
  // Menu_Veltrano.IsMultiPlayer: never set true by the game.
  static inline bool IsMultiPlayer = false;
  // Menu_Veltrano.goingtoFail: the current ride has crashed and the level will fail.
  static inline bool goingtoFail = false;
};

#pragma once
// The level scene's referee: the level-failed and level-complete events, the reaction to each,
// the level's score, the stored total score, unlocking the next level with its coin reward, the
// summary texts and a short firework sequence. `isLevelCompleted` ends the level for everybody.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/ServicesHub.h"

class GameController : public eng::MonoBehaviour {
  ENG_COMPONENT(GameController)
 public:
  static constexpr int kLevelSlots = 30;

  eng::Handle<eng::Behaviour> levelFailRef;          // the 3D fail page; its object is shown
  eng::Handle<eng::Behaviour> lvlCompleteScriptRef;  // the level-complete page; gets "Open"
  eng::Handle<eng::Behaviour> pauseScriptRef;        // the pause page; not used here
  eng::Handle<eng::Behaviour> skipLvlRef;            // the skip pop-up; not used here
  eng::Handle<eng::GameObject> GameOver;             // shown after the last level of world 1
  std::vector<eng::Handle<eng::Text>> summaryTxts;   // level score, cash reward, total score
  int flips = 0;
  int LvlScore = 0;
  std::vector<float> zpos;  // x offsets of the celebration effects

  static inline int TotalScore = 0;
  static constexpr std::array<int, kLevelSlots> fixedscores = [] {
    std::array<int, kLevelSlots> a{};
    for (int i = 0; i < kLevelSlots; ++i) a[i] = 1000 + 500 * i;
    return a;
  }();
  // Lowered by fails, back to the full score at completion; kept across levels.
  static inline std::array<int, kLevelSlots> levelscores = fixedscores;
  static inline eng::Event<> levelFailEvent;
  static inline eng::Event<> levelCompleteEvent;
  static inline int starsCollected = 0;
  static inline eng::Vector3 savepoint{1, 1, 1};
  static inline eng::Handle<GameController> Instance;
  static inline int totalFails = 0;  // since the player last went home; wraps after 14
  static inline std::string WonedReward = "0";
  static inline bool isLevelCompleted = false;
  static inline eng::Vector3 lcEffectsPos{};

  static void NotifyLevelFail();
  static void NotifyLevelComplete(eng::Vector3 position);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void levelFailed();
  void levelCompleted();
  void UnlockNextLevel();
  // A button ends the level without a fail.
  void LevelFailed();
  void GoHome();
  void moreGames();
  void MultiPlayerFinish(bool isWin);

 private:
  void Call_LC();
  void DisplaySummary();
  void StopCamera();
  eng::Coroutine Celebrate();
  // The slot of the selected level in the score tables, or -1 (logged) when it names none.
  int ScoreSlot(const char* what) const;

  int failHandler_ = 0;
  int completeHandler_ = 0;
  // A finish was crossed and the completion waits for the rate pop-up; a second finish meanwhile
  // must not complete the level again.
  bool completionPending_ = false;
};

#pragma once
// The game-services client: sign-in (interactive the first time, silent once one has succeeded,
// tried automatically once per run), scores to one leaderboard, ten achievements unlocked at the
// levels of UnlockAchievementsInLvls, and the leaderboard and achievement screens. Scores and
// achievements reported while signed out are dropped.
#include <array>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class PlayServicesHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayServicesHandler)
 public:
  static constexpr const char* kLeaderboardId = "Tm4pZr8WdLqhVu2nKx";

  bool mAuthenticating = false;
  std::vector<int> UnlockAchievementsInLvls{1, 2, 3, 4, 5, 6, 8, 10, 12, 15};
  std::array<std::string, 10> AchievementIds;
  bool IsCheckedSignIn = false;
  static inline eng::Handle<PlayServicesHandler> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckAutoSignIn();
  void SignIn();
  void ShowLeaderBoards();
  void ShowAchievements();
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

 private:
  static void SignInCallback(bool success);
};

/*
 * Wraps the platform's game services for the hub, which reaches it through `instance`. Start
 * configures and activates the client and fills the achievement ids; the hub's main-menu visit
 * then triggers CheckAutoSignIn. Both sign-in paths end in SignInCallback, which stores a success
 * in the preferences for later runs. Reports and screens check the sign-in state at the time of
 * each call.
 */
#include "game/hub/PlayServicesHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/sdk/game_services.h"

using eng::Log;
namespace gs = eng::sdk::game_services;

ENG_CLASS(PlayServicesHandler, eng::MonoBehaviour)
ENG_FIELD(UnlockAchievementsInLvls)
ENG_METHOD(SignIn)
ENG_METHOD(ShowLeaderBoards)
ENG_METHOD(ShowAchievements)
ENG_END()

void PlayServicesHandler::Awake() {
  instance = eng::Handle<PlayServicesHandler>(this);
  IsCheckedSignIn = false;
}

void PlayServicesHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void PlayServicesHandler::Start() {
  gs::Configure(true);
  gs::Activate();
  gs::SetDefaultLeaderboard(kLeaderboardId);
  Log::Info(std::string("---------- play services authenticated=") + (gs::IsAuthenticated() ? "True" : "False"));
  // The order counts: each id belongs to the level at the same position of
  // UnlockAchievementsInLvls.
  AchievementIds = {"Tm4pZr8WdLqhVu2nKc", "Tm4pZr8WdLqhVu2nKd", "Tm4pZr8WdLqhVu2nKe", "Tm4pZr8WdLqhVu2nKf",
                    "Tm4pZr8WdLqhVu2nKg", "Tm4pZr8WdLqhVu2nKh", "Tm4pZr8WdLqhVu2nKi", "Tm4pZr8WdLqhVu2nKj",
                    "Tm4pZr8WdLqhVu2nKk", "Tm4pZr8WdLqhVu2nKm"};
}

void PlayServicesHandler::SignInCallback(bool success) {
  if (success) {
    Log::Info(" Signed in!");
    eng::Prefs::SetString("IsGoogleAuthenticate", "true");
  } else {
    Log::Info("(Zavodadudaz) Sign-in failed...");
  }
}

void PlayServicesHandler::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  // The preference turns "true" after a first success, so until then each run's automatic attempt
  // is the interactive one.
  if (eng::Prefs::GetString("IsGoogleAuthenticate", "false") == "false") {
    SignIn();
  } else {
    Log::Info("------------ Google Authenticating in background");
    gs::Authenticate(true, &SignInCallback);
  }
  // Set whatever the outcome, so returning to the main menu does not prompt again after a refusal.
  IsCheckedSignIn = true;
}

void PlayServicesHandler::SignIn() {
  if (gs::IsAuthenticated()) return;
  gs::Authenticate(false, &SignInCallback);
}

void PlayServicesHandler::ShowLeaderBoards() {
  Log::Info("ShowLeaderBoards called");
  if (gs::IsAuthenticated()) {
    gs::ShowLeaderboardUI();
  } else {
    // Signing in does not open the screen afterwards; the player has to ask for it again.
    SignIn();
    Log::Info("Cannot show leaderboard: not authenticated");
  }
}

void PlayServicesHandler::ShowAchievements() {
  Log::Info("ShowAchievements called");
  if (gs::IsAuthenticated()) {
    gs::ShowAchievementsUI();
  } else {
    SignIn();
    Log::Info("Cannot show Achievements, not logged in");
  }
}

void PlayServicesHandler::Check_UnlockAchievement(int LvlNo) {
  Log::Info("--------------- CheckUnlockAchievement 1111 lvlno=" + std::to_string(LvlNo));
  // The position in the list, not the level number, selects the id: level 10 is at position 7, and
  // level 7 is not listed, so it unlocks nothing.
  auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (it == UnlockAchievementsInLvls.end()) return;
  const size_t index = static_cast<size_t>(it - UnlockAchievementsInLvls.begin());
  // Covers a level list longer than the ten ids, and a call before Start, when the ids are still
  // empty strings.
  if (index >= AchievementIds.size() || AchievementIds[index].empty()) return;
  Log::Info("--------------- CheckUnlockAchievement 22222222 indx=" + std::to_string(index));
  if (!gs::IsAuthenticated()) return;
  gs::ReportProgress(AchievementIds[index], 100.0,
                     [](bool ok) { Log::Info(std::string("Achievement unlocked") + (ok ? "True" : "False")); });
}

void PlayServicesHandler::SubmitScoreToLB(int score) {
  if (!gs::IsAuthenticated()) return;
  gs::ReportScore(score, kLeaderboardId,
                  [](bool ok) { Log::Info(std::string("Score submitted to LB") + (ok ? "True" : "False")); });
}

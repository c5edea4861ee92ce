#pragma once
// Stand-in of the phone's game-services platform. Configure and Activate start the client;
// Authenticate signs in (interactive: a card with Continue and Cancel; silent: no card) and the
// answer is the signIn setting of services.json ("success" or "fail"; Cancel on the card fails
// too). Reports fail while signed out and change nothing. The leaderboard and achievement screens
// are cards with Close, shown only while signed in. <data-dir>/game_services.json keeps the
// signed-in flag, the best score and the unlocked achievement ids across runs. Every callback
// arrives through the main-thread queue on a later frame, never inside the call. Ids reach logs
// only as their last 4 characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdk::game_services {

void Configure(bool debugLog);
void Activate();
bool IsActivated();
void SetDefaultLeaderboard(std::string_view leaderboardId);
bool IsAuthenticated();
// A sign-in while one is on screen answers false at once (through the queue).
void Authenticate(bool silent, std::function<void(bool success)> callback);
// progress 100 or more unlocks the achievement.
void ReportProgress(std::string_view achievementId, double progress, std::function<void(bool success)> callback);
void ReportScore(long long score, std::string_view leaderboardId, std::function<void(bool success)> callback);
// Both return false (logged) when signed out or another card shows.
bool ShowLeaderboardUI();
bool ShowAchievementsUI();

// What game_services.json holds now.
long long BestScore();
std::vector<std::string> UnlockedIds();

}  // namespace eng::sdk::game_services

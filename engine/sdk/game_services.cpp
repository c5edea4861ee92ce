/*
 * Simulates a game service with sign-in, achievements and a leaderboard, keeping its results in a
 * JSON file. Each entry point goes through State, which reads that file on first use and gives
 * null without a runtime; most calls then do nothing. Callers must Activate before signing in, and
 * must be signed in before reports count. Changes to the sign-in, best score or unlocked set are
 * saved at once, and results reach callbacks through the module's queue, not inside the call.
 */
#include "engine/sdk/game_services.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/cards.h"
#include "engine/sdk/data_file.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::game_services {

using detail::SdkModule;

namespace {

const char* kFile = "game_services.json";

// The module with game_services.json read; null without a runtime.
SdkModule::GameServices* State() {
  SdkModule* m = SdkModule::Current();
  if (!m) return nullptr;
  SdkModule::GameServices& g = m->gameServices;
  if (g.loaded) return &g;
  // Set before reading, so the file is read once per module even when it is missing or damaged;
  // from then on the copy in memory is what counts.
  g.loaded = true;
  nlohmann::json doc = detail::ReadObjectFile(detail::DataPath(kFile));
  // Each field is checked by itself, so one of the wrong type keeps its default while the others
  // still load.
  if (doc.contains("signedIn")) {
    if (doc["signedIn"].is_boolean())
      g.signedIn = doc["signedIn"].get<bool>();
    else
      Log::Warning("game_services.json: signedIn must be true or false; signed out");
  }
  if (doc.contains("bestScore")) {
    // The test is on the JSON type: 120 is accepted, but 120.0 is a floating-point number and is
    // refused.
    if (doc["bestScore"].is_number_integer())
      g.bestScore = doc["bestScore"].get<long long>();
    else
      Log::Warning("game_services.json: bestScore must be a whole number; 0");
  }
  if (doc.contains("unlocked")) {
    if (doc["unlocked"].is_array()) {
      for (const auto& id : doc["unlocked"])
        if (id.is_string()) g.unlocked.insert(id.get<std::string>());
    } else {
      Log::Warning("game_services.json: unlocked must be a list of ids; none");
    }
  }
  return &g;
}

void Save(const SdkModule::GameServices& g) {
  // Only these three values last between runs. configured, activated and signingIn are left out,
  // so the game has to activate again in each run.
  nlohmann::json doc = {{"signedIn", g.signedIn}, {"bestScore", g.bestScore}, {"unlocked", g.unlocked}};
  detail::WriteObjectFile(detail::DataPath(kFile), doc);
}

void Answer(const std::function<void(bool)>& callback, bool success) {
  SdkModule* m = SdkModule::Current();
  // The lambda holds its own copy of the callback, because the caller's may be gone when the queue
  // runs it. An empty callback queues nothing.
  if (m && callback) m->Deliver([callback, success] { callback(success); });
}

void Finish(bool success, const std::function<void(bool)>& callback) {
  SdkModule::GameServices* g = State();
  if (!g) return;
  // Cleared for both outcomes, so another interactive sign-in can start after a cancelled one.
  g->signingIn = false;
  // The file is written only when the player goes from signed out to signed in. A failure does not
  // sign out a player who was already signed in.
  if (success && !g->signedIn) {
    g->signedIn = true;
    Save(*g);
  }
  Log::Info(std::string("game services: sign-in ") + (success ? "succeeded" : "failed"));
  Answer(callback, success);
}

bool SettingSucceeds() {
  SdkModule* m = SdkModule::Current();
  return m && m->settings.signIn == SignInAnswer::Success;
}

class SignInCard : public Card {
 public:
  explicit SignInCard(std::function<void(bool)> callback) : callback_(std::move(callback)) {}
  CardView View(double) override {
    CardView v;
    v.background = Color(0.08f, 0.16f, 0.12f, 1);
    v.title = "Sign in to game services";
    v.lines = {"Leaderboards and achievements need a signed-in player."};
    v.buttons = {"Continue", "Cancel"};
    return v;
  }
  void OnButton(const std::string& label) override {
    if (label != "Continue" && label != "Cancel") return;
    Cards::Close(this);
    // Cancel makes the first operand false, so the setting is consulted only for Continue;
    // Continue can still fail if the setting says so.
    Finish(label == "Continue" && SettingSucceeds(), callback_);
  }

 private:
  std::function<void(bool)> callback_;
};

// Shows a fixed title and lines handed over at construction, so scores or achievements that change
// while it is open do not appear.
class ListCard : public Card {
 public:
  ListCard(std::string title, std::vector<std::string> lines) : title_(std::move(title)), lines_(std::move(lines)) {}
  CardView View(double) override {
    CardView v;
    v.background = Color(0.08f, 0.10f, 0.18f, 1);
    v.title = title_;
    v.lines = lines_;
    v.buttons = {"Close"};
    return v;
  }
  void OnButton(const std::string& label) override {
    if (label == "Close") Cards::Close(this);
  }

 private:
  std::string title_;
  std::vector<std::string> lines_;
};

bool ShowList(const char* what, std::string title, std::vector<std::string> lines) {
  SdkModule::GameServices* g = State();
  // The screens open only for a signed-in player; the caller gets false and a log line otherwise.
  if (!g || !g->signedIn) {
    Log::Warning(std::string("game services: ") + what + " screen needs a signed-in player");
    return false;
  }
  if (Cards::AnyShown()) {
    Log::Warning(std::string("game services: another card is on screen; no ") + what + " screen");
    return false;
  }
  return Cards::Show(std::make_shared<ListCard>(std::move(title), std::move(lines)));
}

}  // namespace

void Configure(bool debugLog) {
  if (SdkModule::GameServices* g = State()) {
    g->configured = true;
    Log::Info(std::string("game services: configured") + (debugLog ? " (debug log on)" : ""));
  }
}

void Activate() {
  SdkModule::GameServices* g = State();
  if (!g) return;
  // Skipping Configure is allowed; it only leaves a note in the log.
  if (!g->configured) Log::Info("game services: activated without a configuration; defaults used");
  g->activated = true;
}

bool IsActivated() {
  SdkModule::GameServices* g = State();
  return g && g->activated;
}

void SetDefaultLeaderboard(std::string_view leaderboardId) {
  Log::Info("game services: default leaderboard " + LogId(leaderboardId));
}

bool IsAuthenticated() {
  SdkModule::GameServices* g = State();
  // Both are needed: signedIn may come from the file of an earlier run, but it does not count
  // until Activate is called in this one.
  return g && g->activated && g->signedIn;
}

void Authenticate(bool silent, std::function<void(bool)> callback) {
  SdkModule::GameServices* g = State();
  if (!g) return;
  // The checks run in order: activation, then a sign-in already on screen, then silent or
  // interactive. The first two answer false through the queue, so the caller still hears back.
  if (!g->activated) {
    Log::Warning("game services: sign-in before Activate fails");
    Answer(callback, false);
    return;
  }
  if (g->signingIn) {
    Log::Info("game services: a sign-in is already on screen");
    Answer(callback, false);
    return;
  }
  if (silent) {
    // A silent sign-in shows no card and takes its result straight from the setting.
    Finish(SettingSucceeds(), callback);
    return;
  }
  // Marks the sign-in as running while its card is up, so a second call is answered false instead
  // of opening another card. Finish clears it.
  g->signingIn = true;
  if (!Cards::Show(std::make_shared<SignInCard>(std::move(callback)))) g->signingIn = false;
}

void ReportProgress(std::string_view achievementId, double progress, std::function<void(bool)> callback) {
  SdkModule::GameServices* g = State();
  if (!g) return;
  if (!IsAuthenticated()) {
    Log::Info("game services: achievement " + LogId(achievementId) + " not reported: signed out");
    Answer(callback, false);
    return;
  }
  // Only full progress unlocks: 50 is logged and answered true but not stored. insert reports
  // whether the id was new, so reporting 100 again does not rewrite the file.
  if (progress >= 100.0 && g->unlocked.insert(std::string(achievementId)).second) Save(*g);
  Log::Info("game services: achievement " + LogId(achievementId) + " progress " + std::to_string(progress));
  Answer(callback, true);
}

void ReportScore(long long score, std::string_view leaderboardId, std::function<void(bool)> callback) {
  SdkModule::GameServices* g = State();
  if (!g) return;
  if (!IsAuthenticated()) {
    Log::Info("game services: score not reported to " + LogId(leaderboardId) + ": signed out");
    Answer(callback, false);
    return;
  }
  // Only a strictly higher score is stored: with a best of 500, reporting 500 or 300 writes
  // nothing, yet both are logged and answered true, while 700 is saved.
  if (score > g->bestScore) {
    g->bestScore = score;
    Save(*g);
  }
  Log::Info("game services: score " + std::to_string(score) + " reported to " + LogId(leaderboardId));
  Answer(callback, true);
}

bool ShowLeaderboardUI() {
  SdkModule::GameServices* g = State();
  // The text is built before ShowList checks the sign-in, so a null g must be handled here as
  // well.
  return ShowList("leaderboard", "Leaderboard", {"Your best score: " + std::to_string(g ? g->bestScore : 0)});
}

bool ShowAchievementsUI() {
  SdkModule::GameServices* g = State();
  std::vector<std::string> lines{"Unlocked: " + std::to_string(g ? g->unlocked.size() : 0)};
  if (g)
    for (const std::string& id : g->unlocked) lines.push_back("achievement " + LogId(id));
  return ShowList("achievements", "Achievements", std::move(lines));
}

long long BestScore() {
  SdkModule::GameServices* g = State();
  return g ? g->bestScore : 0;
}

std::vector<std::string> UnlockedIds() {
  SdkModule::GameServices* g = State();
  // Returns a copy, so the caller may change the list without touching the stored ids.
  return g ? std::vector<std::string>(g->unlocked.begin(), g->unlocked.end()) : std::vector<std::string>{};
}

}  // namespace eng::sdk::game_services

/*
 * Runs the end of a level. The static Notify methods raise events that the enabled controller
 * handles in levelFailed and levelCompleted. A completion goes on to Call_LC, by way of the rate
 * pop-up when there is a services hub, and there the run is scored, the next level unlocked and
 * the summary written. Once isLevelCompleted is set, fail notices and further completions are
 * dropped until the next OnEnable.
 */
#include "game/ride/GameController.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/scene_loader.h"
#include "game/core/GameEffectsControler.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"

using eng::Log;
using eng::Vector3;
using PageType = ServicesHub::PageType;

ENG_CLASS(GameController, eng::MonoBehaviour)
ENG_FIELD(levelFailRef)
ENG_FIELD(lvlCompleteScriptRef)
ENG_FIELD(pauseScriptRef)
ENG_FIELD(skipLvlRef)
ENG_FIELD(GameOver)
ENG_FIELD(summaryTxts)
ENG_FIELD(flips)
ENG_METHOD(levelFailed)
ENG_METHOD(levelCompleted)
ENG_METHOD(UnlockNextLevel)
ENG_METHOD(LevelFailed)
ENG_METHOD(GoHome)
ENG_METHOD(moreGames)
ENG_METHOD(MultiPlayerFinish)
ENG_END()

namespace {
constexpr int kTotalScoreShownMax = 100090;
constexpr float kCompletePageDelay = 1.5f;
constexpr float kEffectInterval = 0.5f;
constexpr int kEndEffects = 3;
}  // namespace

// ---- static entry points ------------------------------------------------------------------------

void GameController::NotifyLevelFail() {
  Log::Info("Notifying level fail..");
  if (!isLevelCompleted) levelFailEvent.Raise();
}

void GameController::NotifyLevelComplete(Vector3 position) {
  // The position is stored before the event is raised, because a handler may reach Celebrate,
  // which reads it, within the same call.
  lcEffectsPos = position + Vector3(0, -6, 0);
  Log::Info("pos to celebrate");
  levelCompleteEvent.Raise();
}

// ---- lifecycle ------------------------------------------------------------------------------------

void GameController::Awake() { zpos = {3, 1.5f, 0, 3, 1.5f, 0}; }

void GameController::OnEnable() {
  eng::Handle<GameController> self(this);
  // The returned ids are kept so that OnDisable can remove these same handlers.
  failHandler_ = levelFailEvent.Add(self, &GameController::levelFailed);
  completeHandler_ = levelCompleteEvent.Add(self, &GameController::levelCompleted);
  // The flag is static, so without this reset the end of the last level would carry over into this
  // one.
  isLevelCompleted = false;
  completionPending_ = false;
}

void GameController::OnDisable() {
  levelFailEvent.Remove(failHandler_);
  levelCompleteEvent.Remove(completeHandler_);
}

void GameController::Start() {
  // Also static: a run that wins nothing would otherwise show the reward of an earlier one.
  WonedReward = "0";
  Instance = this;
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::InGame, MenuSession::SelectedLevel, 0);
}

// Levels count from 1 and slots from 0: level 1 gives slot 0, level 30 gives slot 29, and 0 or 31
// gives -1. Callers must test for -1 before they index a score table.
int GameController::ScoreSlot(const char* what) const {
  int slot = MenuSession::SelectedLevel - 1;
  if (slot < 0 || slot >= kLevelSlots) {
    Log::Error(
        "selected level " + std::to_string(MenuSession::SelectedLevel) + " has no score slot; " + what + " skipped",
        this);
    return -1;
  }
  return slot;
}

// ---- fail ---------------------------------------------------------------------------------------

void GameController::levelFailed() {
  const int level = MenuSession::SelectedLevel;
  Log::Info("-- level failed " + std::to_string(level));
  if (eng::Behaviour* page = levelFailRef.Get()) page->gameObject()->SetActive(true);
  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->StopBgM();
    sound->PlaySource1Clip(1, 0.5f);
    sound->stopBikeSound();
  }
  if (ServicesHub* hub = ServicesHub::Get()) hub->RunActions(PageType::LFPage, level, 0);

  int slot = ScoreSlot("score reduction");
  if (slot >= 0) {
    // Fails cost 100 each, but never more than half of the level's full score in one run.
    const int full = fixedscores[slot];
    // Level 3 has a full score of 2000, so fails lower it to 1900, 1800 and so on, and it stops at
    // 1000.
    levelscores[slot] = eng::Mathf::Clamp(levelscores[slot] - 100, full / 2, full);
  }
  if (++totalFails > 14) totalFails = 0;
}

// Unlike levelFailed, this shows no fail page, lowers no score and counts no fail. It sets
// isLevelCompleted, so later fail and finish notices do nothing.
void GameController::LevelFailed() {
  if (isLevelCompleted) return;
  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->StopBgM();
    sound->PlaySource1Clip(0, 1);
    sound->PlaySource3Clip(0, 0, " no char sound");
  }
  StopCamera();
}

// ---- completion ---------------------------------------------------------------------------------

void GameController::levelCompleted() {
  if (isLevelCompleted || completionPending_) return;
  completionPending_ = true;
  Log::Info("slected level" + std::to_string(MenuSession::SelectedLevel));
  if (ServicesHub* hub = ServicesHub::Get()) {
    // The pop-up may outlive this level scene; the callback then finds no controller.
    eng::Handle<GameController> self(this);
    hub->ShowRatePopWithCallback(MenuSession::SelectedLevel, [self] {
      if (GameController* controller = self.Get()) controller->Call_LC();
    });
  } else {
    Call_LC();
  }
}

// The order of steps matters: the total is stored and UnlockNextLevel sets WonedReward before
// DisplaySummary prints both. Multiplayer leaves after the sounds and the flag, with no score,
// unlock or page.
void GameController::Call_LC() {
  if (SoundManager* sound = SoundManager::obj.Get()) {
    sound->StopBgM();
    sound->PlaySource1Clip(0, 1);
    sound->PlaySource3Clip(0, 0, " no char sound");
  }
  StopCamera();
  if (MenuSession::IsMultiPlayer) return;
  Log::Info("lvcompleted......");

  int slot = ScoreSlot("level score");
  if (slot >= 0) {
    // The lowered score is paid out, then the slot is refilled. Level 2 after two fails pays 1300,
    // and its next run starts from 1500 again.
    LvlScore = levelscores[slot];
    levelscores[slot] = fixedscores[slot];
  } else {
    LvlScore = 0;
  }
  TotalScore = PlayerPrefManager::getIntVal(PlayerPrefManager::totalScore, 0) + LvlScore;
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalScore, TotalScore);

  // Calling "Open" by name delays the page without this code knowing its type.
  if (eng::Behaviour* page = lvlCompleteScriptRef.Get()) page->Invoke("Open", kCompletePageDelay);
  UnlockNextLevel();
  StartCoroutine(Celebrate());
  Log::Info("--- totalLevelUnlocked" +
            std::to_string(PlayerPrefManager::getIntVal(PlayerPrefManager::levelsUnlocked, 1)));
  if (MenuSession::SelectedLevel == MenuSession::totalLevelsInGameW1)
    if (eng::GameObject* over = GameOver.Get()) over->SetActive(true);
  DisplaySummary();
}

void GameController::UnlockNextLevel() {
  const int world = MenuSession::selectedWorld;
  const int level = MenuSession::SelectedLevel;
  // Worlds 1 and 2 each replace this with their own count; for another world number the general
  // count is used and totalLevelsInGame stays as it was.
  int unlocked = PlayerPrefManager::getIntVal(PlayerPrefManager::levelsUnlocked, 1);
  if (world == 1) {
    unlocked = PlayerPrefManager::getIntVal(PlayerPrefManager::levels_Wa_Unlocked, 1);
    MenuSession::totalLevelsInGame = MenuSession::totalLevelsInGameW1;
  } else if (world == 2) {
    unlocked = PlayerPrefManager::getIntVal(PlayerPrefManager::levels_Wb_Unlocked, 1);
    MenuSession::totalLevelsInGame = MenuSession::totalLevelsInGameW2;
  }
  // Only finishing the newest unlocked level pays. With 5 unlocked in a longer world, finishing
  // level 5 adds 2000 coins and stores 6, while replaying level 3 adds nothing and stores 5 again.
  // The world's last level unlocks nothing further.
  if (unlocked == level && unlocked < MenuSession::totalLevelsInGame && !MenuSession::isDailyChalLevelPlaying) {
    WonedReward = "2000";
    StoreManager::AddCoins(2000, false);
    ++unlocked;
  }
  Log::Info("lvl unlocked" + std::to_string(unlocked));
  // The general count follows the world just played, so finishing a level in the other world
  // overwrites it with that world's count.
  PlayerPrefManager::setIntVal(PlayerPrefManager::levelsUnlocked, unlocked);
  if (world == 1) PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, unlocked);
  if (world == 2) PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wb_Unlocked, unlocked);
  // The daily challenge's coins are paid by the level-complete page.
  if (MenuSession::isDailyChalLevelPlaying) WonedReward = "1000";
}

void GameController::DisplaySummary() {
  const std::string lines[] = {
      "Level Score :   " + std::to_string(LvlScore),
      "Cash Reward :   " + WonedReward,
      "Total Score :   " + std::to_string(PlayerPrefManager::getIntVal(PlayerPrefManager::totalScore, 0)),
  };
  // A short list or an empty handle costs only its own line; the others are still written.
  for (size_t i = 0; i < std::size(lines); ++i) {
    eng::Text* text = i < summaryTxts.size() ? summaryTxts[i].Get() : nullptr;
    if (text)
      text->text = lines[i];
    else
      Log::Warning("summary text " + std::to_string(i) + " missing; \"" + lines[i] + "\" not shown", this);
  }
  TotalScore = eng::Mathf::Clamp(TotalScore, 0, kTotalScoreShownMax);
}

void GameController::StopCamera() { isLevelCompleted = true; }

eng::Coroutine GameController::Celebrate() {
  // A local copy keeps the sequence in one place, since the static position can change during the
  // waits.
  const Vector3 p = lcEffectsPos;
  GameEffectsControler* effects = GameEffectsControler::instance.Get();
  if (!effects) {
    Log::Warning("no GameEffectsControler in the level; no celebration", this);
    co_return;
  }
  auto copy = [this](const std::vector<std::shared_ptr<eng::Prefab>>& list, size_t i, const char* what, Vector3 at) {
    if (i < list.size() && list[i])
      eng::Instantiate(list[i], at, eng::Quaternion::identity());
    else
      Log::Warning(std::string("celebration effect ") + what + "[" + std::to_string(i) + "] missing", this);
  };
  // Subtracting -3 raises the effect: a finish at y 10 puts p at y 4 and this effect at y 7, with
  // x lower by 3.
  copy(effects->particleSystems, 0, "particleSystems", p - Vector3(zpos[0], -3, 0));
  for (int i = 0; i < kEndEffects; ++i) {
    // The effects object belongs to the level scene and may be gone after a wait.
    effects = GameEffectsControler::instance.Get();
    if (!effects) co_return;
    // The offsets 3, 1.5 and 0 bring the effects closer to p in turn, half a second apart.
    copy(effects->EndParticleEffects, static_cast<size_t>(i), "EndParticleEffects", p - Vector3(zpos[i], 0, 0));
    co_await eng::WaitForSeconds(kEffectInterval);
  }
}

void GameController::GoHome() {
  loading::LoadTheLevel("MENU_VELTRANO");
  totalFails = 0;
}

void GameController::moreGames() {}

void GameController::MultiPlayerFinish(bool) {}

// The level outcome: scores lowered by fails, completion with and without the services hub,
// unlocking the next level with its coin reward, the summary texts and the fail count.
#include <functional>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ui/text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/game_test_support.h"
#include "game/ride/LevelFinishTrigger.h"

namespace gametest {
namespace {

// Stands in for the level-complete page: records when its "Open" arrives.
class CompletePageStandIn : public MonoBehaviour {
  ENG_COMPONENT(CompletePageStandIn)
 public:
  std::vector<float> opened;
  void Open() { opened.push_back(Time::time()); }
};

// Stands in for the 3D fail page, which the controller shows.
class FailPageStandIn : public MonoBehaviour {
  ENG_COMPONENT(FailPageStandIn)
};

// Stands in for the services hub: records the page reports and holds the rate pop-up's callback.
class HubStandIn : public MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(HubStandIn)
 public:
  std::vector<std::pair<PageType, int>> reports;
  std::vector<int> rateAsked;
  std::function<void()> pending;
  std::vector<std::function<void()>> everyPending;  // each callback handed over, none dropped
  void RunActions(PageType page, int level, int) override { reports.emplace_back(page, level); }
  void ShowRatePopWithCallback(int level, std::function<void()> callback) override {
    rateAsked.push_back(level);
    // The list takes a copy before the next line moves the callback away; in the other order the
    // list would receive a moved-from function.
    everyPending.push_back(callback);
    pending = std::move(callback);
  }
  // Calls back before returning, so this pop-up holds nothing up. The rate pop-up is the one whose
  // callback a test keeps and runs when it chooses.
  void CheckUpgradeUnlockPopup(int, std::function<void()> callback) override { callback(); }
  void ShowMoreGames() override {}
  void Termsofserviceuttonfunction() override {}
  void Privacypolicybuttonfunction() override {}
};

ENG_CLASS(CompletePageStandIn, eng::MonoBehaviour)
ENG_METHOD(Open)
ENG_END()
ENG_CLASS(HubStandIn, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(FailPageStandIn, eng::MonoBehaviour)
ENG_END()

using PageType = ServicesHub::PageType;

// The three pointers at the end belong to the latest Controller() call. A test that makes several
// controllers in a loop therefore sees the newest pages through them.
class GameControllerTest : public GameTest {
 protected:
  // A level scene's controller with its summary texts, fail page and "GameOver" object, started.
  GameController* Controller() {
    GameObject* g = GameObject::Create("GameController");
    auto* gc = g->AddComponent<GameController>();
    // The order fixes the slots that Summary() reads: 0 is the level score, 1 the cash reward and
    // 2 the total score.
    for (const char* name : {"LevelScore", "CashReward", "TotalScore"})
      gc->summaryTxts.push_back(GameObject::Create(name)->AddComponent<Text>());
    failPage = GameObject::Create("Levelfail");
    // The fail page and the "GameOver" object start hidden, so finding one active later shows that
    // the level flow switched it on.
    failPage->SetActive(false);
    gc->levelFailRef = failPage->AddComponent<FailPageStandIn>();
    gameOver = GameObject::Create("GameOver");
    gameOver->SetActive(false);
    gc->GameOver = gameOver;
    page = GameObject::Create("LevelComplete")->AddComponent<CompletePageStandIn>();
    gc->lvlCompleteScriptRef = page;
    // The references are filled in before the first frame runs, so start-up code that needs them
    // finds them set.
    Frames();
    return gc;
  }
  // Call this before Controller() when the in-game page report matters: it is made while the
  // controller starts and needs a hub to receive it.
  HubStandIn* Hub() {
    auto* hub = GameObject::Create("AdManager")->AddComponent<HubStandIn>();
    ServicesHub::instance = hub;
    return hub;
  }
  static std::string Summary(GameController* gc, int i) { return gc->summaryTxts[i]->text; }
  // The default of -1 tells a key that was never written from a stored 0.
  static int Stored(const std::string& key) { return PlayerPrefManager::getIntVal(key, -1); }
  // Both numbers count from 1, while the score tables count from 0, so level 4 has its score in
  // levelscores[3].
  static void Ride(int world, int level) {
    MenuSession::selectedWorld = world;
    MenuSession::SelectedLevel = level;
  }

  GameObject* failPage = nullptr;
  GameObject* gameOver = nullptr;
  CompletePageStandIn* page = nullptr;
};

TEST_F(GameControllerTest, FailsLowerTheLevelScoreDownToHalfAndCompletionPaysWhatIsLeft) {
  struct Row {
    int level, fails, scoreLeft;
  };
  // A fail costs 100 points. Level 2 starts at 1500, so three fails leave 1200; ten would leave
  // 500, but the score is held at half, 750. Level 1 reaches its floor of 500 on the fifth fail,
  // so the tenth changes nothing.
  const Row rows[] = {
      {1, 1, 900}, {1, 5, 500}, {1, 10, 500}, {2, 3, 1200}, {2, 10, 750}, {3, 6, 1400}, {30, 200, 7750},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + ", " + std::to_string(r.fails) + " fails");
    // The scores are static and outlive a controller. Refilling them here keeps a row independent
    // of whether the row before it completed properly.
    GameController::levelscores = GameController::fixedscores;
    Ride(1, r.level);
    GameController* gc = Controller();
    for (int i = 0; i < r.fails; ++i) GameController::NotifyLevelFail();
    EXPECT_EQ(GameController::levelscores[r.level - 1], r.scoreLeft);
    EXPECT_TRUE(failPage->activeSelf());

    // The stored total keeps growing from row to row, so the check below compares the increase and
    // not a fixed sum.
    int totalBefore = PlayerPrefManager::getIntVal(PlayerPrefManager::totalScore, 0);
    GameController::NotifyLevelComplete(Vector3());
    EXPECT_EQ(gc->LvlScore, r.scoreLeft);
    EXPECT_EQ(Stored(PlayerPrefManager::totalScore), totalBefore + r.scoreLeft);
    // Completing the level refills its slot, so a replay starts again from the full score.
    EXPECT_EQ(GameController::levelscores[r.level - 1], GameController::fixedscores[r.level - 1]);
    EXPECT_EQ(Summary(gc, 0), "Level Score :   " + std::to_string(r.scoreLeft));
    // The old controller must be gone before the next row makes its own. Two of them listening to
    // the same static events would both handle a fail.
    Object::Destroy(gc->gameObject());
    Frames();
  }
}

// The count runs 1 to 14, and the fifteenth fail puts it back to 0 instead of showing 15; the
// sixteenth then reads 1.
TEST_F(GameControllerTest, TheFifteenthFailWrapsTheFailCountAndGoingHomeClearsIt) {
  Ride(1, 4);
  GameController* gc = Controller();
  for (int i = 1; i <= 14; ++i) GameController::NotifyLevelFail();
  EXPECT_EQ(GameController::totalFails, 14);
  GameController::NotifyLevelFail();
  EXPECT_EQ(GameController::totalFails, 0);
  GameController::NotifyLevelFail();
  EXPECT_EQ(GameController::totalFails, 1);
  gc->GoHome();  // the menu scene is not in the build list: the load is logged and dropped
  EXPECT_EQ(GameController::totalFails, 0);
}

// The slot is the level less one, so 0 and -3 give negative indexes, and 31 gives index 30, one
// past the last of the 30 slots. The level must still fail or complete, just without a score.
TEST_F(GameControllerTest, LevelNumbersOutsideTheScoreTableAreLoggedAndSkipped) {
  // 0 is the selected level at process start, before any level tile was pressed.
  for (int level : {0, -3, 31}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Ride(1, level);
    GameController* gc = Controller();
    // Capturing starts after the controller is up, so the two errors counted below come from the
    // fail and the completion.
    LogCapture log;
    GameController::NotifyLevelFail();
    // Compares the whole table, so a write to a neighbouring slot would be caught too.
    EXPECT_EQ(GameController::levelscores, GameController::fixedscores);
    EXPECT_TRUE(failPage->activeSelf());
    GameController::NotifyLevelComplete(Vector3());
    EXPECT_TRUE(GameController::isLevelCompleted);
    EXPECT_EQ(gc->LvlScore, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no score slot"), 2);
    Object::Destroy(gc->gameObject());
    Frames();
  }
}

// Completing the furthest open level of a world opens the next one and pays 2000 coins. An older
// level, level 15 or a daily challenge opens nothing and pays nothing.
TEST_F(GameControllerTest, UnlockTable) {
  struct Row {
    const char* name;
    int world, level;
    int storedOverall, storedW1, storedW2;  // -1: absent
    bool daily;
    int overall, w1, w2;  // stored afterwards; -1 absent
    int coins;
    const char* reward;
  };
  const Row rows[] = {
      {"first level, fresh install", 1, 1, -1, -1, -1, false, 2, 2, -1, 2000, "2000"},
      {"furthest level of world 1", 1, 3, 3, 3, -1, false, 4, 4, -1, 2000, "2000"},
      {"older level of world 1", 1, 2, 7, 5, -1, false, 5, 5, -1, 0, "0"},
      {"furthest level of world 2", 2, 5, 9, 9, 5, false, 6, 9, 6, 2000, "2000"},
      {"older level of world 2 writes the count back", 2, 2, 9, 9, 5, false, 5, 9, 5, 0, "0"},
      {"level 15 is the last", 1, 15, 15, 15, -1, false, 15, 15, -1, 0, "0"},
      {"daily challenge unlocks nothing", 1, 3, 3, 3, -1, true, 3, 3, -1, 0, "1000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Clearing the preferences does not reset the static coin count, so both are cleared.
    // Otherwise the 2000 coins of the first row would still be there in the second.
    Prefs::DeleteAll();
    StoreManager::totalCoins = 0;
    auto store = [](const std::string& key, int v) {
      // A value of -1 is not written, so the key stays absent and the controller has to cope
      // without it, as on a fresh install.
      if (v >= 0) PlayerPrefManager::setIntVal(key, v);
    };
    store(PlayerPrefManager::levelsUnlocked, r.storedOverall);
    store(PlayerPrefManager::levels_Wa_Unlocked, r.storedW1);
    store(PlayerPrefManager::levels_Wb_Unlocked, r.storedW2);
    Ride(r.world, r.level);
    MenuSession::isDailyChalLevelPlaying = r.daily;
    GameController* gc = Controller();
    GameController::NotifyLevelComplete(Vector3());
    // The overall count takes the count of the world just played, even if that lowers it:
    // completing level 2 of world 1 with 7 overall and 5 in world 1 leaves 5 in both.
    EXPECT_EQ(Stored(PlayerPrefManager::levelsUnlocked), r.overall);
    EXPECT_EQ(Stored(PlayerPrefManager::levels_Wa_Unlocked), r.w1);
    EXPECT_EQ(Stored(PlayerPrefManager::levels_Wb_Unlocked), r.w2);
    // The balance and the reward text are checked apart because they can differ: the daily
    // challenge row shows 1000 while the balance stays 0.
    EXPECT_EQ(StoreManager::GetCoins(), r.coins);
    EXPECT_EQ(Summary(gc, 1), std::string("Cash Reward :   ") + r.reward);
    EXPECT_EQ(gameOver->activeSelf(), r.level == 15);
    Object::Destroy(gc->gameObject());
    Frames();
  }
}

TEST_F(GameControllerTest, CompletionWithoutTheHubEndsTheLevelAtOnceAndOpensThePageLater) {
  SetDelta(0.05);
  Ride(1, 1);
  GameController* gc = Controller();
  // The flag is static, so this makes sure that it is down after the start. If it were still up,
  // the finish below would be ignored.
  ASSERT_FALSE(GameController::isLevelCompleted);
  GameController::NotifyLevelComplete(Vector3(10, 7, 0));
  // The effects position is the finish position lowered by 6, here from y 7 to y 1.
  EXPECT_EQ(GameController::lcEffectsPos, Vector3(10, 1, 0));
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_EQ(Summary(gc, 0), "Level Score :   1000");
  EXPECT_EQ(Summary(gc, 1), "Cash Reward :   2000");
  EXPECT_EQ(Summary(gc, 2), "Total Score :   1000");
  EXPECT_EQ(GameController::TotalScore, 1000);
  const float done = Time::time();

  // The page is due 1.5 s after completion. It must be absent after 1.4 s and there after 1.6 s,
  // which brackets the delay.
  RunFor(1.4f);
  EXPECT_TRUE(page->opened.empty());
  RunFor(0.2f);
  ASSERT_EQ(page->opened.size(), 1u);
  // The opening falls on a frame, so it may be off by one step of 0.05 s, plus a little for
  // rounding.
  EXPECT_NEAR(page->opened[0] - done, 1.5f, 0.051f);

  // Once complete, neither a second finish nor a crash changes anything.
  GameController::NotifyLevelComplete(Vector3());
  GameController::NotifyLevelFail();
  RunFor(2);
  EXPECT_EQ(page->opened.size(), 1u);
  EXPECT_FALSE(failPage->activeSelf());
  // A second completion would have paid another 1000 and left 2000 here.
  EXPECT_EQ(Stored(PlayerPrefManager::totalScore), 1000);
}

TEST_F(GameControllerTest, WithTheHubCompletionWaitsForTheRatePopUpAndACrashMeanwhileStillFails) {
  Ride(2, 4);
  HubStandIn* hub = Hub();
  GameController* gc = Controller();
  ASSERT_EQ(hub->reports.size(), 1u);
  EXPECT_EQ(hub->reports[0], std::make_pair(PageType::InGame, 4));
  EXPECT_EQ(GameController::Instance.Get(), gc);

  GameController::NotifyLevelComplete(Vector3());
  EXPECT_EQ(hub->rateAsked, std::vector<int>{4});
  // Until the callback runs the level still counts as being ridden: no flag, no score and no
  // summary. That is why the crash below is accepted.
  EXPECT_FALSE(GameController::isLevelCompleted);
  EXPECT_EQ(Summary(gc, 0), "");

  GameController::NotifyLevelFail();  // the rider crashes while the pop-up is open
  EXPECT_TRUE(failPage->activeSelf());
  EXPECT_EQ(hub->reports.back(), std::make_pair(PageType::LFPage, 4));
  EXPECT_EQ(GameController::levelscores[3], 2400);

  ASSERT_TRUE(hub->pending);
  // The score is read when the callback runs, not when the finish was touched. The crash in
  // between took level 4 from 2500 to 2400, and 2400 is what gets paid.
  hub->pending();
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_EQ(Summary(gc, 0), "Level Score :   2400");
  RunFor(1.6f);
  EXPECT_EQ(page->opened.size(), 1u);

  // A pop-up that closes after its level scene is gone finds no controller to complete.
  auto late = hub->pending;
  Object::Destroy(gc->gameObject());
  Frames();
  // The flag is still up from the completion above. It is lowered so that a late callback that did
  // complete something would show.
  GameController::isLevelCompleted = false;
  late();
  EXPECT_FALSE(GameController::isLevelCompleted);
}

TEST_F(GameControllerTest, ASecondFinishWhileTheRatePopUpIsPendingCompletesTheLevelOnce) {
  Ride(1, 2);
  // With two levels open, level 2 is the furthest one, so completing it unlocks level 3 and pays
  // coins. A double completion would then show in the coins as well as in the score.
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 2);
  HubStandIn* hub = Hub();
  Controller();
  GameController::NotifyLevelComplete(Vector3());
  GameController::NotifyLevelComplete(Vector3());  // the bike's body touches the finish again
  // One entry means that the second touch did not ask for the pop-up again.
  EXPECT_EQ(hub->rateAsked, std::vector<int>{2});
  EXPECT_FALSE(GameController::isLevelCompleted);

  // A pop-up that calls back everything it was handed still completes the level once.
  for (auto& callback : hub->everyPending) callback();
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_EQ(Stored(PlayerPrefManager::totalScore), 1500);
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
  EXPECT_EQ(Stored(PlayerPrefManager::levels_Wa_Unlocked), 3);
  RunFor(2);
  EXPECT_EQ(page->opened.size(), 1u);
}

TEST_F(GameControllerTest, MissingSummaryTextsAndEffectTemplatesAreLoggedAndSkipped) {
  SetDelta(0.1);
  Ride(1, 1);
  GameObject::Create("GameEffects")->AddComponent<GameEffectsControler>();  // no templates
  GameController* gc = Controller();
  // Keeps slot 0 alone, so the cash and total lines have no text to go to and give the two
  // warnings counted below.
  gc->summaryTxts.resize(1);
  LogCapture log;
  GameController::NotifyLevelComplete(Vector3());
  // Two seconds cover the page's delay of 1.5 s, so the last check shows that missing effects do
  // not stop the page from opening.
  RunFor(2);
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_EQ(Summary(gc, 0), "Level Score :   1000");
  EXPECT_EQ(log.Count(LogLevel::Warning, "summary text"), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "celebration effect"), 4);
  EXPECT_EQ(page->opened.size(), 1u);
}

TEST_F(GameControllerTest, SummaryShowsTheStoredTotalButClampsTheStaticCopy) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalScore, 100000);
  Ride(1, 2);
  GameController* gc = Controller();
  GameController::NotifyLevelComplete(Vector3());
  EXPECT_EQ(Summary(gc, 2), "Total Score :   101500");
  EXPECT_EQ(Stored(PlayerPrefManager::totalScore), 101500);
  // The 1500 points of level 2 bring the stored total to 101500, but the static copy stops at
  // 100090. Read the stored value where the true total is needed.
  EXPECT_EQ(GameController::TotalScore, 100090);
}

TEST_F(GameControllerTest, EndingTheLevelByButtonStopsItWithoutAFail) {
  Ride(1, 1);
  SoundManager* sound = SoundPlayer();
  Controller();
  ASSERT_TRUE(sound->MUSICSOURCE[0]->isPlaying());
  // Ending by button raises the same completed flag as a finish, so the fail sent afterwards is
  // ignored: no fail page and no change to the count.
  GameController::Instance->LevelFailed();
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_FALSE(sound->MUSICSOURCE[0]->isPlaying());
  EXPECT_EQ(ClipOf(sound->SORUCE1), "s1c0");
  EXPECT_EQ(ClipOf(sound->SOURCE3), "s3c0");
  GameController::NotifyLevelFail();
  EXPECT_FALSE(failPage->activeSelf());
  EXPECT_EQ(GameController::totalFails, 0);
}

TEST_F(GameControllerTest, FailPlaysTheFailPageSoundAndStopsMusicAndEngine) {
  Ride(1, 1);
  SoundManager* sound = SoundPlayer();
  Controller();
  // Starts the engine sound first, so that there is something on SOURCE4 for the fail to stop.
  sound->playBikeSound(1, 0, true);
  GameController::NotifyLevelFail();
  EXPECT_FALSE(sound->MUSICSOURCE[0]->isPlaying());
  EXPECT_FALSE(sound->SOURCE4->isPlaying());
  EXPECT_EQ(ClipOf(sound->SORUCE1), "s1c1");
  EXPECT_TRUE(sound->SORUCE1->isPlaying());  // waiting out its half-second delay counts
}

TEST_F(GameControllerTest, InstanceReadsNullOnceTheLevelSceneIsUnloaded) {
  Ride(1, 1);
  GameController* gc = Controller();
  ASSERT_EQ(GameController::Instance.Get(), gc);
  Runtime::Get().UnloadNonPersistent();
  // Instance is a handle that reads as null once its object is gone, so callers can test it after
  // an unload where a raw pointer would dangle.
  EXPECT_FALSE(GameController::Instance);
  // Its handlers went with it: the events reach nobody.
  GameController::NotifyLevelFail();
  EXPECT_EQ(GameController::totalFails, 0);
}

TEST_F(GameControllerTest, TheFinishLineCompletesOnlyForTheCurrentBikesBody) {
  struct Row {
    const char* part;
    const char* tag;
    bool editor;
    bool completes;
  };
  // The first row is the one that completes. The other three change one thing each: the tag, the
  // name of the part or the editor flag.
  const Row rows[] = {
      {"BikeCollisionBody", "Untagged", false, true},
      {"BikeCollisionBody", "Opponent", false, false},
      {"coll_front_wheel", "Untagged", false, false},
      {"BikeCollisionBody", "Untagged", true, false},
  };
  SetDelta(0.02);
  Ride(1, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.part) + " tagged " + r.tag + (r.editor ? " in the editor" : ""));
    Controller();
    GameObject* finish = GameObject::Create("FinishTrigger");
    finish->transform()->SetPosition(Vector3(40, 6, 0));
    finish->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    finish->AddComponent<LevelFinishTrigger>()->isEditor = r.editor;
    GameObject* body = GameObject::Create(r.part);
    body->tag = r.tag;
    body->transform()->SetPosition(Vector3(40, 6, 0));
    // Without gravity the body stays where it was put, right on the trigger, so the two overlap
    // from the first physics step.
    body->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    body->AddComponent<CircleCollider2D>();
    Frames(2);
    EXPECT_EQ(GameController::isLevelCompleted, r.completes);
    if (r.completes) {
      EXPECT_EQ(GameController::lcEffectsPos, Vector3(40, 0, 0));
    }
    // Clears the row's objects away, so an old finish trigger or body cannot meet those of the
    // next row at the same spot.
    NextScene();
  }
}

}  // namespace
}  // namespace gametest

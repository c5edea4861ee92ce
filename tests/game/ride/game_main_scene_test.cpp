// The level scene as shipped: what it wires together, and the level flow running in it.
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/core/CoinsStatus.h"
#include "game/core/GainCoinScript.h"
#include "game/core/PlayerPrefManager.h"
#include "game/game_test_support.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/RBike.h"

namespace gametest {
namespace {

class GameMainTest : public LevelSceneTest {
 protected:
  // An empty slot becomes an empty string instead of being left out, so positions in the result
  // match the clip indexes and a gap can be found by name.
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    std::vector<std::string> out;
    for (auto& c : clips) out.push_back(c ? c->name : "");
    return out;
  }
  static GameObject* Found(const char* name) { return GameObject::Find(name); }
};

TEST_F(GameMainTest, SceneWiresTheLevelFlowTogether) {
  // Stored before the scene loads, so that the coin counter can pick the amount up when it starts.
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalCoinsHave, 4321);
  LoadLevel();

  ASSERT_TRUE(GameController::Instance);
  EXPECT_EQ(GameController::Instance->summaryTxts.size(), 3u);
  for (auto& t : GameController::Instance->summaryTxts) EXPECT_TRUE(t);
  ASSERT_TRUE(GameController::Instance->GameOver);
  // The object has to be wired but hidden; it is shown when level 15 is completed.
  EXPECT_FALSE(GameController::Instance->GameOver->activeSelf());

  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(SmoothFollowCs::mee);
  // The follow script must sit on the main camera itself, since moving another object would leave
  // the view behind.
  EXPECT_EQ(SmoothFollowCs::mee->gameObject(), main->gameObject());
  ASSERT_TRUE(RBike::obj);
  EXPECT_EQ(SmoothFollowCs::mee->player.Get(), RBike::obj->transform());  // the bike hands itself over
  ASSERT_TRUE(BikeUpgrade::Instance);
  EXPECT_EQ(BikeUpgrade::Instance->bikes.size(), 10u);

  EXPECT_TRUE(InfoText::obj);
  ASSERT_TRUE(GameEffectsControler::instance);
  EXPECT_EQ(GameEffectsControler::instance->EndParticleEffects.size(), 3u);
  EXPECT_EQ(GameEffectsControler::instance->particleSystems.size(), 1u);
  EXPECT_TRUE(GameEffectsControler::instance->stareffparent);
  EXPECT_TRUE(Help::obj);
  EXPECT_TRUE(loading::Instance);

  CoinsStatus* counter = FindObjectOfType<CoinsStatus>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->txt->text, "4321");

  // The clip slots that other parts play by index.
  ASSERT_TRUE(SoundManager::obj);
  SoundManager* sm = SoundManager::obj.Get();
  EXPECT_EQ(Names(sm->bg_music_clip)[0], "music_level");
  auto s1 = Names(sm->source1clips), s2 = Names(sm->source2clips), s3 = Names(sm->source3clips),
       s4 = Names(sm->source4clips);
  // The size checks are asserts because the lines after them index into the lists; a mere
  // expectation would let the test read past the end.
  ASSERT_GE(s1.size(), 2u);
  EXPECT_EQ(s1[0], "jingle_complete");
  EXPECT_EQ(s1[1], "jingle_fail");
  ASSERT_GE(s2.size(), 9u);
  EXPECT_EQ(s2[1], "crash");
  EXPECT_EQ(s2[5], "coin");
  EXPECT_EQ(s2[8], "booster");
  // No slot of the second source may be empty, including those whose names are not checked above.
  for (auto& n : s2) EXPECT_NE(n, "");
  ASSERT_GE(s3.size(), 1u);
  EXPECT_EQ(s3[0], "level_voice");
  ASSERT_GE(s4.size(), 2u);
  EXPECT_EQ(s4[1], "engine_idle");
  EXPECT_TRUE(sm->MUSICSOURCE[0]->isPlaying());
}

TEST_F(GameMainTest, FinishingPlaysTheJinglesShowsTheSummaryAndSetsOffTheFireworks) {
  SetDelta(0.05);
  LoadLevel();
  GameController* gc = GameController::Instance.Get();
  ASSERT_NE(gc, nullptr);
  const Vector3 finish(60, 6.5f, 0);  // the finish trigger stands 6 m above the track
  // Sends the finish event directly, without riding there. No rate pop-up holds it up here, so the
  // flag and the texts can be checked on the next lines.
  GameController::NotifyLevelComplete(finish);
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_EQ(gc->summaryTxts[0]->text, "Level Score :   1000");
  EXPECT_EQ(gc->summaryTxts[1]->text, "Cash Reward :   2000");
  EXPECT_EQ(gc->summaryTxts[2]->text, "Total Score :   1000");

  SoundManager* sm = SoundManager::obj.Get();
  EXPECT_FALSE(sm->MUSICSOURCE[0]->isPlaying());
  EXPECT_EQ(ClipOf(sm->SORUCE1), "jingle_complete");
  EXPECT_EQ(ClipOf(sm->SOURCE3), "level_voice");

  // Copies go to the foot of the finish line and step forward every half second.
  const Vector3 p = finish + Vector3(0, -6, 0);
  struct Copy {
    const char* name;
    Vector3 at;
    float after;  // seconds after the finish
  };
  // With the finish at y 6.5, p is (60, 0.5, 0). Subtracting a negative y raises the sparks to
  // (57, 3.5, 0), while the fireworks stand at x 57, 58.5 and 60 on the track.
  const Copy copies[] = {
      {"LevelCompleteSparks(Clone)", p - Vector3(3, -3, 0), 0},
      {"Firework1(Clone)", p - Vector3(3, 0, 0), 0},
      {"Firework2(Clone)", p - Vector3(1.5f, 0, 0), 0.5f},
      {"Firework3(Clone)", p, 1.0f},
  };
  const float start = Time::time();
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    // The first two copies appear with the finish itself, so there is no earlier moment at which
    // to check that they are absent.
    if (c.after > 0) {
      // Runs to just before the copy is due, less the time already spent. For the copy due at 1.0
      // s, 0.55 s have passed, so it runs 0.4 s to reach 0.95 and then 0.1 more to pass the mark.
      RunFor(c.after - 0.05f - (Time::time() - start));
      EXPECT_EQ(Found(c.name), nullptr);
      RunFor(0.1f);
    }
    GameObject* g = Found(c.name);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->transform()->position(), c.at);
    auto* fx = g->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    // Finding the copy is not enough: its particle system must also be running at this moment.
    EXPECT_TRUE(fx->IsAlive());
    // Every burst is seen above the track, not under it.
    EXPECT_GT(fx->transform()->position().y, p.y);
  }
}

TEST_F(GameMainTest, ACoinInTheLevelPaysShowsItsTextAndMovesTheStar) {
  SetDelta(0.02);
  LoadLevel();
  GameObject* coin = GameObject::Create("Coin");
  coin->transform()->SetPosition(Vector3(30, 3, 0));
  auto* c = coin->AddComponent<CircleCollider2D>();
  c->SetIsTrigger(true);
  coin->AddComponent<GainCoinScript>();
  GameObject* head = GameObject::Create("HeadCollision");
  // Placed exactly on the coin and kept there by zero gravity, so the trigger fires without any
  // riding.
  head->transform()->SetPosition(Vector3(30, 3, 0));
  head->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  head->AddComponent<CircleCollider2D>();
  Frames(3);
  // One coin object is worth 1000 coins, and the counter on the screen must show the new balance
  // within the same three frames.
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  EXPECT_EQ(FindObjectOfType<CoinsStatus>()->txt->text, "1000");
  EXPECT_FLOAT_EQ(InfoText::obj->transform()->localPosition().y, 4.27f);
  // The star's parent moves to one unit below the coin, from y 3 to y 2.
  EXPECT_EQ(GameEffectsControler::instance->stareffparent->transform()->position(), Vector3(30, 2, 0));
  // This is the clip in slot 5 of the second source, whose name the wiring test checks.
  EXPECT_EQ(ClipOf(SoundManager::obj->SOURCE2), "coin");
}

TEST_F(GameMainTest, AFailShowsTheFailSoundAndTheInstanceGoesWithItsScene) {
  LoadLevel();
  GameController::NotifyLevelFail();
  EXPECT_EQ(ClipOf(SoundManager::obj->SORUCE1), "jingle_fail");
  // One fail takes 100 from the 1000 points of level 1, which is slot 0.
  EXPECT_EQ(GameController::levelscores[0], 900);

  // A handle is kept, not a raw pointer, so that after the reload it can still be asked whether
  // the old controller exists.
  Handle<GameController> first = GameController::Instance;
  ASSERT_TRUE(SceneManager::LoadScene("Game_Main"));  // the retry
  // Lets the scene change run its course before the old and new controllers are compared.
  Frames();
  EXPECT_FALSE(first);
  ASSERT_TRUE(GameController::Instance);
  // The reload must bring a new controller, not carry the old one over.
  EXPECT_FALSE(GameController::Instance == first);
  EXPECT_EQ(GameController::levelscores[0], 900);  // kept until the level is completed
}

}  // namespace
}  // namespace gametest

// Coins: counters following the balance, pick-ups paying once, the floating text.
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/core/CoinsStatus.h"
#include "game/core/GainCoinScript.h"
#include "game/core/PlayerPrefManager.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// Each test builds its coins, rider parts and effect objects by hand, then runs frames so that the
// physics step reports the overlaps. What a pick-up did is read back from the StoreManager
// balance, from whether the coin object can still be found by name, and from the star, text and
// sound objects. Nothing is collected until Frames runs, so expectations come after it.
class CoinsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SetDelta(0.02);  // one physics step per frame
  }

  // The 0.5 radius matters together with the sensor's 0.3: a sensor reaches a coin only when their
  // centres are less than 0.8 apart, so coins placed 10 units apart never share a sensor.
  static GameObject* Coin(const char* name, Vector2 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.5f);
    g->AddComponent<GainCoinScript>();
    return g;
  }
  // A body part of the rider that touches whatever pick-up it overlaps on the next step.
  static GameObject* Sensor(const char* name, Vector2 at) {
    // The name decides the outcome: a "HeadCollision" object collects the coin it overlaps, a
    // "coll_front_wheel" object leaves it lying.
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    // Without gravity the body stays where the test put it, so the overlap does not depend on how
    // many steps have run.
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return g;
  }
  static InfoText* FloatingText() {
    GameObject* g = GameObject::Create("InfoText");
    // This is the parked pose. ShowText lowers y from 6 to 4.27, and the fade test expects exactly
    // this position again at the end.
    g->transform()->SetLocalPosition(Vector3(1, 6, 9));
    g->AddComponent<TextMesh>()->text = "+1000";
    return g->AddComponent<InfoText>();
  }
  static GameObject* Effects() {
    GameObject* star = GameObject::Create("StarEffect");
    auto* fx = GameObject::Create("GameEffects")->AddComponent<GameEffectsControler>();
    // The star is a separate object handed to the controller, and it is returned so that a test
    // can see where a pick-up moved it.
    fx->stareffparent = star;
    return star;
  }
  static bool Alive(const char* name) { return GameObject::Find(name) != nullptr; }
};

TEST_F(CoinsTest, CounterFollowsTheBalanceOnlyWhileEnabledAndSubscribesOnce) {
  // The balance is written before the counter exists, so the 250 can only come from the counter
  // reading the store when it is enabled, not from an event.
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalCoinsHave, 250);  // stored by another page
  GameObject* g = GameObject::Create("Coins");
  Text* text = g->AddComponent<Text>();
  auto* counter = g->AddComponent<CoinsStatus>();
  EXPECT_EQ(counter->txt.Get(), text);  // taken from its own object
  EXPECT_EQ(text->text, "250");

  StoreManager::AddCoins(500, false);
  EXPECT_EQ(text->text, "750");
  EXPECT_EQ(PlayerPrefManager::getIntVal(PlayerPrefManager::totalCoinsHave, 0), 750);

  // Disabling drops the subscription: the deduction below changes the balance, but the text keeps
  // the old 750.
  counter->SetEnabled(false);
  StoreManager::DeductCoins(1000);
  EXPECT_EQ(text->text, "750");
  EXPECT_EQ(StoreManager::coinsUpdatedEvent().Count(), 0u);

  // Enabling reads the balance again, which is how the missed deduction shows up: 750 - 1000 =
  // -250.
  counter->SetEnabled(true);
  EXPECT_EQ(text->text, "-250");  // no lower bound: spenders check first
  // A second off-and-on would leave two subscribers if disabling did not remove the first one.
  counter->SetEnabled(false);
  counter->SetEnabled(true);
  EXPECT_EQ(StoreManager::coinsUpdatedEvent().Count(), 1u);

  // A counter whose text is gone ignores the event.
  Object::Destroy(text);
  // The destroyed text is gone only after the frame, so the event has to be raised after it to
  // meet a counter without text.
  Frames();
  LogCapture log;
  StoreManager::AddCoins(1, false);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(CoinsTest, PickUpsPayOnceEachEvenWhenTouchedTwiceInOneStep) {
  Effects();
  FloatingText();
  Frames();
  Coin("CoinA", Vector2(0, 0));
  Coin("CoinB", Vector2(10, 0));
  Coin("CoinC", Vector2(20, 0));
  Sensor("HeadCollision", Vector2(0, 0.1f));
  Sensor("StarCollider", Vector2(0, -0.1f));   // the same coin, same step
  Sensor("HeadCollision", Vector2(10, 0));     // a second coin, same step
  Sensor("coll_front_wheel", Vector2(20, 0));  // not a collecting part
  Frames(3);
  // Three collecting touches on two coins pay 2 x 1000. Paying per touch would give 3000, because
  // CoinA is touched by two sensors in one step.
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
  EXPECT_FALSE(Alive("CoinA"));
  EXPECT_FALSE(Alive("CoinB"));
  EXPECT_TRUE(Alive("CoinC"));
}

TEST_F(CoinsTest, PickUpMovesTheStarShowsTheTextAndPlaysTheCoinSound) {
  GameObject* star = Effects();
  InfoText* info = FloatingText();
  SoundManager* sound = SoundPlayer();
  Frames();
  Coin("Coin", Vector2(4, 2));
  Sensor("HeadCollision", Vector2(4, 2));
  Frames(2);
  // The star goes one unit below the coin: the coin lies at y = 2, the star ends at y = 1.
  EXPECT_EQ(star->transform()->position(), Vector3(4, 1, 0));
  EXPECT_FLOAT_EQ(info->transform()->localPosition().y, 4.27f);
  EXPECT_EQ(ClipOf(sound->SOURCE2), "s2c5");
  EXPECT_TRUE(sound->SOURCE2->isPlaying());
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
}

TEST_F(CoinsTest, PickUpStillPaysInALevelWithoutEffectsOrFloatingText) {
  LogCapture log;
  Coin("Coin", Vector2(0, 0));
  Sensor("HeadCollision", Vector2(0, 0));
  Frames(3);
  // The payment must not depend on the effects: both helpers are missing here, and each absence
  // costs one warning while the coin is still paid and removed.
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  EXPECT_FALSE(Alive("Coin"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no star effect"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no floating text"), 1);
}

TEST_F(CoinsTest, FloatingTextFadesInThenOutAndParksAboveTheView) {
  SetDelta(0.05);
  InfoText* info = FloatingText();
  auto* mesh = info->GetComponent<TextMesh>();
  // The text runs one fade on its own after it is created. Waiting it out first keeps that fade
  // from mixing with the one ShowText starts.
  RunFor(1.1f);
  EXPECT_EQ(InfoText::obj.Get(), info);
  EXPECT_FLOAT_EQ(mesh->GetTargetColor().a, 0);  // hidden after its first fade

  info->ShowText();
  EXPECT_FLOAT_EQ(info->transform()->localPosition().y, 4.27f);
  RunFor(1.05f);
  EXPECT_FLOAT_EQ(mesh->GetTargetColor().a, 1);
  RunFor(0.75f);  // 1.8 s after the show: fading out
  EXPECT_GT(mesh->GetTargetColor().a, 0);
  EXPECT_LT(mesh->GetTargetColor().a, 1);
  // The text holds its shown height while it fades; it is parked only after the fade is over, so
  // the jump is not seen.
  EXPECT_FLOAT_EQ(info->transform()->localPosition().y, 4.27f);
  // Now 1.05 + 0.75 + 0.8 = 2.6 s after the show, past the end of the fade.
  RunFor(0.8f);
  EXPECT_FLOAT_EQ(mesh->GetTargetColor().a, 0);
  EXPECT_EQ(info->transform()->localPosition(), Vector3(1, 6, 9));
}

}  // namespace
}  // namespace gametest

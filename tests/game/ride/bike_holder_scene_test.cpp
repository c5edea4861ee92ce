// The in-level bike holder (which bike shows, how both riders are dressed, bad choices), its
// dormant multiplayer start, and the rider poses.
#include <cmath>
#include <set>

#include "engine/physics3d/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/ride/CharController.h"
#include "game/ride/RiderRagdoll.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

// The fixture's helpers turn a built holder into plain names that a test can compare: which bikes
// are active, and which texture each outfit part draws with. The tests write the choice into the
// statics of BikeUpgrade first and build the holder afterwards, then read the result through
// RBike::obj.
class BikeHolderTest : public RideTest {
 protected:
  // Names of the active bikes under the holder (the player's bikes; the holder also carries the
  // opponent and the race widgets).
  static std::vector<std::string> Shown(const GameObject* holder) {
    // Looks at direct children only and keeps their order. Comparing the whole list with a single
    // name therefore also proves that no second bike is active.
    std::vector<std::string> out;
    for (Transform* t : holder->transform()->children())
      if (t->gameObject()->activeSelf() && t->gameObject()->GetComponent<RBike>()) out.push_back(t->gameObject()->name);
    return out;
  }
  // The main texture every renderer of one outfit part draws with ("" when they differ).
  static std::string TextureOf(const std::vector<eng::Handle<Renderer>>& part) {
    // Still empty at the first renderer, so that one sets the name the others must match. A
    // renderer without a material or texture counts as "(none)", and an empty part gives "" just
    // as a mixed one does.
    std::string name;
    for (const auto& r : part) {
      const Material* m = r->DrawMaterial(0);
      std::string n = m && m->mainTexture ? m->mainTexture->name : "(none)";
      if (!name.empty() && n != name) return "";
      name = n;
    }
    return name;
  }
  // The animated rider and the ragdoll have renderer lists of their own, so each part is checked
  // on both. Otherwise a rider could change clothes at the moment a crash brings out the ragdoll.
  static void ExpectDressed(const RBike* bike, const std::string& helmet, const std::string& jacket,
                            const std::string& pant) {
    EXPECT_EQ(TextureOf(bike->anim_helmet), helmet);
    EXPECT_EQ(TextureOf(bike->ragdoll_helmet), helmet);
    EXPECT_EQ(TextureOf(bike->anim_jacket), jacket);
    EXPECT_EQ(TextureOf(bike->ragdoll_jacket), jacket);
    EXPECT_EQ(TextureOf(bike->anim_pant), pant);
    EXPECT_EQ(TextureOf(bike->ragdoll_pant), pant);
  }
};

TEST_F(BikeHolderTest, DefaultsShowBikeOneWithTheFirstOutfit) {
  GameObject* holder = Holder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(Shown(holder), std::vector<std::string>{"Bike1"});
  ASSERT_TRUE(BikeUpgrade::Instance);
  ASSERT_TRUE(BikeUpgrade::Instance->Bike);
  EXPECT_EQ(BikeUpgrade::Instance->Bike->name, "Bike1");
  ASSERT_TRUE(RBike::obj);
  // The holder's Bike and the global RBike::obj are set separately but must name the same object.
  EXPECT_EQ(RBike::obj->gameObject(), BikeUpgrade::Instance->Bike.Get());
  EXPECT_EQ(RBike::obj->BikeParent.Get(), holder);
  ExpectDressed(RBike::obj.Get(), "Helmet1", "Jacket1", "Pant1");
  // Every part of an outfit is dressed, on both riders.
  EXPECT_EQ(RBike::obj->anim_jacket.size(), 5u);
  // TextureOf compares just the renderers that are in a list, so a missing one would go unnoticed
  // without these size checks.
  EXPECT_EQ(RBike::obj->ragdoll_pant.size(), 5u);
}

TEST_F(BikeHolderTest, TheChoiceShowsThatBikeAndOutfit) {
  struct Row {
    int bike, helmet, jacket, pant;
    const char* shown;
    const char *helmetTex, *jacketTex, *pantTex;
  };
  // Ten bikes and ten textures of each outfit part, one per item number of the showroom.
  const Row rows[] = {
      {4, 3, 2, 5, "Bike4", "Helmet3", "Jacket2", "Pant5"},
      {7, 7, 10, 6, "Bike7", "Helmet7", "Jacket10", "Pant6"},
      {2, 1, 1, 1, "Bike2", "Helmet1", "Jacket1", "Pant1"},
      {8, 9, 8, 10, "Bike8", "Helmet9", "Jacket8", "Pant10"},
      {10, 10, 10, 10, "Bike10", "Helmet10", "Jacket10", "Pant10"},
  };
  // The first row picks 4, 3, 2 and 5, all different, so two choices mixed up would show as a
  // wrong name. The last row takes the highest number, 10, for everything.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shown);
    BikeUpgrade::current_bike = r.bike;
    BikeUpgrade::current_helmet = r.helmet;
    BikeUpgrade::current_jacket = r.jacket;
    BikeUpgrade::current_pant = r.pant;
    GameObject* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(Shown(holder), std::vector<std::string>{r.shown});
    ASSERT_TRUE(RBike::obj);
    EXPECT_EQ(RBike::obj->gameObject()->name, r.shown);
    ExpectDressed(RBike::obj.Get(), r.helmetTex, r.jacketTex, r.pantTex);
    // The old holder has to be gone before the next row builds its own, or its bike could still be
    // the one found.
    Object::Destroy(holder);
    Frames(1);
  }
}

TEST_F(BikeHolderTest, TenBikesLookDifferent) {
  GameObject* holder = Holder();
  ASSERT_NE(holder, nullptr);
  // Inactive bikes are included, since the holder carries all ten and shows one. The RBike check
  // skips the other children.
  std::set<std::string> tanks;
  for (Transform* t : holder->transform()->children()) {
    if (!t->gameObject()->GetComponent<RBike>()) continue;
    Transform* tank = t->Find("Body/Tank");
    ASSERT_NE(tank, nullptr);
    const Material* m = tank->gameObject()->GetComponent<MeshRenderer>()->DrawMaterial(0);
    // Colour and scale form one key, so two bikes may share either but not both. One such pair
    // would leave 9 entries instead of 10.
    tanks.insert(ToString(m->color) + ToString(tank->localScale()));
  }
  EXPECT_EQ(tanks.size(), 10u);
}

TEST_F(BikeHolderTest, TheThreeNewestBikesRideLikeTheOthers) {
  for (int choice : {8, 9, 10}) {
    SCOPED_TRACE(choice);
    BikeUpgrade::current_bike = choice;
    LogCapture log;
    RBike* bike = Ride();
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->gameObject()->name, "Bike" + std::to_string(choice));
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    // The distance is measured from where this bike came to stand, not from the origin.
    float start = bike->transform()->position().x;
    Press(bike, "ForwardInput");
    Frames(150);
    Release();
    Frames(2);
    // Three seconds of throttle on the flat: it gets going and stays on its wheels.
    EXPECT_GT(bike->transform()->position().x - start, 20.0f);
    // Takes the tilt from the nearest full turn, because a small backward lean can read as almost
    // 360. For 350, round(350 / 360) is 1 and 350 - 360 gives 10 degrees of tilt; for 20 the
    // rounding gives 0 and the tilt stays 20.
    EXPECT_LT(
        std::fabs(bike->transform()->eulerAngles().z - 360.0f * std::round(bike->transform()->eulerAngles().z / 360)),
        30.0f);
    EXPECT_FALSE(bike->crashStarted());
    // Each ride needs an empty scene of the same name, so that the next bike doesn't meet the
    // previous one or its level.
    Runtime::Get().UnloadNonPersistent();
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene(SceneName(), "", 2));
    Frames(1);
  }
}

TEST_F(BikeHolderTest, AnUnknownBikeShowsNoneAndLogs) {
  // 0 and 11 lie just outside the valid numbers 1 to 10, and -2 covers a negative choice.
  for (int choice : {0, 11, -2}) {
    SCOPED_TRACE(choice);
    BikeUpgrade::current_bike = choice;
    // A new capture for each choice keeps the count of exactly one message per holder.
    LogCapture log;
    GameObject* holder = Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(Shown(holder).empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "no bike " + std::to_string(choice)), 1);
    // Both references must be empty, so that no code goes on with a bike that isn't shown.
    EXPECT_FALSE(BikeUpgrade::Instance->Bike);
    EXPECT_FALSE(RBike::obj);
    Frames(3);  // the scene goes on without a bike
    Object::Destroy(holder);
    Frames(1);
  }
}

TEST_F(BikeHolderTest, AnUnknownOutfitItemKeepsTheRidersOwnTexture) {
  // Helmet 11 and jacket 0 are out of range while pant 3 is valid: a bad item is logged and
  // skipped without stopping the rest of the outfit.
  BikeUpgrade::current_helmet = 11;
  BikeUpgrade::current_jacket = 0;
  BikeUpgrade::current_pant = 3;
  LogCapture log;
  ASSERT_NE(Holder(), nullptr);
  ASSERT_TRUE(RBike::obj);
  EXPECT_EQ(log.Count(LogLevel::Error, "no helmet texture for item 11"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no jacket texture for item 0"), 1);
  ExpectDressed(RBike::obj.Get(), "Helmet1", "Jacket1", "Pant3");
}

TEST_F(BikeHolderTest, MultiplayerStartCountsDownAndUnpauses) {
  MenuSession::IsMultiPlayer = true;
  GameObject* g = GameObject::Create("MultiHolder");
  // Kept inactive until its fields are filled in, because the holder reads them as soon as it
  // wakes.
  g->SetActive(false);
  auto* holder = g->AddComponent<BikeUpgrade>();
  GameObject* textObject = GameObject::Create("StartText");
  auto* text = textObject->AddComponent<Text>();
  holder->StartText = text;
  GameObject* bike = GameObject::Create("RaceBike");
  holder->bikes = {bike};
  GameObject* pointer = GameObject::Create("PointerSelf");
  pointer->transform()->SetLocalPosition(Vector3(-400, 0, 0));
  holder->PointerSelf = pointer;
  holder->FinalPosition = Vector3(50, 0, 0);
  g->SetActive(true);

  EXPECT_TRUE(BikeUpgrade::IsGamePaused);
  EXPECT_EQ(text->text, "CONNECTING");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
  // The race length runs from the bike at the origin to FinalPosition at x = 50.
  EXPECT_FLOAT_EQ(holder->distance, 50);
  Frames(1);
  EXPECT_EQ(text->text, "WAITING.");
  Frames(10);  // 0.2 s later
  EXPECT_EQ(text->text, "WAITING..");

  // The pointer runs along the bar with the bike's progress.
  bike->transform()->SetPosition(Vector3(20, 0, 0));
  Frames(1);
  // The bike has covered 20 of 50, a share of 0.4. On a bar 1000 long that starts at -400, this
  // puts the pointer at 0.
  EXPECT_NEAR(pointer->transform()->localPosition().x, -400 + 0.4f * 1000, 1e-3);

  holder->StartGame();
  // With 50 frames to the second, the checks come 1.5, 2.5, 3.5 and 4.5 s after StartGame.
  Frames(25);  // half a step, so each check falls between two steps
  const char* steps[] = {"1", "2", "3", "Go"};
  for (const char* step : steps) {
    Frames(50);  // one second
    EXPECT_EQ(text->text, step);
    EXPECT_TRUE(BikeUpgrade::IsGamePaused);
  }
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  // The game is still paused while "Go" shows and starts one step later, when the text disappears.
  Frames(50);
  EXPECT_FALSE(BikeUpgrade::IsGamePaused);
  EXPECT_FALSE(textObject->activeSelf());
  // Both repeating calls must have ended, or they would go on changing the text during the race.
  EXPECT_FALSE(holder->IsInvoking("ShowStart"));
  EXPECT_FALSE(holder->IsInvoking("waitingAnim"));
}

class RiderPoseTest : public RideTest {};

TEST_F(RiderPoseTest, EachPoseSetsTheParameterAndTheLeansPushTheHip) {
  struct Row {
    void (CharController::*pose)();
    int number;
    const char* state;
    // The push expected from one call; a zero vector means the pose must leave the hip alone.
    Vector3 hipForce;
  };
  const Row rows[] = {
      {&CharController::LeanForward, 1, "LeanForward", Vector3(0, 400, 0)},
      {&CharController::LeanBackWard, 2, "LeanBack", Vector3(-200, 400, 0)},
      {&CharController::LeanNormal, 0, "Neutral", Vector3(0, 0, 0)},
      {&CharController::RidePose, 3, "Ride", Vector3(0, 0, 0)},
  };
  ASSERT_NE(Holder(Vector3(0, 40, 0)), nullptr);  // in the air: nothing else pushes the hip
  BikeUpgrade::IsGamePaused = true;               // nor does the bike's own step
  Frames(2);
  ASSERT_TRUE(CharController::obj);
  CharController* rider = CharController::obj.Get();
  auto* hip = RBike::obj->Hipp->GetComponent<Rigidbody>();
  // The hidden ragdoll is out of the world and feels no push; released (as a crash releases it)
  // its hip takes each push.
  ASSERT_FALSE(hip->gameObject()->activeInHierarchy());
  RBike::obj->PhChar->GetComponent<RiderRagdoll>()->Release(Vector3(0, 0, 0));
  ASSERT_TRUE(hip->gameObject()->activeInHierarchy());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    // Drops what the previous row left, so that the sum holds this row's two calls and nothing
    // else.
    hip->pendingForces() = Rigidbody::PendingForces{};
    (rider->*r.pose)();
    (rider->*r.pose)();  // every call pushes again
    EXPECT_EQ(rider->currentPose, r.number);
    EXPECT_EQ(rider->anim->GetInteger("CharPoseNo"), r.number);
    // Pending forces are kept as a change of velocity: force times step over mass, here for two
    // calls. With a step of 0.02 s, LeanForward's 400 gives 16 / mass upward.
    Vector3 expected = r.hipForce * (2 * Time::fixedDeltaTime() / hip->mass());
    EXPECT_NEAR(hip->pendingForces().linear.x, expected.x, 1e-4);
    EXPECT_NEAR(hip->pendingForces().linear.y, expected.y, 1e-4);
    // Frames run only after the forces are read, since a physics step would use them up.
    Frames(15);  // past the crossfade
    EXPECT_EQ(rider->anim->GetCurrentStateName(), r.state);
  }
}

TEST_F(RiderPoseTest, WithoutACurrentBikeThePosesOnlyChangeTheAnimator) {
  GameObject* g = GameObject::Create("ClassicRider");
  auto* anim = g->AddComponent<Animator>();
  // This animator has the one parameter the poses write and no states, so the test reads the
  // parameter and not a state name.
  anim->parameters = {AnimatorParameter{}};
  anim->parameters[0].name = "CharPoseNo";
  anim->parameters[0].type = AnimatorParameterType::Int;
  anim->Rebuild();
  auto* rider = g->AddComponent<CharController>();
  LogCapture log;
  Frames(1);
  ASSERT_EQ(CharController::obj.Get(), rider);
  // Guards the premise: with a current bike the leans would take the path that pushes its hip.
  ASSERT_FALSE(RBike::obj);
  rider->LeanForward();
  EXPECT_EQ(anim->GetInteger("CharPoseNo"), 1);
  rider->LeanBackWard();
  EXPECT_EQ(anim->GetInteger("CharPoseNo"), 2);
  rider->RidePose();
  EXPECT_EQ(rider->currentPose, 3);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace

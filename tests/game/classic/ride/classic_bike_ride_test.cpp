// The classic bike jointed together rides a flat track tagged "Ground" with the throttle held.
#include "classic_test_support.h"
#include "engine/core/json_file.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace classictest {
namespace {

class ClassicBikeRide : public ClassicTest {};

TEST_F(ClassicBikeRide, ThrottleCarriesTheBikeAlongAFlatTrackUpright) {
  GameObject* track = GameObject::Create("track");
  track->tag = "Ground";
  track->transform()->SetPosition({40, -0.5f, 0});
  track->AddComponent<BoxCollider>()->SetSize({100, 1, 6});
  Motorcycle_Controller* bike = MakeBike({0, 0.4f, 0}, true);
  RunFor(1);  // settle on the wheels
  EXPECT_TRUE(Motorcycle_Controller::onGround);
  const float startX = bike->body->position().x;
  const Vector2 accel(0.9f * Screen::width(), 0.1f * Screen::height());
  Input::SimulateTouch(0, accel, TouchPhase::Began);
  RunFor(3);
  EXPECT_TRUE(bike->accelerate);
  const float ridden = bike->body->position().x - startX;
  EXPECT_GT(ridden, 5) << "the throttle drives the bike forward";
  EXPECT_GT(bike->body->velocity().x, 1);
  const float z = bike->body->transform()->eulerAngles().z;
  EXPECT_TRUE(z < 60 || z > 300) << "the bike stays on its wheels, z " << z;
  EXPECT_NEAR(bike->body->position().z, 0, 1e-3) << "the bike keeps its plane";
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  // The rider is still held on by its hands and feet.
  EXPECT_NE(bike->leftHand->GetComponent<HingeJoint>(), nullptr);
  EXPECT_LT((bike->leftHand->position() - bike->body->position()).magnitude(), 2);
}

// The fixture scene tests/fixtures/scenes/classic_flat_track.json: the generated classic bike and
// rider on a flat track with the four buttons under "Controls". The bike stands on its wheels with
// its body drawn merged, rides under the throttle with the rider held on, and a crash lets the
// rider go and takes the buttons off the screen.
class ClassicFlatTrack : public ClassicTest {
 protected:
  static void Load() {
    nlohmann::json doc;
    std::string error;
    const std::string path = std::string(VELTRANO_FIXTURES) + "/scenes/classic_flat_track.json";
    ASSERT_TRUE(ReadJsonFile(path, doc, error)) << error;
    Scene* scene = Runtime::Get().CreateScene("ClassicFlatTrack", "", 5);
    Runtime::Get().SetActiveScene(scene);
    LoadResult r = BuildSceneObjects("scenes/classic_flat_track.json", doc, scene);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.ok);
    ActivateLoaded(r.roots);
  }
};

TEST_F(ClassicFlatTrack, TheClassicBikeRidesTheFlatTrack) {
  Load();
  GameObject* root = GameObject::Find("ClassicBike");
  ASSERT_NE(root, nullptr);
  auto* bike = root->GetComponent<Motorcycle_Controller>();
  ASSERT_NE(bike, nullptr);
  ASSERT_TRUE(bike->body && bike->frontWheel && bike->rearWheel && bike->hips && bike->rightFoot);
  EXPECT_EQ(bike->frontWheel->gameObject()->tag, "Frontwheel");
  EXPECT_EQ(bike->rearWheel->gameObject()->tag, "Rearwheel");
  for (const char* part :
       {"body/polySurface1", "Hips/Spine003/Head001", "Hips/Spine003/LeftArm001", "Hips/Spine003/RightArm001"})
    EXPECT_NE(root->transform()->Find(part), nullptr) << part;
  RunFor(1.5f);
  EXPECT_TRUE(bike->throttleTexture && bike->brakeTexture && bike->leftTexture && bike->rightTexture);
  EXPECT_TRUE(Motorcycle_Controller::onGround) << "the rear wheel stands on the track";
  // The body's fixed parts were merged by material: the frame and five painted parts.
  int merged = 0;
  for (int i = 0; i < bike->body->transform()->childCount(); ++i) {
    GameObject* c = bike->body->transform()->GetChild(i)->gameObject();
    if (c->name != "Combined mesh") continue;
    ++merged;
    auto material = c->GetComponent<MeshRenderer>()->material();
    if (material->name == "seat (Instance)") {
      EXPECT_EQ(material->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE1/Seat1"));
    }
  }
  EXPECT_EQ(merged, 6);
  EXPECT_FALSE(root->transform()->Find("body/polySurface1")->GetComponent<MeshRenderer>()->enabled());

  const float startX = bike->body->position().x;
  const float seat = (bike->hips->position() - bike->body->position()).magnitude();
  const Vector2 accel(0.9f * Screen::width(), 0.1f * Screen::height());
  Input::SimulateTouch(0, accel, TouchPhase::Began);
  RunFor(4);
  EXPECT_GT(bike->body->position().x - startX, 10);
  const float z = bike->body->transform()->eulerAngles().z;
  EXPECT_TRUE(z < 60 || z > 300) << "on its wheels, z " << z;
  EXPECT_NEAR(bike->body->position().z, 0, 1e-3);
  EXPECT_NEAR((bike->hips->position() - bike->body->position()).magnitude(), seat, 0.3f) << "rider in the seat";
  Input::SimulateTouch(0, accel, TouchPhase::Ended);

  Motorcycle_Controller::crash = true;
  Frames(2);
  EXPECT_EQ(bike->rightFoot->GetComponent<HingeJoint>(), nullptr);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Motorcycle"), Layer("Ragdoll")));
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(GameObject::Find("Controls")->transform()->position().x, 10);
  EXPECT_TRUE(Leveltarget::ispaused);
}

}  // namespace
}  // namespace classictest

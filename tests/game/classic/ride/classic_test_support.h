#pragma once
// Shared by the classic riding tests: the runtime fixture on the project's tags and layers, and a
// classic bike rig built the way a scene builds it (fields first, then activation).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/time.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "support/runtime_test.h"

namespace classictest {

using namespace eng;

class ClassicTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { UseProjectAssets(); }
  // One fixed step per frame.
  double FrameDelta() const override { return 0.02; }
  void TearDown() override {
    Time::SetTimeScale(1);
    Leveltarget::count = 0;
    Leveltarget::ispaused = false;
    Leveltarget::Levelfailobj = {};
    RuntimeTest::TearDown();
  }

  static int Layer(const char* name) { return Project::NameToLayer(name); }

  static GameObject* Part(const std::string& name, Vector3 pos, Transform* parent, const char* layer) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(pos);
    g->SetLayer(Layer(layer));
    return g;
  }
  static Rigidbody* Body(GameObject* g, bool gravity, RigidbodyConstraints c = RigidbodyConstraints::FreezePositionZ) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(1);
    rb->SetUseGravity(gravity);
    rb->SetDrag(0);
    rb->SetAngularDrag(0);
    rb->SetConstraints(c);
    return rb;
  }
  static void Button(const char* name, Vector3 pos) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetLocalScale({0.1f, 0.1f, 1});
    g->AddComponent<GuiTexture>();
  }

  // The bike and rider: parts as rigid bodies on "Motorcycle", the rider's hips, hands and feet on
  // "Ragdoll" with hinge joints on hands and feet. Wheels are jointed to the body only when
  // `jointed` (a ride); otherwise every part floats free without gravity so that one step shows
  // exactly what the controller did.
  Motorcycle_Controller* MakeBike(Vector3 at, bool jointed) {
    root_ = GameObject::Create("Bike");
    root_->SetActive(false);
    root_->transform()->SetPosition(at);
    Transform* r = root_->transform();
    GameObject* body = Part("body", {0, 0.6f, 0}, r, "Motorcycle");
    body->AddComponent<BoxCollider>()->SetSize({1.4f, 0.4f, 0.4f});
    Rigidbody* bodyRb = Body(body, jointed);
    auto wheel = [&](const char* name, const char* tag, float x) {
      GameObject* w = Part(name, {x, 0, 0}, r, "Motorcycle");
      w->tag = tag;
      w->AddComponent<SphereCollider>()->SetRadius(0.35f);
      Rigidbody* rb = Body(w, jointed);
      if (jointed) {
        auto* h = w->AddComponent<HingeJoint>();
        h->SetConnectedBody(bodyRb);
        h->SetAxis({0, 0, 1});
      }
      (void)rb;
      return w;
    };
    GameObject* front = wheel("front wheel", "Frontwheel", 0.8f);
    GameObject* rear = wheel("rear wheel", "Rearwheel", -0.8f);
    GameObject* ffork = Part("front fork", {0.6f, 0.4f, 0}, r, "Motorcycle");
    ffork->AddComponent<BoxCollider>()->SetSize({0.1f, 0.3f, 0.1f});
    Body(ffork, jointed);
    GameObject* rfork = Part("rear fork", {-0.5f, 0.3f, 0}, r, "Motorcycle");
    rfork->AddComponent<BoxCollider>()->SetSize({0.3f, 0.1f, 0.1f});
    Body(rfork, jointed);
    GameObject* hips = Part("Hips", {-0.2f, 1.2f, 0}, r, "Ragdoll");
    hips->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    Rigidbody* hipsRb = Body(hips, false);
    // Free rig: the limbs hang on the hips, so that no joint tugs at the body.
    Rigidbody* holder = jointed ? bodyRb : hipsRb;
    auto limb = [&](const char* name, Vector3 pos) {
      GameObject* g = Part(name, pos, r, "Ragdoll");
      g->AddComponent<SphereCollider>()->SetRadius(0.05f);
      Body(g, false);
      g->AddComponent<HingeJoint>()->SetConnectedBody(holder);
      return g;
    };
    GameObject* lh = limb("LeftHand", {0.5f, 1.1f, -0.2f});
    GameObject* rh = limb("RightHand", {0.5f, 1.1f, 0.2f});
    GameObject* lf = limb("LeftFoot", {-0.1f, 0.5f, -0.2f});
    GameObject* rf = limb("RightFoot", {-0.1f, 0.5f, 0.2f});

    auto* bike = root_->AddComponent<Motorcycle_Controller>();
    bike->body = Handle<Rigidbody>(bodyRb);
    bike->frontWheel = Handle<Transform>(front->transform());
    bike->rearWheel = Handle<Transform>(rear->transform());
    bike->frontFork = Handle<Transform>(ffork->transform());
    bike->rearFork = Handle<Transform>(rfork->transform());
    bike->hips = Handle<Transform>(hips->transform());
    bike->leftHand = Handle<Transform>(lh->transform());
    bike->rightHand = Handle<Transform>(rh->transform());
    bike->leftFoot = Handle<Transform>(lf->transform());
    bike->rightFoot = Handle<Transform>(rf->transform());
    bike->frontTireSpeed = 160;
    Button("Accel", {0.9f, 0.1f, 1});
    Button("Brake", {0.1f, 0.1f, 1});
    Button("Left", {0.3f, 0.1f, 1});
    Button("Right", {0.5f, 0.1f, 1});
    root_->SetActive(true);
    Frames(1);  // Start
    return bike;
  }

  static Rigidbody* RbOf(const Handle<Transform>& t) { return t->GetComponent<Rigidbody>(); }

  static void OneFixedStep() { Frames(1); }

  GameObject* root_ = nullptr;
};

}  // namespace classictest

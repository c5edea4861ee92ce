#pragma once
// Shared set-up for the 3D physics tests: the runtime fixture on one fixed step per frame, and
// builders for common bodies.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/wheel_collider.h"
#include "support/runtime_test.h"

namespace phys3d_test {

using namespace eng;

class Physics3DTest : public testsupport::RuntimeTest {
 protected:
  // One fixed step per frame keeps step counting simple.
  double FrameDelta() const override { return 0.02; }
  static void Steps(int n) { Frames(n); }

  // A static box whose top face is at y = 0, 40 m wide.
  static GameObject* Ground(const char* name = "Ground") {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(Vector3(0, -0.5f, 0));
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(Vector3(40, 1, 40));
    return g;
  }

  static Rigidbody* Box(const char* name, const Vector3& position, float mass = 1,
                        const Vector3& size = Vector3(1, 1, 1)) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  static Rigidbody* Ball(const char* name, const Vector3& position, float radius = 0.5f, float mass = 1) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }

  // A floating body: no gravity, no drag, so velocity changes come from the code under test.
  static Rigidbody* FreeBall(const char* name = "Free", float mass = 1, float radius = 0.5f) {
    Rigidbody* rb = Ball(name, Vector3(0, 50, 0), radius, mass);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetMaxAngularVelocity(1000);
    return rb;
  }
};

}  // namespace phys3d_test

#pragma once
// Shared set-up of the 2D physics tests: the runtime fixture on a test clock that makes one fixed
// step (0.02 s) per frame, and small builders for bodies and colliders.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "engine/physics2d/physics2d.h"
#include "support/runtime_test.h"

namespace p2t {

using namespace eng;

class Physics2DTest : public testsupport::RuntimeTest {
 protected:
  double FrameDelta() const override { return 0.02; }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    Physics2D::followsHierarchy = nullptr;
  }

  static Physics2DModule& Module() { return *Runtime::Get().GetModule<Physics2DModule>(); }

  static GameObject* Object(const char* name, Vector2 pos, float angleDeg = 0, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->SetPosition(Vector3(pos.x, pos.y, 0));
    if (angleDeg != 0) g->transform()->SetEulerAngles(Vector3(0, 0, angleDeg));
    return g;
  }
  static Rigidbody2D* Body(GameObject* g, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  static BoxCollider2D* Box(GameObject* g, Vector2 size) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    return c;
  }
  static CircleCollider2D* Circle(GameObject* g, float radius) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  }
  // A static slab whose top face is at y = top.
  static GameObject* Ground(float top = 0, float width = 40, const char* name = "Ground") {
    GameObject* g = Object(name, Vector2(0, top - 0.5f));
    Box(g, Vector2(width, 1));
    return g;
  }
  // A dynamic box of the given size and mass without rotational drag.
  static Rigidbody2D* DynamicBox(const char* name, Vector2 pos, Vector2 size = Vector2(1, 1), float mass = 1) {
    GameObject* g = Object(name, pos);
    Rigidbody2D* rb = Body(g);
    rb->SetMass(mass);
    rb->SetAngularDrag(0);
    Box(g, size);
    return rb;
  }
};

}  // namespace p2t

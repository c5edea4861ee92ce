#pragma once
// Shared by the prop tests: the runtime fixture on the project's tags and layers (1/60 s frames),
// objects built the way a scene builds them (fields first, then activation), and bodies that fall
// into a prop's sensor to make a real contact.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/tween/tween.h"
#include "support/runtime_test.h"

namespace propstest {

using namespace eng;

constexpr double kFrame = testsupport::RuntimeTest::kFrameDelta;

class PropsTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { UseProjectAssets(); }
  void TearDown() override {
    Time::SetTimeScale(1);
    RuntimeTest::TearDown();
  }

  // An object whose components wait for the activation of its root (as when a scene is built):
  // a root is made inactive, a child follows its parent.
  static GameObject* Make(const std::string& name, Vector3 position = {}, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent)
      g->transform()->SetParent(parent, false);
    else
      g->SetActive(false);
    g->transform()->SetPosition(position);
    return g;
  }
  static GameObject* Activate(GameObject* g) {
    g->SetActive(true);
    return g;
  }
  template <class T>
  static T* Add(GameObject* g) {
    return g->AddComponent<T>();
  }

  // A static 2D sensor box at `position`.
  static GameObject* Sensor2D(GameObject* g, Vector2 size = {2, 2}, bool trigger = true) {
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return g;
  }
  // A dynamic 2D ball dropped from `position`; it reaches a sensor a metre below within 0.5 s.
  static GameObject* Ball2D(Vector3 position, const std::string& name = "Ball") {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return g;
  }
  // A static 3D box (a prop's solid part) at `position`.
  static BoxCollider* Solid3D(GameObject* g, Vector3 size = {4, 1, 4}) {
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A loose 3D ball (a wheel, a rock) dropped from `position`, named and tagged.
  static GameObject* Ball3D(Vector3 position, const std::string& name = "Rock", const std::string& tag = "Untagged") {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform()->SetPosition(position);
    g->AddComponent<Rigidbody>();
    g->AddComponent<SphereCollider>()->SetRadius(0.3f);
    return g;
  }
};

}  // namespace propstest

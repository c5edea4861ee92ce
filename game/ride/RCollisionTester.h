#pragma once
// A crash sensor on one of the rider's 2D colliders: its first contact crashes the current bike
// (with slow motion and the camera on the rider), and entering the water trigger does too.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"

class RCollisionTester : public eng::MonoBehaviour {
  ENG_COMPONENT(RCollisionTester)
 public:
  eng::Handle<eng::GameObject> mes;
  bool collided = false;  // this sensor's contact crash has run

  // Slow motion for a crash.
  static constexpr float kSlowTimeScale = 0.3f;
  static constexpr float kSlowSeconds = 0.2f;     // game time
  static constexpr float kCameraHoldSeconds = 2;  // after normal speed returns

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;

  void makefast();
  void camoff();

 private:
  // Switches the level piece two levels above a touched collider to its 3D colliders.
  static void ConvertPieceOf(const eng::Collider2D* collider);
};

#pragma once
// A truck that carries the current bike: the front wheel's first entry into its 2D trigger puts
// the bike's root into `MoveObj`; 2 seconds later the back gate closes and the truck may drive;
// 60 frames after that it moves 0.1 m along its own x each frame until it passes `targetObj`,
// where it hands the bike back to the bike holder and opens the front gate, once.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class truckCarrier : public eng::MonoBehaviour {
  ENG_COMPONENT(truckCarrier)
 public:
  eng::Handle<eng::GameObject> backGate;
  eng::Handle<eng::GameObject> frontGate;
  eng::Handle<eng::GameObject> MoveObj;
  bool collidedOnce = false;
  eng::Handle<eng::GameObject> targetReference;
  bool canMove = false;
  int count = 0;
  eng::Handle<eng::GameObject> targetObj;
  float posToIncrease = 0;
  bool frontGateOpen = false;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Update() override;
  eng::Coroutine delaytoMove();

 private:
  // The bike's root: the parent of the front-wheel collider's parent.
  eng::Transform* BikeRoot() const;
  void Arrive();
  bool warned_ = false;
};

#pragma once
// On the wheel-collider bike's rider's head: a knock on the head stops the bike for good and
// shows the reset button.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class PlayerTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(PlayerTrigger)
 public:
  eng::Handle<eng::GameObject> resetButton;
  eng::Handle<eng::GameObject> BikeRef;  // carries the Pro_Bike

  void OnCollisionEnter(const eng::Collision& collision) override;
};

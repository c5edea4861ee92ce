#pragma once
// A spring: the first 3D contact pops it up 10 m; every contact blasts `bikeBody`'s rigid body
// away from the contacting object (force `force`, radius 20), and every object entering its
// trigger gives a small blast (force 5, radius 5).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class springPush : public eng::MonoBehaviour {
  ENG_COMPONENT(springPush)
 public:
  bool colOnce = true;
  eng::Handle<eng::GameObject> bikeBody;
  float force = 0;
  float Delay = 0;
  float totalTime = 0;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  void Blast(float strength, const eng::Vector3& centre, float radius);
};

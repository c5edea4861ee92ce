#pragma once
// A step that slides once: the first 2D collision entry on an object tagged "moveObj" slides
// `objectToMove` by `xPos` along world x in 0.3 seconds.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class steps : public eng::MonoBehaviour {
  ENG_COMPONENT(steps)
 public:
  eng::Handle<eng::GameObject> objectToMove;
  eng::Handle<eng::Transform> obj;
  float xPos = 0;
  bool colOnce = true;

  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& col) override;
};

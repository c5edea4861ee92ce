#pragma once
// The drag row of the level tiles: follows horizontal pointer drags, coasts after a release and
// is pulled back inside its bounds.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class SliderControllerNew : public eng::MonoBehaviour {
  ENG_COMPONENT(SliderControllerNew)
 public:
  eng::Vector3 orignalPos;
  bool isReady = false;                 // set by a tile builder; nothing moves before
  eng::Handle<eng::GameObject> Slider;  // the row; the tiles are its children
  float ydiff = 0;
  float initx = 0;
  float offset = 0;
  float Maxlimit = 0, Minlimit = 0;  // not read
  bool onpress = false;
  bool isMoving = false;
  int maxRight = 0;
  float maxLeft = 0;

  static inline eng::Handle<SliderControllerNew> Mee;

  void Start() override;
  void Update() override;
  void OnDisable() override;
};

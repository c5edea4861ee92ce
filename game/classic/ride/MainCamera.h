#pragma once
// A camera controller that registers itself and keeps pan and zoom step counters and press
// flags; nothing sets the flags, so it moves nothing.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class MainCamera : public eng::MonoBehaviour {
  ENG_COMPONENT(MainCamera)
 public:
  int x = 0, y = 0, z = 0;
  bool LeftPressed = false, RightPressed = false, UpPressed = false, DownPressed = false;
  bool ZoominPressed = false, ZoomoutPressed = false;
  bool zoomend = false;   // the zoom counter is at its upper end
  bool nottouch = false;  // the primary pointer is up
  static inline eng::Handle<MainCamera> mee;

  void Start() override;
  void Update() override;
};

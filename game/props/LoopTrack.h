#pragma once
// An endless band: every rendered frame each piece runs 0.5 along its own x axis toward -x, and a
// piece whose world x is at or below -400.292 jumps to local x 882.4983. It stands still while the
// game is paused (time scale 0).
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class LoopTrack : public eng::MonoBehaviour {
  ENG_COMPONENT(LoopTrack)
 public:
  static constexpr float kWrapAt = -400.292f;  // -400.2919921875
  static constexpr float kWrapTo = 882.4983f;  // 882.498291015625
  static constexpr float kStep = -0.5f;

  std::vector<eng::Handle<eng::Transform>> Objects;

  void Update() override;

 private:
  bool PiecesNested();
  std::vector<eng::Transform*> pieces_;  // the pieces of this frame, sorted
};

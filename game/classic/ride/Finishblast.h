#pragma once
// The classic finish line: when the front wheel crosses it, the controls go, the finish music
// plays, two volleys of fireworks go off and the completion scene follows (in the editor scenes,
// the ending of the scene).
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "game/core/ClassicLevelSession.h"

namespace eng {
class Collider;
}

class Finishblast : public eng::MonoBehaviour {
  ENG_COMPONENT(Finishblast)
 public:
  eng::Handle<eng::Transform> blastobj, blastobj2;  // children mark the two volleys
  eng::Handle<eng::GameObject> Targetobject;        // "Leveltarget"

  // The finish line was crossed (read by the clock and the editor pause display).
  static inline bool& isfinished = ClassicLevelSession::isfinished;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;
  // The front wheel (a collider tagged "Frontwheel") crossing the line.
  void Cross();
  void lvlcomplete();
  void Stoprecording();

 private:
  eng::Coroutine Fireworks();
  void Volley(eng::Transform* markers);
};
